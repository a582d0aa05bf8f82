// The in-place edit of the outlook bar: an edit box over an item's or a
// folder's caption. Enter or the loss of the focus ends the edit with the
// new text (the bar asks its owner whether to keep it), Esc ends it without.
// The bar creates it on the heap; it deletes itself when its window is gone.
#pragma once

#include "afxwin.h"

class CXTOutBarCtrl;

class CXTEditItem : public CEdit {
public:
    CXTEditItem(CXTOutBarCtrl* pBar, int nFolder, int nIndex, BOOL bFolder);

    BOOL Create(const CRect& rect, LPCTSTR lpszText, BOOL bCenter);
    // Ends the edit: keeping the text or not. The control is gone afterwards.
    void EndEdit(BOOL bKeep);

    int GetFolder() const { return m_nFolder; }
    int GetIndex() const { return m_nIndex; }
    BOOL IsFolder() const { return m_bFolder; }

    void PostNcDestroy() override { delete this; }

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();

    DECLARE_MESSAGE_MAP()

private:
    CXTOutBarCtrl* m_pBar;
    int m_nFolder;
    int m_nIndex;
    BOOL m_bFolder;
    BOOL m_bEnding = FALSE;
};
