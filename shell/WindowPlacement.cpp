/*
 * Places windows but skips the call when position and size already fit, so repeating a layout
 * moves nothing. The two layout helpers read each rectangle back after the move, and the next
 * placement builds on it.
 */
#include "WindowPlacement.h"

namespace {

const UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;

bool IsChild(const CWnd& wnd) { return wnd.m_hWnd && (wnd.GetStyle() & WS_CHILD) && wnd.GetParent(); }

bool HasSize(const CWnd& wnd, int cx, int cy) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect.Width() == cx && rect.Height() == cy;
}

}  // namespace

bool IsChildAt(const CWnd& wnd, int x, int y) {
    if (!IsChild(wnd)) return false;
    const CRect rect = ChildRectIn(*wnd.GetParent(), wnd);
    return rect.left == x && rect.top == y;
}

void MoveWindowTo(CWnd& wnd, int x, int y) {
    if (!IsChildAt(wnd, x, y)) wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | kKeepOrder);
}

void ShowWindowAt(CWnd& wnd, int x, int y) {
    // A hidden window already in place still needs the call to be shown.
    if ((wnd.GetStyle() & WS_VISIBLE) && IsChildAt(wnd, x, y)) return;
    wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | kKeepOrder | SWP_SHOWWINDOW);
}

void SizeWindowTo(CWnd& wnd, int cx, int cy) {
    if (!wnd.m_hWnd || !HasSize(wnd, cx, cy)) wnd.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | kKeepOrder);
}

void PlaceWindow(CWnd& wnd, int x, int y, int cx, int cy) {
    if (!IsChildAt(wnd, x, y) || !HasSize(wnd, cx, cy)) wnd.MoveWindow(x, y, cx, cy);
}

CRect StackPanels(CWnd& parent, std::initializer_list<CWnd*> panels, int x, int top, int gap) {
    // Starts one gap above top: with top 50 and gap 8 the first panel lands at 50, and if 100
    // high, the next at 158.
    CRect last(x, top - gap, x, top - gap);
    for (CWnd* panel : panels) {
        // Tests the panel's own style bit, so stacking also works while the parent is hidden.
        if (!panel || !(panel->GetStyle() & WS_VISIBLE)) continue;
        MoveWindowTo(*panel, x, last.bottom + gap);
        last = ChildRectIn(parent, *panel);
    }
    return last;
}

CRect PlaceUnderRightEdge(CWnd& parent, CWnd& wnd, const CRect& above, int leftOfRight, int gap) {
    MoveWindowTo(wnd, above.right - leftOfRight, above.bottom + gap);
    return ChildRectIn(parent, wnd);
}
