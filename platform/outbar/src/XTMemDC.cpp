// The kit's memory device context.
#include "XTMemDC.h"

CXTMemDC::CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrColor) : CMemDC(pDC, rect) {
    FillSolidRect(&rect, clrColor);
}
