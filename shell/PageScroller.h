// Scrolls a page whose content is larger than its window.
#pragma once

#include "afxwin.h"

class CPageScroller {
public:
    void Attach(CWnd* page);
    void Detach();
    CWnd* GetPage() const { return m_pPage; }

    void SetContentSize(int cx, int cy);
    // Scrolls the content back to its origin; the bars show it with the next
    // content size (as a content size of nothing would, without drawing them
    // disabled in between).
    void ScrollToOrigin();
    // WM_HSCROLL / WM_VSCROLL of the page, for SB_HORZ or SB_VERT.
    void OnScroll(int bar, UINT code);
    // Recomputes both bars for the page's current size.
    void UpdateBars();

    int PageWidth() const { return m_nPageWidth; }
    int PageHeight() const { return m_nPageHeight; }
    int ContentWidth() const { return m_nContentWidth; }
    int ContentHeight() const { return m_nContentHeight; }
    int ScrollX() const { return m_nScrollX; }
    int ScrollY() const { return m_nScrollY; }

    static const int kLineStep = 60;

private:
    struct Axis {
        int& page;
        int content;
        int& position;
    };
    // What a bar was last given: range end, page, position.
    struct BarState {
        bool set = false;
        int maximum = 0;
        int page = 0;
        int position = 0;
        bool operator==(const BarState& o) const {
            return set == o.set && maximum == o.maximum && page == o.page && position == o.position;
        }
    };
    Axis AxisOf(int bar);
    void UpdateAxis(int bar, int available);
    void ScrollContent(int bar, int delta);

    CWnd* m_pPage = nullptr;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    BarState m_shown[2];  // horizontal, vertical
};
