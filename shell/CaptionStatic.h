// The caption strip above the pages: the selected page's
// caption in white bold on blue, framed while the mouse is over it.
#pragma once

#include "afxwin.h"

class CCaptionStatic : public CStatic {
public:
    CCaptionStatic() = default;

    // Where the caption is drawn (and framed): from (1, 1) to the text's
    // width + 23 and the client height - 1.
    const CRect& GetTextRect() const { return m_rectText; }
    BOOL IsHover() const { return m_bHover; }
    BOOL IsPressed() const { return m_bPressed; }
    // Paints the strip on a device context.
    void Draw(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    int TextWidth(const CString& text);

    CFont m_font;
    CRect m_rectText;
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
};
