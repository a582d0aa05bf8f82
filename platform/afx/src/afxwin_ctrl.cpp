// Standard controls and GDI wrappers.
#include <map>
#include <memory>

#include "afxwin.h"

namespace {

BOOL CreateControl(CWnd* wnd, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id) {
    // The qualified name calls the base version directly, without virtual dispatch.
    return wnd->CWnd::Create(className, text, style, rect, parent, id);
}

}  // namespace

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(this, "STATIC", text, style, rect, parent, id);
}

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(this, "BUTTON", text, style, rect, parent, id);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(this, "EDIT", nullptr, style, rect, parent, id);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(this, "COMBOBOX", nullptr, style, rect, parent, id);
}

// Asks for the length first, to size the buffer. An invalid index gives CB_ERR, which is negative,
// and so an empty text.
void CComboBox::GetLBText(int index, CString& text) const {
    int length = GetLBTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    // The extra character holds the terminator that the message writes.
    char* buffer = text.GetBufferSetLength(length + 1);
    SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
}

void CListBox::GetText(int index, CString& text) const {
    // LB_ERR is negative too, so an invalid index also ends in an empty text.
    int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, index));
    if (length < 0) {
        text.Empty();
        return;
    }
    char* buffer = text.GetBufferSetLength(length + 1);
    SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
}

// Keeps one wrapper for each handle value and returns the same pointer on later calls. The map
// owns the wrappers, so callers must not delete them.
CDC* CDC::FromHandle(HDC h) {
    static std::map<HDC, std::unique_ptr<CDC>> dcs;
    if (!h) return nullptr;
    auto& entry = dcs[h];
    if (!entry) entry = std::make_unique<CDC>();
    entry->m_hDC = h;
    return entry.get();
}

// Fills four strips one pixel thick. For a rectangle from (0,0) to (10,5), the top strip covers x
// 0 to 8 and the left one y 0 to 3, while the right and bottom strips run full length. The top
// right and bottom left corners thus take the bottomRight colour.
void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    int w = r->right - r->left, h = r->bottom - r->top;
    RECT edge;
    SetRect(&edge, r->left, r->top, r->left + w - 1, r->top + 1);
    FillSolidRect(&edge, topLeft);
    SetRect(&edge, r->left, r->top, r->left + 1, r->top + h - 1);
    FillSolidRect(&edge, topLeft);
    SetRect(&edge, r->right - 1, r->top, r->right, r->bottom);
    FillSolidRect(&edge, bottomRight);
    SetRect(&edge, r->left, r->bottom - 1, r->right, r->bottom);
    FillSolidRect(&edge, bottomRight);
}

// BeginPaint validates the update region and must be matched by the EndPaint in the destructor, so
// this object belongs in the handling of WM_PAINT.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // The base destructor runs next and must not find a handle that is already released.
    m_hDC = nullptr;
}

// A null window gives the device context of the whole screen.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName) {
    LOGFONTA lf = {};
    HDC screen = ::GetDC(nullptr);
    // The size is in tenths of a point, hence 720 for 72 points to the inch. At 96 dpi, 90 gives
    // 90 * 96 / 720 = 12, stored as -12; the minus sign asks for character height rather than cell
    // height.
    lf.lfHeight = -::MulDiv(pointSize, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    ::ReleaseDC(nullptr, screen);
    lf.lfCharSet = DEFAULT_CHARSET;
    // Cuts a long face name so that it fits with its terminator.
    lstrcpynA(lf.lfFaceName, faceName ? faceName : "", LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT id) {
    DeleteObject();
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)));
}

// The bitmap takes the colour format of the given context; a fresh memory context still holds a
// monochrome bitmap and would give a monochrome result.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    DeleteObject();
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
