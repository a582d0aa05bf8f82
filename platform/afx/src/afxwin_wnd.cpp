// Window objects: the handle maps, attachment at creation through a CBT
// hook, the framework's window procedure and message dispatch.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "afxwin.h"

namespace {

std::map<HWND, CWnd*>& PermanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hHookCbt = nullptr;
thread_local BOOL t_bAttached = FALSE;

void RemoveTemporary(HWND hWnd) { TemporaryMap().erase(hWnd); }

AfxTimerSeam& TimerSeam() {
    static AfxTimerSeam seam;
    return seam;
}

}  // namespace

void AfxSetTimerSeam(AfxTimerSeam seam) { TimerSeam() = std::move(seam); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (TimerSeam()) return TimerSeam()(m_hWnd, id, elapse);
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

CWnd* AfxMakeTemporaryWnd(HWND hWnd) {
    auto& temps = TemporaryMap();
    auto it = temps.find(hWnd);
    if (it != temps.end()) return it->second.get();
    auto wnd = std::make_unique<CWnd>();
    wnd->m_hWnd = hWnd;
    wnd->m_bTemporary = TRUE;
    CWnd* raw = wnd.get();
    temps[hWnd] = std::move(wnd);
    return raw;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_bTemporary) {
        m_hWnd = nullptr;
        return;
    }
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The object goes first: the window must not outlive it.
        HWND hWnd = m_hWnd;
        ::DestroyWindow(hWnd);
        if (m_hWnd) Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd) return nullptr;
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    CWnd* wnd = FromHandlePermanent(hWnd);
    return wnd ? wnd : AfxMakeTemporaryWnd(hWnd);
}

BOOL CWnd::Attach(HWND hWnd) {
    if (!hWnd) return FALSE;
    m_hWnd = hWnd;
    PermanentMap()[hWnd] = this;
    RemoveTemporary(hWnd);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd) {
        auto it = PermanentMap().find(hWnd);
        if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!hWnd || m_hWnd) return FALSE;
    Attach(hWnd);
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND control = ::GetDlgItem(parent->m_hWnd, id);
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// The first window created after AfxHookWindowCreate is the object's. Once
// it is attached the hook goes: the window's children (a dialog's controls)
// are then created without it, as each hooked call costs a trip to the Wine
// server.
LRESULT CALLBACK AfxCbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HCBT_CREATEWND || !t_pWndInit) return ::CallNextHookEx(t_hHookCbt, code, wParam, lParam);
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    CWnd* wnd = t_pWndInit;
    t_pWndInit = nullptr;
    wnd->Attach(hWnd);
    wnd->PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc) wnd->m_pfnSuper = old;
    t_bAttached = TRUE;
    const HHOOK hook = t_hHookCbt;
    t_hHookCbt = nullptr;
    const LRESULT next = ::CallNextHookEx(hook, code, wParam, lParam);
    ::UnhookWindowsHookEx(hook);
    return next;
}

void AfxHookWindowCreate(CWnd* wnd) {
    if (!t_hHookCbt) t_hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = wnd;
    t_bAttached = FALSE;
}

BOOL AfxUnhookWindowCreate() {
    BOOL attached = t_bAttached;
    if (t_hHookCbt && !t_pWndInit) {
        ::UnhookWindowsHookEx(t_hHookCbt);
        t_hHookCbt = nullptr;
    }
    t_pWndInit = nullptr;
    t_bAttached = FALSE;
    return attached;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::map<std::string, CString> registered;
    char name[96];
    wsprintfA(name, "Afx:%p:%x:%p:%p:%p", AfxGetInstanceHandle(), classStyle, cursor, background, icon);
    auto it = registered.find(name);
    if (it != registered.end()) return it->second;
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
    return registered[name] = name;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    return hWnd != nullptr;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* context) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context);
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

void CWnd::OnNcDestroy() {
    Default();
    HWND hWnd = m_hWnd;
    if (m_pfnSuper) ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();  // may delete the object
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd) return ::DefWindowProcA(hWnd, message, wParam, lParam);
    CWnd::CurrentMessage saved = wnd->m_current;
    wnd->m_current = {message, wParam, lParam};
    LRESULT result;
    if (message == WM_NCDESTROY) {
        // The last message: the object lets go of the window (and may delete itself).
        result = wnd->WindowProc(message, wParam, lParam);
        if (CWnd::FromHandlePermanent(hWnd) == wnd) wnd->OnNcDestroy();
        return result;
    }
    result = wnd->WindowProc(message, wParam, lParam);
    if (CWnd::FromHandlePermanent(hWnd) == wnd) wnd->m_current = saved;
    return result;
}

// ---------------------------------------------------------------------------
// Run-time classes

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// ---------------------------------------------------------------------------
// Message maps

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP* map, UINT kind, UINT message, UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->kind != kind || e->nMessage != message) continue;
            if (kind == AfxEntryMessage || kind == AfxEntryReflect || kind == AfxEntryCommandReflect) return e;
            if (id >= e->nID && id <= e->nLastID) return e;
        }
        if (map->pfnGetBaseMap == nullptr) break;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const AFX_MSGMAP* map = GetMessageMap();
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const AFX_MSGMAP_ENTRY* e = FindEntry(map, AfxEntryUpdateUI, 0, nID);
        if (!e) return FALSE;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        auto* ui = static_cast<CCmdUI*>(pExtra);
        ui->m_bContinueRouting = FALSE;
        LRESULT r = 0;
        e->pfn(this, 0, nID, reinterpret_cast<LPARAM>(ui), &r);
        return !ui->m_bContinueRouting;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(map, AfxEntryCommand, static_cast<UINT>(nCode), nID);
    if (!e) return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    LRESULT r = 0;
    e->pfn(this, WM_COMMAND, nID, reinterpret_cast<LPARAM>(pExtra), &r);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), AfxEntryMessage, message, 0);
    if (!e) return FALSE;
    LRESULT r = 0;
    e->pfn(this, message, wParam, lParam, &r);
    *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        CWnd* child = FromHandlePermanent(control);
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    } else {
        code = CN_COMMAND;  // menu or accelerator
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
    if (!nm) return FALSE;
    CWnd* child = FromHandlePermanent(nm->hwndFrom);
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), AfxEntryNotify, nm->code, static_cast<UINT>(nm->idFrom));
    if (!e) return FALSE;
    e->pfn(this, WM_NOTIFY, nm->idFrom, lParam, result);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT scratch = 0;
    if (!result) result = &scratch;
    if (message == WM_NOTIFY) {
        NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), AfxEntryReflect, nm->code, 0);
        if (!e) return FALSE;
        return e->pfn(this, message, wParam, lParam, result);
    }
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), AfxEntryCommandReflect, HIWORD(wParam), 0);
        if (!e) return FALSE;
        e->pfn(this, message, wParam, lParam, result);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = FromHandlePermanent(hWnd);
        if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
        if (hWnd == stop) break;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Wrappers

CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

CWnd* CWnd::GetTopLevelParent() const {
    HWND top = m_hWnd, next;
    while ((next = ::GetParent(top)) != nullptr && (::GetWindowLongA(top, GWL_STYLE) & WS_CHILD)) top = next;
    return FromHandle(top);
}

void CWnd::ScreenToClient(LPRECT r) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}

void CWnd::ClientToScreen(LPRECT r) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthA(m_hWnd);
    char* buffer = text.GetBufferSetLength(length + 1);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    text.Empty();
    if (!item) return 0;
    FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    if (style == changed) return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetExStyle();
    DWORD changed = (style & ~remove) | add;
    if (style == changed) return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

CFont* CWnd::GetFont() const {
    // Wrappers of fonts that belong to windows: never deleted here.
    static std::map<HFONT, CFont*> fonts;
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!font) return nullptr;
    CFont*& wrapper = fonts[font];
    if (!wrapper) {
        wrapper = new CFont;
        wrapper->m_hObject = font;
    }
    return wrapper;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return AfxShowMessageBox(m_hWnd, text, caption, type, 0);
}

void CWnd::CenterWindow(CWnd* alternate) {
    CRect area;
    HWND owner = alternate ? alternate->m_hWnd : ::GetParent(m_hWnd);
    if (owner) ::GetWindowRect(owner, &area);
    else ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    CRect self;
    GetWindowRect(&self);
    int x = area.left + (area.Width() - self.Width()) / 2;
    int y = area.top + (area.Height() - self.Height()) / 2;
    if (GetStyle() & WS_CHILD) {
        POINT p = {x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The windows below the root that hold a framework window, as the handle map
// had them when it had its recorded size.
struct PermanentHolders {
    HWND root;
    std::set<HWND> holders;
    size_t mapSize = 0;

    explicit PermanentHolders(HWND r) : root(r) { Collect(); }
    void Collect() {
        holders.clear();
        mapSize = PermanentMap().size();
        for (const auto& entry : PermanentMap())
            for (HWND up = ::GetAncestor(entry.first, GA_PARENT); up && up != root; up = ::GetAncestor(up, GA_PARENT))
                if (!holders.insert(up).second) break;
    }
    // Windows a handler made or destroyed count from then on.
    bool Holds(HWND window) {
        if (PermanentMap().size() != mapSize) Collect();
        return holders.count(window) != 0;
    }
};

// Hands the message to each framework window below the parent, in the order
// of the window tree, and goes down only where such windows are.
void SendToPermanentDescendants(HWND parent, UINT msg, WPARAM w, LPARAM l, BOOL deep, PermanentHolders& holders) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (CWnd::FromHandlePermanent(child)) AfxWndProc(child, msg, w, l);
        if (deep && holders.Holds(child)) SendToPermanentDescendants(child, msg, w, l, deep, holders);
    }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT msg, WPARAM w, LPARAM l, BOOL deep, BOOL onlyPerm) {
    if (onlyPerm) {
        PermanentHolders holders(m_hWnd);
        SendToPermanentDescendants(m_hWnd, msg, w, l, deep, holders);
        return;
    }
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, msg, w, l);
        if (deep) FromHandle(child)->SendMessageToDescendants(msg, w, l, deep);
    }
}

// ---------------------------------------------------------------------------
// Command-state update

void CCmdUI::Enable(BOOL on) {
    if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther) m_pOther->EnableWindow(on);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, check);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu) ::ModifyMenuA(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, text);
    else if (m_pOther) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return handled;
}

void AfxUpdateMenuItems(CMenu* popup, CCmdTarget* target, BOOL disableIfNoHandler) {
    if (!popup || !target) return;
    int count = popup->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        UINT id = popup->GetMenuItemID(i);
        if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separator or submenu
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_pMenu = popup;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

CMenu* CMenu::FromHandle(HMENU h) {
    static std::map<HMENU, std::unique_ptr<CMenu>> menus;
    if (!h) return nullptr;
    auto& entry = menus[h];
    if (!entry) {
        entry = std::make_unique<CMenu>();
        entry->m_hMenu = h;
    }
    return entry.get();
}

[[noreturn]] void AfxThrowUserException() { throw new CUserException; }
