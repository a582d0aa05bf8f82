// The light grey on which the header texts of pages and panels are painted,
// with the solid brush that the page or panel owns.
#pragma once

#include "afxwin.h"

const COLORREF kHeaderColour = RGB(200, 200, 200);

class CHeaderBrush {
public:
    CHeaderBrush() : m_brush(kHeaderColour) {}

    // For WM_CTLCOLOR: the brush and the text background of a header control.
    HBRUSH Paint(CDC* dc) const {
        dc->SetBkColor(kHeaderColour);
        return m_brush;
    }
    operator HBRUSH() const { return m_brush; }

private:
    CBrush m_brush;
};
