// The page view's base: the caption strip, and the switch to the
// page that a PageSelection names. A page is the view's child window whose
// control id is (folder + 1) << 16 | (item + 1); a derived view may create
// it when it is first selected.
#pragma once

#include "afxext.h"

#include "CaptionStatic.h"

class CHLPView : public CView {
    DECLARE_DYNCREATE(CHLPView)
public:
    CHLPView() = default;

    // The caption strip (id 0xFFFF) above the pages.
    CCaptionStatic m_wndCaption;
    // The page window shown; none until the derived view sets it.
    CWnd* m_pCurrentPage = nullptr;

    void OnDraw(CDC*) override {}  // the view draws nothing itself
    // Hint 1 with a PageSelection switches to its page; other hints are ignored.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

protected:
    // The page window with the control id, null when there is none: here
    // the child window with that id.
    virtual CWnd* FindPage(UINT id);
};
