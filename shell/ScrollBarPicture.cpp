/*
 * Answers a window's non-client painting from stored bitmaps where it can. Paint reads the present
 * Look and asks Find for a match: a hit is copied to the window, a miss runs the default painting,
 * which Keep then captures from the screen. Anything that alters the drawing has to be part of
 * Look, or a stale picture would match. Bitmaps are owned by the list and freed by hand, on
 * eviction or in Drop.
 */
#include "ScrollBarPicture.h"

#include <algorithm>
#include <cstring>

namespace {

// Looks kept: a page's size and bar states, a few of each page.
const size_t kKeptPictures = 48;

CScrollBarPicture* g_sharedStore = nullptr;
const int kColours[] = {COLOR_SCROLLBAR, COLOR_BTNFACE, COLOR_3DDKSHADOW};

bool SameRect(const RECT& a, const RECT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A bar's information with its rectangle in window coordinates.
bool BarInfo(HWND window, LONG object, const RECT& windowRect, SCROLLBARINFO& info) {
    // Looks compare these structures byte by byte, so no byte may be left undefined.
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    // Window coordinates let pages at different screen positions match: a bar at 593 in a window
    // at 100 is kept as 493.
    if (!::GetScrollBarInfo(window, object, &info)) return false;
    ::OffsetRect(&info.rcScrollBar, -windowRect.left, -windowRect.top);
    return true;
}

// A shown bar under the mouse may show its hot parts: drawn by the system
// each time.
bool DrawnLive(const SCROLLBARINFO& bar, const RECT& windowRect) {
    // The first state entry is that of the bar as a whole; a bar that isn't shown can't be hot.
    if (bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) return false;
    POINT cursor;
    // With the cursor unknown the bar counts as live, which costs a default paint but can't show a
    // wrong picture.
    if (!::GetCursorPos(&cursor)) return true;
    RECT onScreen = bar.rcScrollBar;
    ::OffsetRect(&onScreen, windowRect.left, windowRect.top);
    return ::PtInRect(&onScreen, cursor) != FALSE;
}

}  // namespace

CScrollBarPicture::~CScrollBarPicture() { Drop(); }

// Each call needs one matching Release. The count has no lock, so the users must share a thread.
CScrollBarPicture* CScrollBarPicture::Acquire() {
    if (!g_sharedStore) g_sharedStore = new CScrollBarPicture;
    ++g_sharedStore->m_users;
    return g_sharedStore;
}

void CScrollBarPicture::Release(CScrollBarPicture* store) {
    if (!store || --store->m_users > 0) return;
    // Cleared so that a later Acquire makes a new store instead of returning the freed one.
    if (store == g_sharedStore) g_sharedStore = nullptr;
    delete store;
}

bool CScrollBarPicture::Look::operator==(const Look& o) const {
    return window.cx == o.window.cx && window.cy == o.window.cy && SameRect(client, o.client) && style == o.style &&
           exStyle == o.exStyle && std::memcmp(colours, o.colours, sizeof colours) == 0 &&
           std::memcmp(bars, o.bars, sizeof bars) == 0;
}

// FALSE when the look cannot be kept: a bar under the mouse or being
// dragged is drawn by the system each time.
bool CScrollBarPicture::CurrentLook(HWND window, Look& look) {
    // A window holding the mouse capture may be dragging its thumb, whose pressed look must not be
    // stored.
    if (::GetCapture() == window) return false;
    RECT windowRect;
    if (!::GetWindowRect(window, &windowRect)) return false;
    look.window = {windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
    RECT client;
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -windowRect.left, -windowRect.top);
    look.client = client;
    look.style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    look.exStyle = static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE));
    for (int i = 0; i < 3; ++i) look.colours[i] = ::GetSysColor(kColours[i]);
    if (!BarInfo(window, OBJID_HSCROLL, windowRect, look.bars[0])) return false;
    if (!BarInfo(window, OBJID_VSCROLL, windowRect, look.bars[1])) return false;
    for (const SCROLLBARINFO& bar : look.bars)
        if (DrawnLive(bar, windowRect)) return false;
    return true;
}

// The non-client area as up to four bands around the client area.
std::vector<RECT> CScrollBarPicture::BandsOf(const Look& look) {
    const RECT& c = look.client;
    const LONG w = look.window.cx, h = look.window.cy;
    // The top and bottom bands take the full width, corners included, so the side bands don't
    // overlap them. A 300 by 200 window with its client from (2,2) to (281,181) gives bands of
    // 300x2, 300x19, 2x179 and 19x179.
    const RECT candidates[] = {
        {0, 0, w, c.top}, {0, c.bottom, w, h}, {0, c.top, c.left, c.bottom}, {c.right, c.top, w, c.bottom}};
    std::vector<RECT> bands;
    for (const RECT& r : candidates)
        if (!IsEmpty(r)) bands.push_back(r);
    return bands;
}

// Nothing covers the non-client area: what the screen shows there is what
// was painted.
bool CScrollBarPicture::FullyVisible(HWND window, const Look& look) {
    HDC dc = ::GetWindowDC(window);
    if (!dc) return false;
    HRGN visible = ::CreateRectRgn(0, 0, 0, 0);
    // GetRandomRgn answers 1 when it filled the region, which is in screen coordinates; the bands
    // are therefore moved by the window's origin below.
    bool whole = ::GetRandomRgn(dc, visible, SYSRGN) == 1;
    RECT windowRect;
    ::GetWindowRect(window, &windowRect);
    HRGN missing = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& band : BandsOf(look)) {
        if (!whole) break;
        HRGN area = ::CreateRectRgn(band.left + windowRect.left, band.top + windowRect.top,
                                    band.right + windowRect.left, band.bottom + windowRect.top);
        // Nothing left of the band after taking away the visible part means it is wholly visible.
        whole = ::CombineRgn(missing, area, visible, RGN_DIFF) == NULLREGION;
        ::DeleteObject(area);
    }
    ::DeleteObject(missing);
    ::DeleteObject(visible);
    ::ReleaseDC(window, dc);
    return whole;
}

// The latest first: a picture found moves to the front.
const CScrollBarPicture::Picture* CScrollBarPicture::Find(const Look& look) {
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (!(it->look == look)) continue;
        // With A, B, C stored and C found, the order becomes C, A, B. The pointer returned holds
        // until the list next changes.
        std::rotate(m_pictures.begin(), it, it + 1);
        return &m_pictures.front();
    }
    return nullptr;
}

// Copies what the system has just painted.
bool CScrollBarPicture::Keep(HWND window, const Look& look) {
    // A covered band would put another window's pixels into the picture.
    if (!FullyVisible(window, look)) return false;
    Picture picture;
    picture.look = look;
    HDC dc = ::GetWindowDC(window);
    HDC memory = ::CreateCompatibleDC(dc);
    for (const RECT& r : BandsOf(look)) {
        // Made from the window's DC: a new memory DC holds a monochrome bitmap and would yield
        // monochrome ones.
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, r.right - r.left, r.bottom - r.top);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, dc, r.left, r.top, SRCCOPY);
        ::SelectObject(memory, old);
        picture.bands.push_back({r, bitmap});
    }
    ::DeleteDC(memory);
    ::ReleaseDC(window, dc);
    m_pictures.insert(m_pictures.begin(), std::move(picture));
    while (m_pictures.size() > kKeptPictures) {
        // The back is the picture unused for longest. Band has no destructor, so its bitmaps go
        // first.
        for (const Band& band : m_pictures.back().bands) ::DeleteObject(band.bitmap);
        m_pictures.pop_back();
    }
    return true;
}

void CScrollBarPicture::Paint(HWND window, const std::function<void()>& paintDefault) {
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    Look look;
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared: a window with
    // just a border still qualifies.
    const bool keepable = (style & (WS_HSCROLL | WS_VSCROLL)) && (style & WS_CAPTION) != WS_CAPTION &&
                          CurrentLook(window, look);
    const Picture* kept = keepable ? Find(look) : nullptr;
    if (!kept) {
        paintDefault();
        if (keepable) Keep(window, look);
        return;
    }
    HDC dc = ::GetWindowDC(window);
    HDC memory = ::CreateCompatibleDC(dc);
    for (const Band& band : kept->bands) {
        HGDIOBJ old = ::SelectObject(memory, band.bitmap);
        ::BitBlt(dc, band.rect.left, band.rect.top, band.rect.right - band.rect.left, band.rect.bottom - band.rect.top,
                 memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(window, dc);
}

void CScrollBarPicture::Drop() {
    for (const Picture& picture : m_pictures)
        for (const Band& band : picture.bands) ::DeleteObject(band.bitmap);
    m_pictures.clear();
}
