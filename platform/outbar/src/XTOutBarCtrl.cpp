// The outlook-bar navigation control.
#include "XTOutBarCtrl.h"

#include "XTEditItem.h"
#include "XTMemDC.h"

namespace {

const int kItemTopPad = 6;      // above an item's icon
const int kLabelGap = 3;        // between icon and caption (large icons)
const int kItemBottomPad = 6;   // below an item's caption
const int kInsideTopPad = 4;    // above the first item
const int kScrollButton = 16;   // the scroll buttons' size
const int kScrollMargin = 4;
const int kLabelMargin = 4;     // left and right of a large-icon caption
const int kSmallIconLeft = 8;
const int kSmallLabelGap = 6;
// Longer large-icon captions are cut to this many lines, which bounds the height of an item.
const int kMaxLabelLines = 2;
// The menu ids start at 1 because TrackPopupMenu gives 0 when nothing is chosen.
const UINT kMenuLargeIcons = 1, kMenuSmallIcons = 2, kMenuRenameItem = 3, kMenuRenameFolder = 4;

// Mixes each colour channel by weight, rounding down; percentOfB runs from 0 (all a) to 100 (all
// b). A channel of 192 mixed with 255 at 35 percent gives (192 * 65 + 255 * 35) / 100 = 214.
COLORREF Blend(COLORREF a, COLORREF b, int percentOfB) {
    auto mix = [&](int x, int y) { return static_cast<BYTE>((x * (100 - percentOfB) + y * percentOfB) / 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

}  // namespace

IMPLEMENT_DYNAMIC(CXTOutBarCtrl, CWnd)

BEGIN_MESSAGE_MAP(CXTOutBarCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CXTOutBarCtrl::CXTOutBarCtrl() : m_clrBack(::GetSysColor(COLOR_3DSHADOW)), m_clrText(RGB(255, 255, 255)) {}

CXTOutBarCtrl::~CXTOutBarCtrl() {
    if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->DestroyWindow();
    m_pEdit = nullptr;
}

BOOL CXTOutBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwFlag) {
    m_dwFlags = dwFlag;
    // Large icons win when both flags are given, and also when neither is.
    m_bSmallIcons = (dwFlag & OBS_XT_SMALLICON) && !(dwFlag & OBS_XT_LARGEICON);
    // A stock font needs no deleting, and the control deletes no font that it is given later
    // either.
    m_hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The class has no background brush, as DrawControl fills the whole client area itself.
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CWnd::Create(className, nullptr, dwStyle, rect, pParentWnd, nID);
}

// ---------------------------------------------------------------------------
// Folders and items

const CXTOutBarCtrl::Folder* CXTOutBarCtrl::FolderAt(int nFolder) const {
    // The pointer leads into m_folders and may dangle once a folder is added, so it must not be
    // kept across a call to the owner.
    if (nFolder < 0 || nFolder >= GetFolderCount()) return nullptr;
    return &m_folders[static_cast<size_t>(nFolder)];
}

const CXTOutBarCtrl::Item* CXTOutBarCtrl::ItemAt(int nIndex, int nFolder) const {
    // A negative folder stands for the selected one. With no folders at all that is -1 too, and
    // the result is null.
    const Folder* folder = FolderAt(nFolder < 0 ? m_nSelFolder : nFolder);
    if (!folder || nIndex < 0 || nIndex >= static_cast<int>(folder->items.size())) return nullptr;
    return &folder->items[static_cast<size_t>(nIndex)];
}

// A change to be painted. A bar not shown is painted whole when it is shown,
// so it is left alone until then.
void CXTOutBarCtrl::InvalidateShown() {
    if (m_hWnd && IsWindowVisible()) Invalidate(FALSE);
}

int CXTOutBarCtrl::AddFolder(LPCTSTR lpszFolderName, DWORD dwData) {
    Folder folder;
    folder.strText = lpszFolderName ? lpszFolderName : "";
    folder.dwData = dwData;
    m_folders.push_back(folder);
    // The first folder becomes the selected one without asking the owner. From then on
    // m_nSelFolder is a valid index, which the geometry below relies on.
    if (m_nSelFolder < 0) m_nSelFolder = 0;
    InvalidateShown();
    return GetFolderCount() - 1;
}

int CXTOutBarCtrl::InsertItem(int nFolder, int nIndex, LPCTSTR lpszItemName, int nImage, DWORD dwData) {
    if (nFolder < 0 || nFolder >= GetFolderCount()) return -1;
    std::vector<Item>& items = m_folders[static_cast<size_t>(nFolder)].items;
    if (nIndex < 0 || nIndex > static_cast<int>(items.size())) nIndex = static_cast<int>(items.size());
    items.insert(items.begin() + nIndex, Item{lpszItemName ? lpszItemName : "", nImage, dwData});
    // The mark stays on the same item: with item 2 selected, an insertion at 1 moves it to 3,
    // while one at 3 leaves it. A selection of -1 is never moved, as nIndex is at least 0 here.
    if (nFolder == m_nSelFolder && m_nSelItem >= nIndex) ++m_nSelItem;
    InvalidateShown();
    return nIndex;
}

int CXTOutBarCtrl::GetItemCount(int nFolder) const {
    const Folder* folder = FolderAt(nFolder < 0 ? m_nSelFolder : nFolder);
    return folder ? static_cast<int>(folder->items.size()) : 0;
}

CString CXTOutBarCtrl::GetFolderText(int nFolder) const {
    const Folder* folder = FolderAt(nFolder < 0 ? m_nSelFolder : nFolder);
    return folder ? folder->strText : CString();
}

void CXTOutBarCtrl::SetFolderText(int nFolder, LPCTSTR lpszText) {
    if (nFolder < 0 || nFolder >= GetFolderCount()) return;
    m_folders[static_cast<size_t>(nFolder)].strText = lpszText ? lpszText : "";
    InvalidateShown();
}

DWORD CXTOutBarCtrl::GetFolderData(int nFolder) const {
    const Folder* folder = FolderAt(nFolder < 0 ? m_nSelFolder : nFolder);
    return folder ? folder->dwData : 0;
}

CString CXTOutBarCtrl::GetItemText(int nIndex, int nFolder) const {
    const Item* item = ItemAt(nIndex, nFolder);
    return item ? item->strText : CString();
}

void CXTOutBarCtrl::SetItemText(int nIndex, LPCTSTR lpszText, int nFolder) {
    // Dropping the const is legal because the items belong to this non-const object; ItemAt merely
    // looks them up.
    Item* item = const_cast<Item*>(ItemAt(nIndex, nFolder));
    if (!item) return;
    item->strText = lpszText ? lpszText : "";
    InvalidateShown();
}

int CXTOutBarCtrl::GetItemImage(int nIndex, int nFolder) const {
    const Item* item = ItemAt(nIndex, nFolder);
    return item ? item->nImage : -1;
}

DWORD CXTOutBarCtrl::GetItemData(int nIndex, int nFolder) const {
    const Item* item = ItemAt(nIndex, nFolder);
    return item ? item->dwData : 0;
}

// Sends the notification and waits for the answer. The record lives on this stack frame and the
// text belongs to the caller, so the owner has to copy what it wants to keep. Without an owner
// window the answer is 0, which callers that ask permission take as a refusal.
LRESULT CXTOutBarCtrl::Notify(UINT nCode, int nFolder, int nIndex, LPCTSTR lpszText, BOOL bFolder) {
    CWnd* owner = GetOwner();
    if (!owner || !owner->m_hWnd) return 0;
    XT_OUTBAR_INFO info = {nFolder, nIndex, lpszText ? lpszText : "", static_cast<BYTE>(bFolder ? 1 : 0)};
    return owner->SendMessage(XTWM_OUTBAR_NOTIFY, nCode, reinterpret_cast<LPARAM>(&info));
}

BOOL CXTOutBarCtrl::SetSelFolder(int nFolder) {
    const Folder* folder = FolderAt(nFolder);
    if (!folder) return FALSE;
    // The caption is copied because the owner may add folders or rename this one while it handles
    // the notification.
    CString caption = folder->strText;
    // The owner is asked even when the folder is already the selected one, so a click on the open
    // folder is reported as well.
    if (!Notify(OBN_XT_FOLDERCHANGE, nFolder, -1, caption, TRUE)) return FALSE;
    if (nFolder != m_nSelFolder) {
        // The edit box was placed for the old layout, so it goes before the folder buttons move,
        // and its text is dropped.
        if (m_pEdit) m_pEdit->EndEdit(FALSE);
        m_nSelFolder = nFolder;
        // Selection and scroll position are item indices of the folder being left and mean nothing
        // in the new one. The hover is cleared because other things now lie under the cursor.
        m_nSelItem = -1;
        m_nFirstItem = 0;
        m_nHoverType = htNothing;
        m_nHoverIndex = -1;
        InvalidateShown();
    }
    return TRUE;
}

CImageList* CXTOutBarCtrl::SetImageList(CImageList* pImageList, DWORD dwImageList) {
    CImageList* old = nullptr;
    // Only the small-icon bit is looked at; any value without it means the large list.
    if (dwImageList & OBS_XT_SMALLICON) {
        old = m_pSmallImageList;
        m_pSmallImageList = pImageList;
    } else {
        old = m_pLargeImageList;
        m_pLargeImageList = pImageList;
    }
    InvalidateShown();
    return old;
}

CImageList* CXTOutBarCtrl::GetImageList(DWORD dwImageList) const {
    return (dwImageList & OBS_XT_SMALLICON) ? m_pSmallImageList : m_pLargeImageList;
}

CImageList* CXTOutBarCtrl::CurrentImageList() const { return m_bSmallIcons ? m_pSmallImageList : m_pLargeImageList; }

void CXTOutBarCtrl::SetBackColor(COLORREF clr) {
    m_clrBack = clr;
    InvalidateShown();
}

void CXTOutBarCtrl::SetTextColor(COLORREF clr) {
    m_clrText = clr;
    InvalidateShown();
}

void CXTOutBarCtrl::SetSmallIconView(BOOL bSmall) {
    // An open edit box would no longer lie over its caption after the switch, so it ends with its
    // text dropped.
    if (m_pEdit) m_pEdit->EndEdit(FALSE);
    m_bSmallIcons = bSmall ? TRUE : FALSE;
    // Item heights differ between the two views, so the old scroll position is given up.
    m_nFirstItem = 0;
    InvalidateShown();
}

// ---------------------------------------------------------------------------
// Geometry

int CXTOutBarCtrl::TextHeight() const {
    // The font is measured on each call and nothing is cached, so a new font takes effect on the
    // layout at once. Without a window m_hWnd is null and GetDC gives the screen's context, which
    // serves for measuring too.
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return tm.tmHeight;
}

// The extra 8 pixels leave 4 above and 4 below the centred caption, room for the two-pixel edge.
int CXTOutBarCtrl::FolderHeight() const { return TextHeight() + 8; }

int CXTOutBarCtrl::LabelHeight(int nIndex) const {
    const Item* item = ItemAt(nIndex, -1);
    int line = TextHeight();
    if (!item || m_bSmallIcons) return line;
    CRect client;
    GetClientRect(&client);
    // DT_CALCRECT keeps this width for wrapping and sets the height the text needs. It may widen
    // the rectangle for a long word, but only the height is used.
    CRect rect(0, 0, client.Width() - 2 * kLabelMargin, 0);
    // A bar narrower than its margins would otherwise give a zero or negative width to wrap in.
    if (rect.right < 1) rect.right = 1;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(dc, item->strText, item->strText.GetLength(), &rect, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    int height = rect.Height();
    // The result lies between one line and kMaxLabelLines lines. With lines of 13 pixels, an empty
    // caption still takes 13 and one wrapping to three lines (39) is held to 26.
    if (height < line) height = line;
    if (height > kMaxLabelLines * line) height = kMaxLabelLines * line;
    return height;
}

int CXTOutBarCtrl::ItemHeight(int nIndex) const {
    if (m_bSmallIcons) {
        int line = TextHeight();
        // A small-icon row is as high as the taller of text and icon plus 10: with 13-pixel text,
        // 16 + 10 = 26.
        return (line > 16 ? line : 16) + 10;
    }
    return kItemTopPad + 32 + kLabelGap + LabelHeight(nIndex) + kItemBottomPad;
}

BOOL CXTOutBarCtrl::GetFolderRect(int nFolder, CRect& rect) const {
    if (nFolder < 0 || nFolder >= GetFolderCount()) return FALSE;
    CRect client;
    GetClientRect(&client);
    int height = FolderHeight();
    // Buttons up to the selected folder stack down from the top, the later ones sit against the
    // bottom. With a client height of 300, buttons of 21 and folder 1 of four selected, the tops
    // are 0, 21, 258 and 279.
    int top = nFolder <= m_nSelFolder ? nFolder * height : client.bottom - (GetFolderCount() - nFolder) * height;
    rect.SetRect(client.left, top, client.right, top + height);
    return TRUE;
}

void CXTOutBarCtrl::GetInsideRect(CRect& rect) const {
    GetClientRect(&rect);
    // Without folders the whole client area counts as the inside.
    if (GetFolderCount() == 0) return;
    int height = FolderHeight();
    // In the example of GetFolderRect the inside runs from 2 * 21 = 42 to 300 - 2 * 21 = 258.
    rect.top = (m_nSelFolder + 1) * height;
    rect.bottom -= (GetFolderCount() - m_nSelFolder - 1) * height;
    // When the window is too low for its buttons the area becomes empty instead of upside down.
    if (rect.bottom < rect.top) rect.bottom = rect.top;
}

BOOL CXTOutBarCtrl::GetItemRect(int nIndex, CRect& rect) const {
    if (nIndex < m_nFirstItem || nIndex >= GetItemCount(-1)) return FALSE;
    CRect inside;
    GetInsideRect(inside);
    int top = inside.top + kInsideTopPad;
    // Heights depend on how each caption wraps, so they are added up from the first shown item;
    // there is no fixed row height to multiply.
    for (int i = m_nFirstItem; i < nIndex; ++i) top += ItemHeight(i);
    // An item that starts inside but ends below still counts, and its rectangle is not cut.
    // Painting and hit testing limit it to the inside area themselves.
    if (top >= inside.bottom) return FALSE;
    rect.SetRect(inside.left, top, inside.right, top + ItemHeight(nIndex));
    return TRUE;
}

BOOL CXTOutBarCtrl::GetIconRect(int nIndex, CRect& rect) const {
    CRect item;
    if (!GetItemRect(nIndex, item)) return FALSE;
    int size = IconSize();
    if (m_bSmallIcons) {
        // The icon is centred in its row: in a row of 26 a 16-pixel icon starts 5 pixels down.
        int top = item.top + (item.Height() - size) / 2;
        rect.SetRect(item.left + kSmallIconLeft, top, item.left + kSmallIconLeft + size, top + size);
    } else {
        int left = item.left + (item.Width() - size) / 2;
        rect.SetRect(left, item.top + kItemTopPad, left + size, item.top + kItemTopPad + size);
    }
    return TRUE;
}

BOOL CXTOutBarCtrl::GetLabelRect(int nIndex, CRect& rect) const {
    CRect item, icon;
    if (!GetItemRect(nIndex, item) || !GetIconRect(nIndex, icon)) return FALSE;
    if (m_bSmallIcons) {
        rect.SetRect(icon.right + kSmallLabelGap, item.top, item.right - kLabelMargin, item.bottom);
    } else {
        // The caption hangs from the icon's lower edge, so both move together when the paddings
        // change.
        int top = icon.bottom + kLabelGap;
        rect.SetRect(item.left + kLabelMargin, top, item.right - kLabelMargin, top + LabelHeight(nIndex));
    }
    return TRUE;
}

BOOL CXTOutBarCtrl::CanScrollDown() const {
    int count = GetItemCount(-1);
    if (count == 0) return FALSE;
    CRect inside;
    GetInsideRect(inside);
    // Measures from the first shown item, so the answer changes with each step scrolled. It turns
    // false as soon as the last item is wholly visible.
    int bottom = inside.top + kInsideTopPad;
    for (int i = m_nFirstItem; i < count; ++i) bottom += ItemHeight(i);
    return bottom > inside.bottom;
}

BOOL CXTOutBarCtrl::GetScrollButtonRect(BOOL bUp, CRect& rect) const {
    // A button exists only while there is something to scroll to in its direction; painting and
    // hit testing both go by this.
    if (bUp ? !CanScrollUp() : !CanScrollDown()) return FALSE;
    CRect inside;
    GetInsideRect(inside);
    // Both buttons with their margins need 2 * (16 + 4) = 40 pixels; in a lower area neither is
    // shown.
    if (inside.Height() < 2 * (kScrollButton + kScrollMargin)) return FALSE;
    int left = inside.right - kScrollMargin - kScrollButton;
    int top = bUp ? inside.top + kScrollMargin : inside.bottom - kScrollMargin - kScrollButton;
    rect.SetRect(left, top, left + kScrollButton, top + kScrollButton);
    return TRUE;
}

void CXTOutBarCtrl::ScrollItems(int nDelta) {
    int first = m_nFirstItem;
    // The limit is tested again before each step, so a large nDelta stops where the last item fits
    // and the rest of it is dropped.
    while (nDelta > 0 && CanScrollDown()) {
        ++m_nFirstItem;
        --nDelta;
    }
    while (nDelta < 0 && m_nFirstItem > 0) {
        --m_nFirstItem;
        ++nDelta;
    }
    if (first != m_nFirstItem) InvalidateShown();
}

void CXTOutBarCtrl::EnsureVisible(int nIndex) {
    if (nIndex < 0 || nIndex >= GetItemCount(-1)) return;
    // The negative difference scrolls up just far enough to make the item the first one shown.
    if (nIndex < m_nFirstItem) ScrollItems(nIndex - m_nFirstItem);
    CRect inside, item;
    GetInsideRect(inside);
    // GetItemRect comes before the test of item.bottom, as it is what fills the rectangle. The
    // last condition ends the loop once the item is the first one shown, even if it is taller than
    // the area.
    while (CanScrollDown() && (!GetItemRect(nIndex, item) || item.bottom > inside.bottom) && m_nFirstItem < nIndex)
        ScrollItems(1);
}

int CXTOutBarCtrl::HitTestEx(CPoint point, int& index) const {
    // The index stays -1 for scroll buttons and for nothing, and the press handling compares it as
    // it stands.
    index = -1;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) return htNothing;
    for (int i = 0; i < GetFolderCount(); ++i) {
        CRect rect;
        if (GetFolderRect(i, rect) && rect.PtInRect(point)) {
            index = i;
            return htFolder;
        }
    }
    CRect button;
    // The scroll buttons lie over the items, so they are tested before them.
    if (GetScrollButtonRect(TRUE, button) && button.PtInRect(point)) return htUpScroll;
    if (GetScrollButtonRect(FALSE, button) && button.PtInRect(point)) return htDownScroll;
    CRect inside;
    GetInsideRect(inside);
    // An item partly hidden below must not be hit where a folder button or the window's edge cuts
    // it off.
    if (!inside.PtInRect(point)) return htNothing;
    for (int i = m_nFirstItem; i < GetItemCount(-1); ++i) {
        CRect icon, label;
        // Items follow each other downwards, so after the first one below the area there are no
        // more to test.
        if (!GetIconRect(i, icon)) break;
        GetLabelRect(i, label);
        // The same 2 pixels are added to the frame in DrawItem, so the clickable part agrees with
        // the frame seen.
        icon.InflateRect(2, 2);
        if (icon.PtInRect(point) || label.PtInRect(point)) {
            index = i;
            return htItem;
        }
    }
    return htNothing;
}

// ---------------------------------------------------------------------------
// Painting

void CXTOutBarCtrl::DrawFolder(CDC* pDC, int nFolder) {
    CRect rect;
    if (!GetFolderRect(nFolder, rect)) return;
    // The button looks pressed only while the cursor is over it; dragging off raises it again
    // without ending the press.
    BOOL pressed = m_nPressType == htFolder && m_nPressIndex == nFolder && m_bPressedInside;
    BOOL hover = m_nHoverType == htFolder && m_nHoverIndex == nFolder;
    COLORREF face = ::GetSysColor(COLOR_3DFACE);
    pDC->FillSolidRect(&rect, hover && !pressed ? Blend(face, RGB(255, 255, 255), 35) : face);
    CRect edge(rect);
    // Draw3dRect takes the top-left colour first. The sunken edge has dark before light, the
    // raised one the reverse, in two nested frames of one pixel each.
    if (pressed) {
        pDC->Draw3dRect(&edge, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        edge.DeflateRect(1, 1);
        pDC->Draw3dRect(&edge, ::GetSysColor(COLOR_3DSHADOW), face);
    } else {
        pDC->Draw3dRect(&edge, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
        edge.DeflateRect(1, 1);
        pDC->Draw3dRect(&edge, face, ::GetSysColor(COLOR_3DSHADOW));
    }
    CRect text(rect);
    text.DeflateRect(4, 0);
    if (pressed) text.OffsetRect(1, 1);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(m_folders[static_cast<size_t>(nFolder)].strText, &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CXTOutBarCtrl::DrawItem(CDC* pDC, int nIndex, const CRect& clip) {
    CRect icon, label;
    if (!GetIconRect(nIndex, icon) || !GetLabelRect(nIndex, label)) return;
    const Item* item = ItemAt(nIndex, -1);
    // The saved state takes back the clipping and the colours set below, so neither reaches the
    // next item or the buttons.
    int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&clip);
    BOOL pressed = m_nPressType == htItem && m_nPressIndex == nIndex && m_bPressedInside;
    BOOL hover = m_nHoverType == htItem && m_nHoverIndex == nIndex;
    // The last clicked item is remembered in any case; the flag decides only whether it is marked.
    BOOL selected = (m_dwFlags & OBS_XT_SELHIGHLIGHT) && m_nSelItem == nIndex;
    CRect frame(icon);
    frame.InflateRect(2, 2);
    // The fill has to come before the image, which is drawn transparently on top of it.
    if (selected) pDC->FillSolidRect(&frame, Blend(m_clrBack, RGB(0, 0, 0), 20));
    CImageList* images = CurrentImageList();
    CPoint at(icon.left, icon.top);
    if (pressed) at = CPoint(icon.left + 1, icon.top + 1);
    // An index of -1 or one past the end of the list draws no image, yet the item keeps the space
    // for it.
    if (images && item->nImage >= 0 && item->nImage < images->GetImageCount())
        images->Draw(pDC, item->nImage, at, ILD_TRANSPARENT);
    if (pressed || selected)
        pDC->Draw3dRect(&frame, Blend(m_clrBack, RGB(0, 0, 0), 55), Blend(m_clrBack, RGB(255, 255, 255), 55));
    else if (hover)
        pDC->Draw3dRect(&frame, Blend(m_clrBack, RGB(255, 255, 255), 55), Blend(m_clrBack, RGB(0, 0, 0), 55));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrText);
    // In the large view DT_EDITCONTROL leaves out a last line that would show only in part, which
    // suits the capped label height.
    UINT format = m_bSmallIcons ? (DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS)
                                : (DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL);
    CRect text(label);
    if (pressed) text.OffsetRect(1, 1);
    pDC->DrawText(item->strText, &text, format | DT_NOPREFIX);
    pDC->RestoreDC(saved);
}

void CXTOutBarCtrl::DrawScrollButtons(CDC* pDC) {
    for (BOOL up : {TRUE, FALSE}) {
        CRect rect;
        if (!GetScrollButtonRect(up, rect)) continue;
        int type = up ? htUpScroll : htDownScroll;
        UINT state = (up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
        if (m_nPressType == type && m_bPressedInside) state |= DFCS_PUSHED;
        pDC->DrawFrameControl(&rect, DFC_SCROLL, state);
    }
}

// Paints from back to front: background, items, scroll buttons, folder buttons. The font is
// selected here once for all of them and the old one put back at the end, as the context belongs
// to the caller.
void CXTOutBarCtrl::DrawControl(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    HGDIOBJ oldFont = pDC->SelectObject(m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    pDC->FillSolidRect(&client, m_clrBack);
    CRect inside;
    GetInsideRect(inside);
    for (int i = m_nFirstItem; i < GetItemCount(-1); ++i) {
        CRect item;
        // The first item without a rectangle lies below the area, and so do those after it.
        if (!GetItemRect(i, item)) break;
        DrawItem(pDC, i, inside);
    }
    DrawScrollButtons(pDC);
    for (int i = 0; i < GetFolderCount(); ++i) DrawFolder(pDC, i);
    pDC->SelectObject(oldFont);
}

void CXTOutBarCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The memory context is declared after dc and therefore ends before it, while the window's
    // paint context is still valid.
    CXTMemDC memDC(&dc, client, m_clrBack);
    DrawControl(&memDC);
}

// Claiming the background as erased avoids a flicker, as painting covers the whole client area
// anyway.
BOOL CXTOutBarCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CXTOutBarCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (dc) DrawControl(dc);
    return 0;
}

void CXTOutBarCtrl::OnSize(UINT, int, int) {
    Default();
    // The edit box was placed for the old size and captions may wrap differently now, so it ends
    // without keeping its text.
    if (m_pEdit) m_pEdit->EndEdit(FALSE);
    // Keep the first item where the items still fill the area.
    while (m_nFirstItem > 0) {
        // Steps back one item and takes the step back again if the items then overflow. A window
        // grown taller thus shows earlier items instead of a gap at the bottom.
        --m_nFirstItem;
        if (CanScrollDown()) {
            ++m_nFirstItem;
            break;
        }
    }
    Invalidate(FALSE);
}

LRESULT CXTOutBarCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // The handle is only borrowed, so the sender has to keep the font alive while it is set. A
    // null handle makes measuring and painting fall back to the default GUI font.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam)) Invalidate(FALSE);
    return 0;
}

LRESULT CXTOutBarCtrl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }

// ---------------------------------------------------------------------------
// Mouse

void CXTOutBarCtrl::SetHover(int type, int index) {
    // Mouse moves arrive in great numbers; without this test each would repaint the bar.
    if (type == m_nHoverType && index == m_nHoverIndex) return;
    m_nHoverType = type;
    m_nHoverIndex = index;
    Invalidate(FALSE);
}

void CXTOutBarCtrl::OnMouseMove(UINT, CPoint point) {
    int index = -1;
    int type = HitTestEx(point, index);
    // While a button is held the hover stays as it was. What counts is whether the cursor is over
    // the pressed part, and only a change of that repaints.
    if (m_nPressType != htNothing) {
        BOOL inside = type == m_nPressType && index == m_nPressIndex;
        if (inside != m_bPressedInside) {
            m_bPressedInside = inside;
            Invalidate(FALSE);
        }
        return;
    }
    // Scroll buttons have no hover look, so they count as nothing here.
    if (type == htUpScroll || type == htDownScroll) type = htNothing;
    SetHover(type, index);
    // Windows reports the leaving once per request, so OnMouseLeave clears the flag and the next
    // move asks again.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        m_bTrackingLeave = ::TrackMouseEvent(&tme);
    }
}

LRESULT CXTOutBarCtrl::OnMouseLeave(WPARAM, LPARAM) {
    m_bTrackingLeave = FALSE;
    if (m_nPressType == htNothing) SetHover(htNothing, -1);
    return 0;
}

void CXTOutBarCtrl::OnLButtonDown(UINT, CPoint point) {
    // A click elsewhere in the bar keeps the edited text. This comes before the hit test because a
    // new caption can change the layout.
    if (m_pEdit) m_pEdit->EndEdit(TRUE);
    int index = -1;
    int type = HitTestEx(point, index);
    if (type == htNothing) return;
    // The press is only recorded here and acted on at release. The capture taken below brings that
    // release here even from outside the window.
    m_nPressType = type;
    m_nPressIndex = index;
    m_bPressedInside = TRUE;
    ::SetCapture(m_hWnd);
    Invalidate(FALSE);
}

void CXTOutBarCtrl::OnLButtonUp(UINT, CPoint point) {
    int pressType = m_nPressType, pressIndex = m_nPressIndex;
    if (pressType == htNothing) return;
    int index = -1;
    int type = HitTestEx(point, index);
    // The press is cleared before the capture is released, because ReleaseCapture calls
    // OnCaptureChanged at once, which must find nothing left to cancel. The copies above serve for
    // the comparison.
    m_nPressType = htNothing;
    m_nPressIndex = -1;
    m_bPressedInside = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    Invalidate(FALSE);
    // Releasing anywhere but over the pressed part does nothing, so a click can be called off by
    // dragging away.
    if (type != pressType || index != pressIndex) return;
    switch (type) {
    case htFolder:
        SetSelFolder(index);
        break;
    case htUpScroll:
        ScrollItems(-1);
        break;
    case htDownScroll:
        ScrollItems(1);
        break;
    case htItem: {
        // The selection is set before the owner hears of the click, so GetSelItem already gives
        // the new item there. The caption is a copy and stays valid if the owner renames the item.
        m_nSelItem = index;
        CString caption = GetItemText(index, -1);
        Notify(OBN_XT_ITEMCLICK, m_nSelFolder, index, caption, FALSE);
        break;
    }
    default:
        break;
    }
}

void CXTOutBarCtrl::OnCaptureChanged(CWnd* pWnd) {
    // Losing the capture to another window in mid-press cancels the press without a click.
    if (pWnd != this && m_nPressType != htNothing) {
        m_nPressType = htNothing;
        m_nPressIndex = -1;
        m_bPressedInside = FALSE;
        Invalidate(FALSE);
    }
}

BOOL CXTOutBarCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
    // Each wheel message moves one item, whatever the size of zDelta; turning the wheel away from
    // the user scrolls up.
    ScrollItems(zDelta > 0 ? -1 : 1);
    return TRUE;
}

void CXTOutBarCtrl::OnContextMenu(CWnd*, CPoint point) {
    if (m_pEdit) m_pEdit->EndEdit(TRUE);
    CPoint client = point;
    if (point.x == -1 && point.y == -1) {
        client = CPoint(0, 0);  // from the keyboard: the menu at the corner
        point = client;
        ClientToScreen(&point);
    } else {
        ScreenToClient(&client);
    }
    int index = -1;
    // A menu called from the keyboard is tested at the client's corner, where the first folder's
    // button lies, so renaming is offered for that folder.
    int type = HitTestEx(client, index);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING | (m_bSmallIcons ? 0 : MF_CHECKED), kMenuLargeIcons, "&Large Icons");
    ::AppendMenuA(menu, MF_STRING | (m_bSmallIcons ? MF_CHECKED : 0), kMenuSmallIcons, "&Small Icons");
    if (type == htItem && (m_dwFlags & OBS_XT_EDITITEMS)) {
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING, kMenuRenameItem, "&Rename Item");
    } else if (type == htFolder && (m_dwFlags & OBS_XT_EDITGROUPS)) {
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING, kMenuRenameFolder, "&Rename Folder");
    }
    // TPM_RETURNCMD gives the chosen id back directly instead of posting a command, and 0 for a
    // dismissed menu, which the switch ignores.
    UINT choice = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    switch (choice) {
    case kMenuLargeIcons:
        SetSmallIconView(FALSE);
        break;
    case kMenuSmallIcons:
        SetSmallIconView(TRUE);
        break;
    case kMenuRenameItem:
        EditItem(index);
        break;
    case kMenuRenameFolder:
        EditFolder(index);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// In-place renaming

void CXTOutBarCtrl::EditItem(int nIndex) {
    if (!m_hWnd || nIndex < 0 || nIndex >= GetItemCount(-1)) return;
    if (m_pEdit) m_pEdit->EndEdit(TRUE);
    // Scrolling comes first, because an item scrolled away has no label rectangle to put the edit
    // box on.
    EnsureVisible(nIndex);
    CRect label;
    if (!GetLabelRect(nIndex, label)) return;
    // The box is one line high even over a two-line caption, with 6 pixels for its border and some
    // air.
    label.bottom = label.top + TextHeight() + 6;
    auto* edit = new CXTEditItem(this, m_nSelFolder, nIndex, FALSE);
    // The pointer is set before Create, which moves the focus. Should the edit end during that,
    // OnEditEnded clears the pointer, and a later assignment would bring the deleted object back.
    m_pEdit = edit;
    if (!edit->Create(label, GetItemText(nIndex, -1), !m_bSmallIcons)) m_pEdit = nullptr;  // it deleted itself
}

void CXTOutBarCtrl::EditFolder(int nFolder) {
    if (!m_hWnd || nFolder < 0 || nFolder >= GetFolderCount()) return;
    if (m_pEdit) m_pEdit->EndEdit(TRUE);
    CRect rect;
    GetFolderRect(nFolder, rect);
    // The box lies within the button's two-pixel edge, which stays visible around it.
    rect.DeflateRect(2, 2);
    auto* edit = new CXTEditItem(this, nFolder, -1, TRUE);
    m_pEdit = edit;
    if (!edit->Create(rect, GetFolderText(nFolder), TRUE)) m_pEdit = nullptr;
}

void CXTOutBarCtrl::OnEditEnded(int nFolder, int nIndex, BOOL bFolder, const CString& strText, BOOL bKeep) {
    // The edit object is already deleted here. Clearing the pointer first keeps the owner's
    // handler, or a folder change made from it, from reaching the dead object.
    m_pEdit = nullptr;
    CString current = bFolder ? GetFolderText(nFolder) : GetItemText(nIndex, nFolder);
    // An empty or unchanged text leaves the caption alone and the owner unasked. EndEdit has
    // trimmed the text, so blanks alone count as empty.
    if (bKeep && !strText.IsEmpty() && strText != current) {
        UINT code = bFolder ? OBN_XT_ONGROUPENDEDIT : OBN_XT_ONLABELENDEDIT;
        // The owner gets the new text while the old caption is still stored, so it can compare the
        // two before answering.
        if (Notify(code, nFolder, bFolder ? -1 : nIndex, strText, bFolder)) {
            if (bFolder) SetFolderText(nFolder, strText);
            else SetItemText(nIndex, strText, nFolder);
        }
    }
    InvalidateShown();
}
