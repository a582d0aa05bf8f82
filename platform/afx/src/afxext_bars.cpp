// Control bars and the status bar.
#include "afxext.h"

#include <commctrl.h>

// ---------------------------------------------------------------------------
// CControlBar

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    CRect rect(layout->rect);
    CSize size = CalcFixedLayout(layout->bStretch, TRUE);
    int height = size.cy;
    if (height > rect.Height()) height = rect.Height();
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        rect.bottom = rect.top + height;
        layout->rect.top += height;
    } else {
        rect.top = rect.bottom - height;
        layout->rect.bottom -= height;
    }
    if (layout->hDWP)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                        rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
        MoveWindow(&rect);
    return 0;
}

// ---------------------------------------------------------------------------
// CStatusBar

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The last pictures of the bar kept for painting again (a page switch
// shows the reading text and then the result).
const size_t kKeptPictures = 4;
const int kMostParts = 256;

// Messages that change the picture in ways the control's queries do not
// report.
bool ChangesUnreportedLook(UINT message) {
    switch (message) {
    case SB_SETBKCOLOR:
    case SB_SETMINHEIGHT:
    case SB_SIMPLE:
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        return true;
    default:
        return false;
    }
}

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_dwStyle = dwStyle & 0xFFFF;  // the bar's own styles
    DWORD style = (dwStyle & 0xFFFF0000) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, style | WS_CHILD, 0, 0, 0, 0,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    UINT separator = ID_SEPARATOR;
    SetIndicators(&separator, 1);
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_ids.RemoveAll();
    for (int i = 0; i < nIDCount; ++i) m_ids.Add(lpIDArray ? lpIDArray[i] : ID_SEPARATOR);
    UpdateParts();
    // Panes of commands show their string-table text; the message pane is
    // without a border from the start, as the framework's.
    for (int i = 0; i < nIDCount; ++i) {
        UINT id = m_ids[i];
        CString text;
        if (id == ID_SEPARATOR && i != MessagePane()) continue;
        if (id != ID_SEPARATOR) text.LoadString(id);
        SetPaneText(i, text, FALSE);
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < m_ids.GetSize() ? m_ids[nIndex] : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < m_ids.GetSize(); ++i)
        if (m_ids[i] == nIDFind) return i;
    return -1;
}

int CStatusBar::MessagePane() const {
    int index = CommandToIndex(ID_SEPARATOR);
    return index < 0 ? 0 : index;
}

void CStatusBar::UpdateParts() {
    if (!m_hWnd) return;
    int count = m_ids.GetSize();
    if (count <= 0) count = 1;
    CRect client;
    GetClientRect(&client);
    // Separator panes share what the command panes leave.
    std::vector<int> widths(count, 0);
    int fixed = 0, stretch = 0;
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int i = 0; i < m_ids.GetSize(); ++i) {
        if (m_ids[i] == ID_SEPARATOR) {
            ++stretch;
            continue;
        }
        CString text;
        text.LoadString(m_ids[i]);
        widths[i] = dc.GetTextExtent(text).cx + 12;
        fixed += widths[i];
    }
    ::SelectObject(dc.m_hDC, old);
    int share = stretch ? (client.Width() - fixed) / stretch : 0;
    if (share < 0) share = 0;
    std::vector<int> rights(count);
    int right = 0;
    for (int i = 0; i < count; ++i) {
        bool separator = i >= m_ids.GetSize() || m_ids[i] == ID_SEPARATOR;
        right += separator ? share : widths[i];
        rights[i] = right;
    }
    rights[count - 1] = -1;  // the last pane reaches the edge
    SendMessage(SB_SETPARTS, count, reinterpret_cast<LPARAM>(rights.data()));
}

// As the framework's bar: an unchanged text changes nothing, and a new one
// is painted with the bar's next paint. The status control alone would
// repaint at once for every text, however many one step shows.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
    if (!m_hWnd || nIndex < 0 || nIndex >= (m_ids.GetSize() ? m_ids.GetSize() : 1)) return FALSE;
    const char* text = lpszNewText ? lpszNewText : "";
    // The message pane has no border, as the framework's does.
    UINT style = GetItemID(nIndex) == ID_SEPARATOR && nIndex == MessagePane() ? SBT_NOBORDERS : 0;
    const LRESULT shownKind = SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(nIndex));
    if (HIWORD(shownKind) == style && GetPaneText(nIndex) == text) return TRUE;
    // Turning the drawing off drops what was waiting to be painted: the
    // whole bar is painted again.
    const bool shown = (GetStyle() & WS_VISIBLE) != 0;
    if (shown) SendMessage(WM_SETREDRAW, FALSE);
    BOOL ok = static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex) | style,
                                            reinterpret_cast<LPARAM>(text)));
    if (shown) {
        SendMessage(WM_SETREDRAW, TRUE);
        Invalidate(FALSE);
    }
    return ok;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    CString text;
    if (!m_hWnd) return text;
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, nIndex));
    char* buffer = text.GetBufferSetLength(length + 1);
    buffer[0] = 0;
    SendMessage(SB_GETTEXTA, nIndex, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    return SetPaneText(MessagePane(), reinterpret_cast<LPCTSTR>(lParam)) ? TRUE : FALSE;
}

CStatusBar::~CStatusBar() { DropPictures(); }

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (ChangesUnreportedLook(message)) ++m_nLookGeneration;
    if (message == WM_NCDESTROY) DropPictures();
    return CControlBar::WindowProc(message, wParam, lParam);
}

bool CStatusBar::Look::operator==(const Look& other) const {
    return SameButTexts(other) && kinds == other.kinds && texts == other.texts;
}

bool CStatusBar::Look::SameButTexts(const Look& other) const {
    if (!(size == other.size && style == other.style && enabled == other.enabled && font == other.font &&
          generation == other.generation && rights == other.rights && icons == other.icons &&
          kinds.size() == other.kinds.size() && texts.size() == other.texts.size()))
        return false;
    for (size_t part = 0; part < kinds.size(); ++part)
        if (HIWORD(kinds[part]) != HIWORD(other.kinds[part])) return false;
    return true;
}

BOOL CStatusBar::CurrentLook(Look& look) const {
    CRect client;
    GetClientRect(&client);
    look.size = client.Size();
    look.style = GetStyle();
    look.enabled = IsWindowEnabled();
    look.font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    look.generation = m_nLookGeneration;
    if (::SendMessageA(m_hWnd, SB_ISSIMPLE, 0, 0)) return FALSE;
    int rights[kMostParts];
    const int parts = static_cast<int>(::SendMessageA(m_hWnd, SB_GETPARTS, kMostParts, reinterpret_cast<LPARAM>(rights)));
    if (parts <= 0 || parts > kMostParts) return FALSE;
    look.rights.assign(rights, rights + parts);
    for (int part = 0; part < parts; ++part) {
        const DWORD kind = static_cast<DWORD>(::SendMessageA(m_hWnd, SB_GETTEXTLENGTHA, part, 0));
        if (HIWORD(kind) & SBT_OWNERDRAW) return FALSE;  // drawn by the parent
        look.kinds.push_back(kind);
        look.icons.push_back(reinterpret_cast<HICON>(::SendMessageA(m_hWnd, SB_GETICON, part, 0)));
        look.texts.push_back(GetPaneText(part));
    }
    return TRUE;
}

namespace {

// The control's own drawing, erased first as its window is, into a new
// bitmap's DC (whose bits start at zero).
void DrawControl(HWND bar, HDC memory) {
    ::SendMessageA(bar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    ::SendMessageA(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
}

HBITMAP NewBitmap(HDC target, const CSize& size) {
    return ::CreateCompatibleBitmap(target, size.cx > 0 ? size.cx : 1, size.cy > 0 ? size.cy : 1);
}

// The control's drawing clipped to those columns. A stretched background
// costs by the width that the clipping spans, so each piece is drawn alone.
void DrawColumns(HWND bar, HDC memory, int left, int right, int height) {
    HRGN columns = ::CreateRectRgn(left, 0, right, height);
    ::SelectClipRgn(memory, columns);
    DrawControl(bar, memory);
    ::SelectClipRgn(memory, nullptr);
    ::DeleteObject(columns);
}

// The control's drawing of all but the band, the band's two columns at each
// end included; TRUE when these came out as the column left of the band.
BOOL DrawAllButBand(HWND bar, HDC memory, const CSize& size, const CRect& band) {
    const int kSampled = 2;
    DrawColumns(bar, memory, 0, band.left + kSampled, size.cy);
    DrawColumns(bar, memory, band.right - kSampled, size.cx, size.cy);
    for (int y = 0; y < size.cy; ++y) {
        const COLORREF source = ::GetPixel(memory, band.left - 1, y);
        for (int x : {band.left, band.left + 1, band.right - 2, band.right - 1})
            if (::GetPixel(memory, x, y) != source) return FALSE;
    }
    return TRUE;
}

// Copies the column left of the band over the band, doubling what is copied.
void FillBandFromLeft(HDC memory, const CRect& band) {
    const int height = band.Height();
    ::BitBlt(memory, band.left, band.top, 1, height, memory, band.left - 1, band.top, SRCCOPY);
    for (int done = 1; done < band.Width();) {
        const int step = done < band.Width() - done ? done : band.Width() - done;
        ::BitBlt(memory, band.left + done, band.top, step, height, memory, band.left, band.top, SRCCOPY);
        done += step;
    }
}

}  // namespace

// The control's picture at that size. Across a band whose columns the
// control draws alike, one column drawn is copied: the themed background
// costs by its width. Where a sample column differs, all is drawn.
HBITMAP CStatusBar::DrawPicture(CDC& target, const CSize& size, const CRect& band) {
    HDC memory = ::CreateCompatibleDC(target.m_hDC);
    HBITMAP bitmap = NewBitmap(target.m_hDC, size);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    if (!band.IsRectEmpty() && DrawAllButBand(m_hWnd, memory, size, band)) {
        FillBandFromLeft(memory, band);
    } else {
        if (!band.IsRectEmpty()) ::PatBlt(memory, 0, 0, size.cx, size.cy, BLACKNESS);
        DrawControl(m_hWnd, memory);
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return bitmap;
}

// The columns of the last part right of what its text can cover, short of
// the bar's right edge, where the control draws the part's background
// alone; empty where the text may lie anywhere in the part or a grip is
// drawn.
CRect CStatusBar::UniformBand(const Look& look) const {
    const CRect none(0, 0, 0, 0);
    const int kMargin = 16;
    const int kLeastBand = 64;
    if (look.texts.empty() || (look.style & SBARS_SIZEGRIP)) return none;
    if (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING | WS_EX_RIGHT)) return none;
    const size_t last = look.texts.size() - 1;
    if (look.icons[last] || (HIWORD(look.kinds[last]) & SBT_RTLREADING)) return none;
    const CRect reach = TextReach(static_cast<int>(last), look.texts[last], FALSE);
    const int left = reach.right + kMargin;
    const int right = look.size.cx - kMargin;
    if (right - left < kLeastBand) return none;
    return CRect(left, 0, right, look.size.cy);
}

// The columns a part's text may cover: from the part's left edge over the
// text's width with room to spare for margins and overhangs, the bar's
// height. A text with tabs (centred, right-aligned), beside an icon or read
// from the right may lie anywhere right of the part's left edge.
CRect CStatusBar::TextReach(int part, const CString& text, BOOL wholePart) const {
    CRect bounds(0, 0, 0, 0);
    ::SendMessageA(m_hWnd, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&bounds));
    CRect client;
    GetClientRect(&client);
    CRect reach(bounds.left, client.top, client.right, client.bottom);
    if (wholePart || text.Find('\t') >= 0) return reach;
    if (text.IsEmpty()) {
        reach.right = reach.left;
    } else {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        const int kSpare = 8;
        const int right = bounds.left + extent.cx + tm.tmOverhang + tm.tmMaxCharWidth + kSpare;
        if (right < reach.right) reach.right = right;
    }
    return reach;
}

// A picture that differs from a kept one only in texts: the kept picture
// with the columns of the old and the new texts drawn again by the control,
// from the same zeroed bits as a whole new picture. The themed background
// costs by its width; the columns outside do not depend on the texts.
HBITMAP CStatusBar::RedrawTexts(CDC& target, const Picture& base, const Look& look) {
    HRGN changed = ::CreateRectRgn(0, 0, 0, 0);
    const bool mirrored = (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING | WS_EX_RIGHT)) != 0;
    for (size_t part = 0; part < look.texts.size(); ++part) {
        if (look.texts[part] == base.look.texts[part]) continue;
        const BOOL wholePart = look.icons[part] || (HIWORD(look.kinds[part]) & SBT_RTLREADING) || mirrored;
        for (const CString* text : {&base.look.texts[part], &look.texts[part]}) {
            const CRect reach = TextReach(static_cast<int>(part), *text, wholePart);
            HRGN columns = ::CreateRectRgn(reach.left, reach.top, reach.right, reach.bottom);
            ::CombineRgn(changed, changed, columns, RGN_OR);
            ::DeleteObject(columns);
        }
    }
    HDC memory = ::CreateCompatibleDC(target.m_hDC);
    HBITMAP bitmap = NewBitmap(target.m_hDC, look.size);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HDC source = ::CreateCompatibleDC(target.m_hDC);
    HGDIOBJ oldSource = ::SelectObject(source, base.bitmap);
    ::BitBlt(memory, 0, 0, look.size.cx, look.size.cy, source, 0, 0, SRCCOPY);
    ::SelectObject(source, oldSource);
    ::DeleteDC(source);
    ::SelectClipRgn(memory, changed);
    ::PatBlt(memory, 0, 0, look.size.cx, look.size.cy, BLACKNESS);
    DrawControl(m_hWnd, memory);
    ::SelectClipRgn(memory, nullptr);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(changed);
    return bitmap;
}

// The themed control draws slowly: its picture is drawn once for each look
// and copied to the screen when the same look is painted again.
void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    Look look;
    const BOOL known = CurrentLook(look);
    HBITMAP bitmap = known ? KeptPicture(look) : nullptr;
    if (!bitmap) bitmap = known ? NewPicture(dc, look) : DrawPicture(dc, look.size);
    HDC memory = ::CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(dc.m_hDC, 0, 0, look.size.cx, look.size.cy, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    if (!known) ::DeleteObject(bitmap);
}

// The kept picture of that look, now the latest.
HBITMAP CStatusBar::KeptPicture(const Look& look) {
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (!(it->look == look)) continue;
        const Picture found = *it;
        m_pictures.erase(it);
        m_pictures.insert(m_pictures.begin(), found);
        return found.bitmap;
    }
    return nullptr;
}

// A new look's picture, kept: from the latest kept picture that differs in
// texts alone, or drawn whole.
HBITMAP CStatusBar::NewPicture(CDC& target, const Look& look) {
    HBITMAP bitmap = nullptr;
    for (const Picture& picture : m_pictures) {
        if (!picture.look.SameButTexts(look)) continue;
        bitmap = RedrawTexts(target, picture, look);
        break;
    }
    if (!bitmap) bitmap = DrawPicture(target, look.size, UniformBand(look));
    m_pictures.insert(m_pictures.begin(), Picture{look, bitmap});
    if (m_pictures.size() > kKeptPictures) {
        ::DeleteObject(m_pictures.back().bitmap);
        m_pictures.pop_back();
    }
    return bitmap;
}

void CStatusBar::DropPictures() {
    for (const Picture& picture : m_pictures) ::DeleteObject(picture.bitmap);
    m_pictures.clear();
}

void CStatusBar::OnSize(UINT, int, int) {
    Default();
    UpdateParts();
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc.m_hDC, &tm);
    ::SelectObject(dc.m_hDC, old);
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    int height = tm.tmHeight + 2 * borders[1] + 6;
    CRect parent(0, 0, 0, 0);
    if (CWnd* owner = GetParent()) owner->GetClientRect(&parent);
    return CSize(parent.Width(), height);
}
