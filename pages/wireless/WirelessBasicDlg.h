// The band panel of the Basic Wireless page: band, AP mode, SSID and its
// visibility, automatic channel, channel and channel width. The page fills
// its lists and values at every read and collects them for a Save; a band
// or mode pick goes to the page, a channel pick applies the width rules.
#pragma once

#include "ConfigPageDlg.h"
#include "WirelessSettings.h"
#include "resource.h"

class IWirelessPage;

class CWirelessBasicDlg : public CConfigPageDlg {
public:
    // Index values of the "SSID Visibility" and "Auto Channel Selection"
    // lists, and of the "Channel Width" list.
    enum { kEnableIndex = 0, kDisableIndex = 1 };
    enum { kNarrowWidthIndex = 0, kAutoWidthIndex = 1 };

    explicit CWirelessBasicDlg(CWnd* parent, IWirelessPage* page);

    // The virtual operations after those of the page base, in this order.

    // Takes the automatic-channel list's value, then ApplyAutoChannel.
    virtual void RefreshAutoChannel();
    // The channel list is enabled exactly while automatic channel is
    // "Disable".
    virtual void ApplyAutoChannel();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Fills the channel list for the mode list's text from the device's
    // channel list text or its WDS channel list text (blank-separated
    // numbers; an empty WDS text stands for the channel list text), then
    // selects the page's channel.
    void FillChannelList(const CString& channels, const CString& wdsChannels);
    // Selects the entry whose text is exactly the number, else the first.
    void SelectChannel(int channel);
    // The channel list emptied and filled with the channels of a
    // blank-separated text, in order, without a selection.
    void SetChannelEntries(const CString& channels);
    // Takes the controls' values with the SSID checks into the settings; 1,
    // or 0 with a message. Without a channel entry or with a mode text of no
    // AP mode the settings keep their channel or mode.
    int CollectSettings(WirelessBandSettings* settings);

    // The channel width rule of a channel pick: the width list refilled,
    // forced to "20MHz" and disabled or showing the stored width and
    // enabled, then the client-mode and legacy-mode overrides.
    void ApplyChannelWidthRule();
    // The AP mode of a mode list text (blanks at both ends ignored), -1 for
    // none.
    static int ApModeOfText(const CString& text);
    // The width list refilled with both widths, without a selection.
    void FillWidthList();
    // The width list refilled with both widths, the entry selected, and
    // enabled or disabled.
    void ShowWidth(int index, BOOL enable);

    CString m_strSsid = "Default";
    int m_nWidthIndex = 0;        // "Channel Width": 0 "20MHz", 1 "Auto 20/40MHz", 2 shows as "20MHz"
    int m_nChannelIndex = 0;      // "Channel"
    int m_nAutoChannelIndex = 0;  // "Auto Channel Selection"
    int m_nVisibilityIndex = 0;   // "SSID Visibility"
    // 1 when the band's wireless mode code narrows the width (the page sets
    // it at each read).
    int m_nNarrowWidth = 0;

protected:
    afx_msg void OnBandChanged();
    afx_msg void OnModeChanged();
    afx_msg void OnAutoChannelChanged();
    afx_msg void OnChannelChanged();

    DECLARE_MESSAGE_MAP()

private:
    // Whether the channel, the country, the narrow-width flag or the
    // security panels force "20MHz".
    bool IsNarrowWidthForced(int channel);
    bool SecurityForcesNarrowWidth();

    IWirelessPage* m_pPage;
};
