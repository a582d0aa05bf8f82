// The kit's memory device context: a CMemDC whose bitmap starts filled with
// a background colour.
#pragma once

#include "afxext.h"

class CXTMemDC : public CMemDC {
public:
    CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrColor = ::GetSysColor(COLOR_3DFACE));
};
