// Placing a page's child windows: their rectangles in the parent, moves that
// keep the size, and panels stacked one under the other.
#pragma once

#include <initializer_list>

#include "afxwin.h"

// The child's window rectangle in the parent's client coordinates.
inline CRect ChildRectIn(const CWnd& parent, const CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// Moves the window to (x, y) of its parent, keeping its size and z-order.
inline void MoveWindowTo(CWnd& wnd, int x, int y) {
    wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizes the window to cx by cy, keeping its place and z-order.
inline void SizeWindowTo(CWnd& wnd, int cx, int cy) {
    wnd.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// Places the panels that are not hidden (WS_VISIBLE cleared) one under the
// other at x, the first at top, each gap below the one before; the last
// one's rectangle in the parent (empty without any).
CRect StackPanels(CWnd& parent, std::initializer_list<CWnd*> panels, int x, int top, int gap);
// Moves the window under the rectangle, gap below it, its left edge
// leftOfRight left of the rectangle's right edge; its new rectangle.
CRect PlaceUnderRightEdge(CWnd& parent, CWnd& wnd, const CRect& above, int leftOfRight, int gap);
