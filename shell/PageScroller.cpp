/*
 * Keeps a page's scroll offsets in step with its size, its content size and its scroll bars. Size
 * changes go through UpdateBars to UpdateAxis, user scrolling through OnScroll; both change the
 * stored position and shift the pixels by the same difference in ScrollContent. m_shown mirrors
 * what each bar was last given.
 */
#include "PageScroller.h"

void CPageScroller::Attach(CWnd* page) {
    m_pPage = page;
    // A fresh BarState has set false and so equals no wanted state: the next UpdateAxis writes the
    // bar whatever its values.
    m_shown[0] = m_shown[1] = BarState();
    UpdateBars();
}

void CPageScroller::Detach() {
    m_pPage = nullptr;
    m_shown[0] = m_shown[1] = BarState();
}

void CPageScroller::SetContentSize(int cx, int cy) {
    m_nContentWidth = cx;
    m_nContentHeight = cy;
    if (m_pPage && m_pPage->m_hWnd) UpdateBars();
}

void CPageScroller::ScrollToOrigin() {
    if (!m_pPage || !m_pPage->m_hWnd) return;
    for (int bar : {SB_HORZ, SB_VERT}) {
        Axis axis = AxisOf(bar);
        ScrollContent(bar, axis.position);
        // Axis holds references, so this clears the member itself.
        axis.position = 0;
    }
}

CPageScroller::Axis CPageScroller::AxisOf(int bar) {
    if (bar == SB_HORZ) return Axis{m_nPageWidth, m_nContentWidth, m_nScrollX};
    return Axis{m_nPageHeight, m_nContentHeight, m_nScrollY};
}

void CPageScroller::ScrollContent(int bar, int delta) {
    if (!delta) return;
    if (bar == SB_HORZ) m_pPage->ScrollWindow(delta, 0);
    else m_pPage->ScrollWindow(0, delta);
}

void CPageScroller::OnScroll(int bar, UINT code) {
    if (!m_pPage || !m_pPage->m_hWnd) return;
    Axis axis = AxisOf(bar);
    int move;
    switch (code) {
    case SB_LINEUP: move = -kLineStep; break;
    case SB_LINEDOWN: move = kLineStep; break;
    case SB_PAGEUP: move = -axis.page; break;
    case SB_PAGEDOWN: move = axis.page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info;
        // The tracking position is asked for because the scroll message carries just 16 bits of
        // it.
        m_pPage->GetScrollInfo(bar, &info, SIF_TRACKPOS);
        move = info.nTrackPos - axis.position;
        break;
    }
    default: return;
    }
    // Content 1000 in a page of 400 gives last 600: a line down from 580 aims at 640, stops at 600
    // and shifts the content by -20.
    int last = axis.content - axis.page;
    int target = axis.position + move;
    if (target > last) target = last;
    if (target < 0) target = 0;
    int delta = target - axis.position;
    if (!delta) return;
    axis.position = target;
    m_pPage->SetScrollPos(bar, target, TRUE);
    m_shown[bar == SB_HORZ ? 0 : 1].position = target;
    ScrollContent(bar, -delta);
}

void CPageScroller::UpdateAxis(int bar, int available) {
    Axis axis = AxisOf(bar);
    int oldPosition = axis.position;
    if (available < axis.content) {
        // Keeps the relative place on a resize: position 200 in a page of 400 becomes 250 when 500
        // are available. The page is 0 while the bar is disabled, hence the guard on the division.
        if (axis.page > 0 && axis.position > 0) axis.position = axis.position * available / axis.page;
        axis.page = available;
        int limit = axis.content - available - 1;
        if (axis.position > limit) axis.position = limit;
        if (axis.position < 0) axis.position = 0;
    } else {
        axis.page = 0;
        axis.position = 0;
    }
    ScrollContent(bar, oldPosition - axis.position);

    // The bar is set and drawn again only when what it shows changes.
    const BarState wanted = {true, axis.page ? axis.content - 1 : 0, axis.page, axis.position};
    BarState& shown = m_shown[bar == SB_HORZ ? 0 : 1];
    if (shown == wanted) return;
    shown = wanted;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL keeps an unneeded bar in place but disabled, so it doesn't vanish and
    // change the client area.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = wanted.maximum;
    info.nPage = static_cast<UINT>(wanted.page);
    info.nPos = wanted.position;
    m_pPage->SetScrollInfo(bar, &info, TRUE);
    m_pPage->EnableScrollBar(bar, wanted.page ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void CPageScroller::UpdateBars() {
    if (!m_pPage || !m_pPage->m_hWnd) return;
    CRect client, window;
    m_pPage->GetClientRect(&client);
    m_pPage->GetWindowRect(&window);
    int width = client.Width(), height = client.Height();
    // The area as if no bar were shown, where the window has room for the bars.
    DWORD style = m_pPage->GetStyle();
    int barWidth = ::GetSystemMetrics(SM_CXVSCROLL), barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    if ((style & WS_VSCROLL) && window.Width() >= width + barWidth) width += barWidth;
    if ((style & WS_HSCROLL) && window.Height() >= height + barHeight) height += barHeight;
    UpdateAxis(SB_HORZ, width);
    UpdateAxis(SB_VERT, height);
}
