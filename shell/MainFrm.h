// The main frame of the configuration window: a fixed-size frame
// with the menu, the status bar, and a static splitter holding the navigation
// bar (left) and the page view (right).
#pragma once

#include "afxcmn.h"
#include "afxext.h"

#include "XTOutBarCtrl.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Non-zero while a page is busy: the frame shows the wait cursor.
    int m_bBusy = 0;
    CStatusBar m_wndStatusBar;
    CSplitterWnd m_wndSplitter;
    CImageList m_imageLarge;
    CImageList m_imageSmall;
    // The navigation folder shown, from 0.
    int m_nCurrentFolder = 0;
    CXTOutBarCtrl m_wndOutBar;
    // AP modes of band 1 (2.4 GHz) and band 2 (5 GHz), empty until SetApModes.
    CString m_strApModeBand1;
    CString m_strApModeBand2;

    // The Basic Wireless and Home information pages hand over the AP modes.
    void SetApModes(CString band1, CString band2);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Image lists, folders and items of the navigation bar; folder 0 shown.
    virtual void InitNavigationBar();

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnNavBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHomeInformation();
    afx_msg void OnBasicPage(UINT nID);
    afx_msg void OnAdvancedPage(UINT nID);
    afx_msg void OnMaintenancePage(UINT nID);
    afx_msg void OnStatusPage(UINT nID);
    afx_msg void OnSystemSystem();
    afx_msg void OnConfigSaveActive();
    afx_msg void OnConfigDiscard();
    afx_msg void OnHomeClose();
    afx_msg void OnAppAbout();
    afx_msg void OnUpdateAdvanceArp(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // The navigation bar shows the folder; the view shows the folder's item.
    void SelectFromMenu(int nFolder, int nItem);
    // UpdateAllViews with hint 1 on the active document, when there is one.
    void SelectPage(int nFolder, int nItem, const CString& strCaption);
    // Close: the host's window comes back, the frame goes.
    void CloseWindowAndHost();
};
