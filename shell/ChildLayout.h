// Placing child windows in their parent's client coordinates.
#pragma once

#include "afxwin.h"

// The child's window rectangle in the parent's client coordinates.
inline CRect ChildRectIn(const CWnd& parent, const CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// Moves the child without sizing it or changing its z-order or activation.
inline void MoveChildTo(CWnd& child, int x, int y) {
    child.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
