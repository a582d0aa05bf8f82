// The page view of the configuration window: it creates the
// pages of its table once, as hidden modeless child dialogs, keeps them while
// the window exists and shows one at a time below the caption strip.
#pragma once

#include "HLPView.h"
#include "TopPageDlg.h"

class CZRX4410View : public CHLPView {
    DECLARE_DYNCREATE(CZRX4410View)
public:
    CZRX4410View() = default;
    ~CZRX4410View() override;

    // One row per page class, in the order of creation: a new page object
    // (no parent), its dialog, its control id and the view's pointer that
    // holds it. The Home information page (0x10001) is shown first. Every
    // page issue adds its row; the table ends with an empty row.
    struct PageRow {
        CTopPageDlg* (*pfnNewPage)();
        UINT nDialogId;
        UINT nControlId;
        CTopPageDlg* CZRX4410View::*pPage;
    };
    static const PageRow* GetPageTable();

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The pages, null before the view's creation and after its destruction.
    CTopPageDlg* m_pHomeInfoPage = nullptr;
    CTopPageDlg* m_pDeviceInfoPage = nullptr;
    CTopPageDlg* m_pConfigFilePage = nullptr;
    CTopPageDlg* m_pFirmwareSslPage = nullptr;
    CTopPageDlg* m_pSystemPage = nullptr;
    CTopPageDlg* m_pAdministrationPage = nullptr;
    CTopPageDlg* m_pLanPage = nullptr;
    CTopPageDlg* m_pIpv6Page = nullptr;
    CTopPageDlg* m_pPerformancePage = nullptr;
    CTopPageDlg* m_pDhcpServerPage = nullptr;
    CTopPageDlg* m_pFilterPage = nullptr;
    CTopPageDlg* m_pMultiSsidPage = nullptr;
    CTopPageDlg* m_pIntrusionPage = nullptr;
    CTopPageDlg* m_pQoSPage = nullptr;
    CTopPageDlg* m_pSchedulePage = nullptr;
    CTopPageDlg* m_pTimeDatePage = nullptr;
    CTopPageDlg* m_pVlanPage = nullptr;
    CTopPageDlg* m_pLogPage = nullptr;
    // The frame refreshes it after "Save And Active".
    CTopPageDlg* m_pApArrayPage = nullptr;
    CTopPageDlg* m_pArpSpoofingPage = nullptr;
    CTopPageDlg* m_pClientInfoPage = nullptr;
    CTopPageDlg* m_pWdsInfoPage = nullptr;
    CTopPageDlg* m_pStatsPage = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void CreatePages();
    void DestroyPages();
};

// The one page view, set when its window is created.
extern CZRX4410View* g_pView;
