// Placing a page's child windows.
#pragma once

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
