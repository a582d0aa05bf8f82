// Placing a page's child windows.
#pragma once

#include "afxwin.h"

// Moves the window to (x, y) of its parent, keeping its size and z-order.
inline void MoveWindowTo(CWnd& wnd, int x, int y) {
    wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
