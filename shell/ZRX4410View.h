// The page view of the configuration window: it creates each page of its
// table once, as a hidden modeless child dialog, when the page is first used
// (the Home information page with the view, every other page on its first
// selection or when a command reaches it), keeps it while the window exists
// and shows one page at a time below the caption strip.
#pragma once

#include <vector>

#include "HLPView.h"
#include "TopPageDlg.h"

class CZRX4410View : public CHLPView {
    DECLARE_DYNCREATE(CZRX4410View)
public:
    CZRX4410View() = default;
    ~CZRX4410View() override;

    // One row per page class: a new page object (no parent), its dialog,
    // its control id and the view's pointer that holds it. The Home
    // information page (0x10001) is created with the view and shown first.
    // Every page adds its row; the table ends with an empty row.
    struct PageRow {
        CTopPageDlg* (*pfnNewPage)();
        UINT nDialogId;
        UINT nControlId;
        CTopPageDlg* CZRX4410View::*pPage;
    };
    static const PageRow* GetPageTable();

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The page that the member holds, created on its first use as the view
    // creates a page: hidden, with its control id, at the pages' place. A
    // page whose dialog failed is kept without a window and not tried again.
    // Null for a member without a row and once the view is being destroyed.
    CTopPageDlg* GetPage(CTopPageDlg* CZRX4410View::*pPage);

    // The pages, null until their first use and after the view's destruction.
    CTopPageDlg* m_pHomeInfoPage = nullptr;
    CTopPageDlg* m_pDeviceInfoPage = nullptr;
    CTopPageDlg* m_pConfigFilePage = nullptr;
    CTopPageDlg* m_pFirmwareSslPage = nullptr;
    CTopPageDlg* m_pSystemPage = nullptr;
    CTopPageDlg* m_pAdministrationPage = nullptr;
    CTopPageDlg* m_pWirelessPage = nullptr;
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

protected:
    // The shown page or the one of the table with the id, created on first use.
    CWnd* FindPage(UINT id) override;

private:
    CTopPageDlg* PageOfRow(const PageRow& row);
    void DestroyPages();

    // Set while the pages are destroyed: none is created any more.
    bool m_bPagesClosed = false;
    // The view's client sizes so far, in their order (the frame's size is
    // fixed: a few).
    std::vector<CSize> m_viewSizes;
};

// The one page view, set when its window is created.
extern CZRX4410View* g_pView;
