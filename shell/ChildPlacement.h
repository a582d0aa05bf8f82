// Places of a window's children in its client coordinates.
#pragma once

#include "afxwin.h"

inline CRect ChildRectIn(const CWnd& parent, const CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// Moves the child without sizing it or changing its order.
inline void MoveChildTo(CWnd& child, int x, int y) {
    child.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizes the child without moving it or changing its order.
inline void SizeChild(CWnd& child, int cx, int cy) {
    child.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
