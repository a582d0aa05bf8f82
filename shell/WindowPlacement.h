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

// Whether the child window already stands at (x, y) of its parent; a window
// that is no child is never taken as placed.
bool IsChildAt(const CWnd& wnd, int x, int y);

// Moves the window to (x, y) of its parent, keeping its size and z-order. A
// child already there is left alone (each move is a trip to the window
// server, and one that changes nothing redraws nothing).
void MoveWindowTo(CWnd& wnd, int x, int y);
// The same, the window also shown.
void ShowWindowAt(CWnd& wnd, int x, int y);

// Sizes the window to cx by cy, keeping its place and z-order; a window of
// that size already is left alone.
void SizeWindowTo(CWnd& wnd, int cx, int cy);
// Moves and sizes the child window, as MoveWindow with its redraw, unless it
// already has that rectangle in its parent.
void PlaceWindow(CWnd& wnd, int x, int y, int cx, int cy);
// Places the panels that are not hidden (WS_VISIBLE cleared) one under the
// other at x, the first at top, each gap below the one before; the last
// one's rectangle in the parent (empty without any).
CRect StackPanels(CWnd& parent, std::initializer_list<CWnd*> panels, int x, int top, int gap);
// Moves the window under the rectangle, gap below it, its left edge
// leftOfRight left of the rectangle's right edge; its new rectangle.
CRect PlaceUnderRightEdge(CWnd& parent, CWnd& wnd, const CRect& above, int leftOfRight, int gap);
