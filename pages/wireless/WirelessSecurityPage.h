// What the wireless security panels read of the page that holds them, and
// the two page operations they call. The Basic Wireless page implements it
// with its band panel's controls and its own state; a page without channel
// width rules (the Multi-SSID page's security dialog) gives none, and the
// panels then leave the width alone and read every value below as 0.
#pragma once

#include "afxwin.h"

class IWirelessSecurityPage {
public:
    // The band panel's "Mode" list index (-1 without a selection): 3 and 4
    // (client and repeater) fix the width at "Auto 20/40MHz".
    virtual int GetModeListIndex() = 0;
    // The band panel's channel number: 12, 13 and 165 force "20MHz".
    virtual int GetChannel() = 0;
    // The band panel's "Channel Width" list ("20MHz", "Auto 20/40MHz"), or
    // null.
    virtual CComboBox* GetChannelWidthList() = 0;
    // The band panel's narrow-width flag: non-zero forces "20MHz" with TKIP
    // or WEP.
    virtual BOOL IsNarrowWidth() = 0;
    // The page's legacy-mode flag (wireless mode code 3 or 7): "20MHz".
    virtual BOOL IsLegacyMode() = 0;
    // Multi-SSID enabled as the page last read it; only 0 offers "Shared key".
    virtual int GetMultiSsidEnabled() = 0;
    // The band's wireless mode code as the page last read it (the mode field
    // of its performance record); 2 and 8 are the "802.11n Only" bands.
    virtual int GetWirelessModeCode() = 0;
    // The page's channel width rules with the WEP encryption choice (1 on).
    virtual void ApplyChannelWidthRules(int wepEnabled) = 0;
    // The page's own layout (its AdjustLayout), after the panel changed size.
    virtual void AdjustLayout() = 0;

protected:
    ~IWirelessSecurityPage() = default;
};
