#include "WindowPlacement.h"

CRect StackPanels(CWnd& parent, std::initializer_list<CWnd*> panels, int x, int top, int gap) {
    CRect last(x, top - gap, x, top - gap);
    for (CWnd* panel : panels) {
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
