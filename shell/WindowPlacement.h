// Placing child windows: their rectangles in the parent, moves that keep the
// size, and panels stacked one under the other.
#pragma once

#include <initializer_list>

#include "afxwin.h"

// The child's rectangle in its parent's client coordinates.
CRect ChildRectIn(const CWnd& parent, const CWnd& child);
// Moves the window to the point, keeping its size, z-order and activation.
void MoveWindowTo(CWnd& wnd, int x, int y);
// Places the panels that are not hidden (WS_VISIBLE cleared) one under the
// other at x, the first at top, each gap below the one before; the last
// one's rectangle in the parent (empty without any).
CRect StackPanels(CWnd& parent, std::initializer_list<CWnd*> panels, int x, int top, int gap);
// Destroys a child window object's window and frees the object.
template <class Window>
void DestroyChild(Window*& child) {
    if (child && child->m_hWnd) child->DestroyWindow();
    delete child;
    child = nullptr;
}
// Moves the window under the rectangle, gap below it, its left edge
// leftOfRight left of the rectangle's right edge; its new rectangle.
CRect PlaceUnderRightEdge(CWnd& parent, CWnd& wnd, const CRect& above, int leftOfRight, int gap);
