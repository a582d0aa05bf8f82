// The Client Information and WDS Information pages: two band panels with a
// report list each, filled from a monitor object's counted read after every
// completed read of the wireless object and on the panel's Refresh.
#pragma once

#include "DeviceRecords.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CClientInfoDlg;
class CWdsInfoDlg;

// Layouts of ArrangeBandPanels.
enum BandPanelLayout {
    kBandPanel1Only = 1,
    kBandPanel2Only = 2,
    kBandPanelsBoth = 3,
};

// One band's associated stations.
class CClientListDlg : public CConfigPageDlg {
public:
    explicit CClientListDlg(CClientInfoDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Empties the list and sets the count to "0".
    void ClearStations();
    void AddStation(const MonitorStationRecord& station);
    // The count text becomes the number of rows.
    void ShowCount();
    void EnableRefresh(BOOL enable);
    void ShowRefresh(BOOL show);

    CListCtrl m_wndList;
    CString m_strBand;
    CString m_strCount;

protected:
    afx_msg void OnRefresh();
    DECLARE_MESSAGE_MAP()

private:
    CClientInfoDlg* m_pPage;
};

// One band's WDS links and WDS channel.
class CWdsInfoListDlg : public CConfigPageDlg {
public:
    explicit CWdsInfoListDlg(CWdsInfoDlg* page);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void AddLink(const WdsLinkRecord& link);
    void ShowChannel(int channel, const CString& frequency);
    void ShowRefresh(BOOL show);

    CListCtrl m_wndList;
    CString m_strChannel;
    CString m_strFrequency;

protected:
    afx_msg void OnRefresh();
    DECLARE_MESSAGE_MAP()

private:
    CWdsInfoDlg* m_pPage;
};

// What both list pages share: the content size, the layout and the scroll
// size of the first panel at initialisation.
class CBandListPageDlg : public CTopPageDlg {
public:
    CBandListPageDlg(UINT templateId, CWnd* parent, UINT panelDialog, int monitorKind);

    virtual void SetContentSize(int width, int height);

    BOOL OnInitDialog() override;

    int m_nCurrentBand = 0;
    int m_nLayout = 0;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    CString m_strPagePath;

protected:
    // The two panels, created by the page's WM_CREATE.
    virtual CConfigPageDlg& Panel(int index) = 0;
    // Shows and places the panels of the layout and stores the content size.
    void PlaceBandPanels(int layout);
    // The wireless object's current band, from what the read fetched.
    void ReadCurrentBand();
    // The library's message for a refresh that failed, in the status bar.
    void ShowRefreshFailure(int code, const char* message);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nPanelDialog;
    int m_nMonitorKind;
};

class CClientInfoDlg : public CBandListPageDlg {
public:
    explicit CClientInfoDlg(CWnd* parent);

    // Starts a refresh of the station list.
    virtual void RefreshClients();
    virtual void ArrangeBandPanels(int layout);

    void AdjustLayout() override;
    void OnReadComplete() override;

    static int AP_CALL OnClientRefreshDone(DWORD data, int code, const char* message, DWORD context,
                                           const char* address);
    // Panel 1 takes the stations of m_nPanel1Band, panel 2 those of the other
    // band; other records are skipped. Enables panel 1's Refresh.
    void FillClientLists(const CountedRecords<MonitorStationRecord>& stations);

    CClientListDlg m_panel1;
    CClientListDlg m_panel2;
    // The band whose stations panel 1 lists: the band its label names.
    int m_nPanel1Band = 1;

protected:
    CConfigPageDlg& Panel(int index) override;

private:
    void ClientRefreshDone(DWORD data, int code, const char* message);
};

class CWdsInfoDlg : public CBandListPageDlg {
public:
    explicit CWdsInfoDlg(CWnd* parent);

    // Empties both lists and starts a refresh for each band.
    virtual void RefreshWdsLinks();
    virtual void ArrangeBandPanels(int layout);

    void AdjustLayout() override;
    BOOL BeforeSendGetPacket() override { return SelectFirstGroupForGet(); }
    void OnReadComplete() override;

    static int AP_CALL OnWdsRefreshDone(DWORD data, int code, const char* message, DWORD context,
                                        const char* address);
    // Channels of both bands; every link not "empty" in its band's list.
    void FillWdsLists(WdsQueryResult result, const CountedRecords<WdsLinkRecord>& links);

    CWdsInfoListDlg m_panel1;
    CWdsInfoListDlg m_panel2;

protected:
    CConfigPageDlg& Panel(int index) override;
    void StartWdsRefresh(int selector);

private:
    void WdsRefreshDone(DWORD data, int code, const char* message);
};

// The client page that the view creates: panel 1 only, for the device's
// current band.
class CModelClientInfoDlg : public CClientInfoDlg {
public:
    explicit CModelClientInfoDlg(CWnd* parent);

    void AdjustLayout() override;
    BOOL BeforeSendGetPacket() override { return SelectFirstGroupForGet(); }
    void OnReadComplete() override;
};

// The WDS page that the view creates: panel 1 only.
class CModelWdsInfoDlg : public CWdsInfoDlg {
public:
    explicit CModelWdsInfoDlg(CWnd* parent);

    void AdjustLayout() override;
    void RefreshWdsLinks() override;
};
