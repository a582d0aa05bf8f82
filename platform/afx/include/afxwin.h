// The window part of the framework layer: module state, application object,
// command targets with message maps, windows, dialogs with data exchange,
// and the standard controls. Thin over Win32, with MFC's names.
#pragma once

#include <windows.h>

// <windows.h> maps GetCurrentTime to GetTickCount; CTime has its own.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

#include <functional>

#include "afxcoll.h"
#include "afxobj.h"
#include "afxstr.h"

// Wraps Win32 windows, dialogs, controls, menus and drawing handles in C++ objects and connects
// window messages to member functions. The message-map macros build static tables whose thunks
// unpack wParam and lParam for a handler, and a table links to that of its base class. CWnd keeps
// the message in progress, so a handler can pass it on through Default without arguments. Dialogs
// move values between controls and variables through one CDataExchange object that carries the
// direction. Resource lookups depend on the module state in force on the thread, and message boxes
// and timers can be redirected through a seam.
class CWinApp;
class CWnd;
class CCmdUI;
class CDataExchange;

#ifndef afx_msg
#define afx_msg
#endif

// ---------------------------------------------------------------------------
// Module state

// Per-module state: which instance holds the resources and which application
// object the module has. Each binary that links the framework has its own.
struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    // Kept apart from the instance handle so that resources can come from a different module than
    // the code.
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
};

AFX_MODULE_STATE* AfxGetModuleState();        // the state in force on this thread
AFX_MODULE_STATE* AfxGetStaticModuleState();  // this module's own state

// Switches the thread to a module's state for the guard's lifetime.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    // A copied guard would put the previous state back twice, so copying is disabled.
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    // The state to return to. Guards on one thread must end in the reverse order of their start,
    // which local variables do by themselves.
    AFX_MODULE_STATE* m_pPrevState;
};
// Declares a named local, so the switch lasts to the end of the enclosing block. Place it before
// the statements that need the module's state; a second use in the same scope doesn't compile
// because the name is fixed.
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
CWinApp* AfxGetApp();

// ---------------------------------------------------------------------------
// Objects and exceptions

// Thrown by a failing data exchange after the message has been shown.
class CUserException : public CException {};

// Control leaves by the exception alone, so statements after a call are not reached. Code between
// the call and the catch must release what it holds through destructors.
[[noreturn]] void AfxThrowUserException();

// ---------------------------------------------------------------------------
// Geometry

class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int px, int py) { x = px; y = py; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    // Unpacks the coordinates of a mouse message. The casts to short keep the sign, as positions
    // left of or above the origin are negative: a low word of 0xFFF6 becomes -10 instead of 65526.
    explicit CPoint(LPARAM l) { x = static_cast<short>(LOWORD(l)); y = static_cast<short>(HIWORD(l)); }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
};

class CSize : public SIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int w, int h) { cx = w; cy = h; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    // Builds the rectangle from its corner and extent: point (10, 20) with size (30, 40) gives
    // right 40 and bottom 60.
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    // The right edge lies outside the rectangle, so left 10 and right 30 give 20. With the edges
    // swapped the result is negative.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 10 and 31 give 20.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Also true for swapped edges, as Win32 counts a width or height of zero or less as empty.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // The left and top edges count as inside, the right and bottom edges as outside, so
    // neighbouring rectangles don't both claim a point on their common edge.
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Inflates by the negated amounts: (10, 10, 50, 50) deflated by 5 and 5 becomes (15, 15, 45,
    // 45).
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    // Gives Win32 the address of this very rectangle, so a call such as GetClientRect(rect) fills
    // the object directly.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};

// ---------------------------------------------------------------------------
// Command targets and message maps
//
// A message map is a table of entries; each entry holds a thunk that calls
// the handler with its own signature. Tables chain to the base class's map.

class CCmdTarget;

// Returns TRUE when the entry handled the message; *result is the reply.
typedef BOOL (*AFX_MSG_THUNK)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* result);

// The kind tells how the other fields of an entry are read, and keeps equal numbers apart: a
// window message and a notification code may have the same value.
enum AfxEntryKind : UINT {
    AfxEntryMessage = 0,     // a window message
    AfxEntryCommand = 1,     // WM_COMMAND with a notification code and id range
    AfxEntryNotify = 2,      // WM_NOTIFY with a code and id range
    AfxEntryUpdateUI = 3,    // command-state update for an id range
    AfxEntryReflect = 4,     // a notification reflected to the control itself
    AfxEntryCommandReflect = 5,  // WM_COMMAND notification reflected to the control
};

// One row of a message map. The id range includes both ends, since macros for a single id store it
// in nID and nLastID alike. Rows for window messages and reflected notifications leave both at 0,
// as there is no id to match.
struct AFX_MSGMAP_ENTRY {
    UINT kind;
    UINT nMessage;  // the message, or the notification code
    UINT nID;
    UINT nLastID;
    // Null in the closing row that END_MESSAGE_MAP adds, which marks the end of the table.
    AFX_MSG_THUNK pfn;
};

// Links to the base map through a function rather than a pointer to the table. The tables are
// function-local statics, so the base table is built when it is first asked for and no start-up
// order has to be kept.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Where a command is handled (for command routing questions).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// Codes passed to OnCmdMsg beside notification codes.
const int CN_COMMAND = 0;
const int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Routes a command (code CN_COMMAND or a control notification) or a
    // command-state update (CN_UPDATE_COMMAND_UI with a CCmdUI* in extra).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Names the map of this exact class. It is static because a derived class's table stores its
    // address as the link to the base map.
    static const AFX_MSGMAP* GetThisMessageMap();
    // Starts at the object's most derived map, because each class with a declared message map
    // overrides it. A class without its own map inherits this function from its base and so uses
    // the base's map.
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }

protected:
    // Finds an entry of a kind for a message or code and an id.
    static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT kind, UINT message, UINT id);
};

// Leaves the access level at private, so members declared after the macro need a new access label
// if they are to be visible.
#define DECLARE_MESSAGE_MAP()                                   \
public:                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;           \
                                                                \
private:

// Opens the body of GetThisMessageMap and the array inside it; the ON_ macros add rows, and
// END_MESSAGE_MAP must close both. ThisClass is the name the thunks cast to, which is why the ON_
// macros compile just between these two. A wrong baseClass would cut the handlers of the skipped
// class out of the chain.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                            \
        typedef theClass ThisClass;                                              \
        typedef baseClass TheBaseClass;                                          \
        (void)sizeof(ThisClass*);                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the all-zero end row, then closes the array and the function that BEGIN_MESSAGE_MAP opened.
// The ON_ macros bring their own trailing commas, so a map without any entries is still valid.
#define END_MESSAGE_MAP()                                                         \
    {0, 0, 0, 0, nullptr}};                                                       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                           \
    }

// Makes a lambda without captures, which converts to the plain function pointer that an entry
// holds. The static_cast has no run-time check: the target must really be a ThisClass. The entry
// counts as handled through the closing TRUE unless the body itself returns, as
// ON_NOTIFY_REFLECT_EX does. Void handlers don't touch _result, so the reply stays what the caller
// put there.
#define AFX_THUNK(body)                                                                       \
    [](CCmdTarget * _t, UINT _msg, WPARAM wParam, LPARAM lParam, LRESULT * _result) -> BOOL { \
        (void)_msg; (void)wParam; (void)lParam; (void)_result;                                \
        ThisClass* self = static_cast<ThisClass*>(_t);                                        \
        body;                                                                                 \
        return TRUE;                                                                          \
    }

// Commands and control notifications.
#define ON_COMMAND(id, memberFxn) \
    {AfxEntryCommand, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_THUNK(self->memberFxn())},
// The thunk takes the id from wParam, so whoever dispatches the command must pass the bare id
// there. With a range of 100 to 109, command 104 calls the handler with 104.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {AfxEntryCommand, CN_COMMAND, (UINT)(id), (UINT)(idLast), AFX_THUNK(self->memberFxn((UINT)wParam))},
// The handler gets no arguments; it must know its control from the id in the map. Use the range
// form when one handler serves several controls.
#define ON_CONTROL(code, id, memberFxn) \
    {AfxEntryCommand, (UINT)(code), (UINT)(id), (UINT)(id), AFX_THUNK(self->memberFxn())},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    {AfxEntryCommand, (UINT)(code), (UINT)(id), (UINT)(idLast), AFX_THUNK(self->memberFxn((UINT)wParam))},
// BN_CLICKED is 0, the same as CN_COMMAND, so this produces the same row as ON_COMMAND for that
// id. A button and a menu item with one id therefore reach the same handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
// Belongs in the control's own map, not in its parent's. The id fields are 0 because the control
// is itself the sender.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {AfxEntryCommandReflect, (UINT)(code), 0, 0, AFX_THUNK(self->memberFxn())},
// The update object travels in lParam, and the handler sets the state by calling methods such as
// Enable or SetCheck on it.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {AfxEntryUpdateUI, 0, (UINT)(id), (UINT)(id), AFX_THUNK(self->memberFxn(reinterpret_cast<CCmdUI*>(lParam)))},
// One handler serves the whole range and can tell the items apart by the m_nID of the CCmdUI it
// receives.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {AfxEntryUpdateUI, 0, (UINT)(id), (UINT)(idLast), AFX_THUNK(self->memberFxn(reinterpret_cast<CCmdUI*>(lParam)))},

// WM_NOTIFY from child controls, and reflected to the control itself.
#define ON_NOTIFY(code, id, memberFxn)                                  \
    {AfxEntryNotify, (UINT)(code), (UINT)(id), (UINT)(id),              \
     AFX_THUNK(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), _result))},
// The id comes first in the handler's arguments, before the header and the reply. The header may
// be cast to the larger structure that belongs to the notification code.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                    \
    {AfxEntryNotify, (UINT)(code), (UINT)(id), (UINT)(idLast),          \
     AFX_THUNK(self->memberFxn((UINT)wParam, reinterpret_cast<NMHDR*>(lParam), _result))},
// The thunk returns TRUE whatever the handler does, so the notification counts as handled. Use the
// EX form where the parent may still have to see it.
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    {AfxEntryReflect, (UINT)(code), 0, 0, AFX_THUNK(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), _result))},
// The handler returns FALSE to leave the notification to the parent.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    {AfxEntryReflect, (UINT)(code), 0, 0, AFX_THUNK(return self->memberFxn(reinterpret_cast<NMHDR*>(lParam), _result))},

// Plain and registered window messages.
#define ON_MESSAGE(message, memberFxn) \
    {AfxEntryMessage, (UINT)(message), 0, 0, AFX_THUNK(*_result = self->memberFxn(wParam, lParam))},

// The handler's return value is the reply: -1 makes Win32 destroy the new window and the creation
// fail, 0 lets it go on.
#define ON_WM_CREATE() \
    {AfxEntryMessage, WM_CREATE, 0, 0, AFX_THUNK(*_result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))},
#define ON_WM_DESTROY() {AfxEntryMessage, WM_DESTROY, 0, 0, AFX_THUNK(self->OnDestroy())},
#define ON_WM_NCDESTROY() {AfxEntryMessage, WM_NCDESTROY, 0, 0, AFX_THUNK(self->OnNcDestroy())},
#define ON_WM_CLOSE() {AfxEntryMessage, WM_CLOSE, 0, 0, AFX_THUNK(self->OnClose())},
#define ON_WM_PAINT() {AfxEntryMessage, WM_PAINT, 0, 0, AFX_THUNK(self->OnPaint())},
#define ON_WM_TIMER() {AfxEntryMessage, WM_TIMER, 0, 0, AFX_THUNK(self->OnTimer((UINT_PTR)wParam))},
// Width and height arrive in the two halves of lParam and refer to the client area, not to the
// whole window.
#define ON_WM_SIZE() \
    {AfxEntryMessage, WM_SIZE, 0, 0, AFX_THUNK(self->OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)))},
// The second argument is 0 when the message comes from a ShowWindow call; otherwise it tells which
// change of another window caused it.
#define ON_WM_SHOWWINDOW() \
    {AfxEntryMessage, WM_SHOWWINDOW, 0, 0, AFX_THUNK(self->OnShowWindow((BOOL)wParam, (UINT)lParam))},
// A nonzero reply tells Win32 that the background is done; with 0 the window stays marked for
// erasing.
#define ON_WM_ERASEBKGND() \
    {AfxEntryMessage, WM_ERASEBKGND, 0, 0, AFX_THUNK(*_result = self->OnEraseBkgnd(CDC::FromHandle((HDC)wParam)))},
// Expands to one row for each of the colour messages named here and leads them to a single
// handler; the last argument tells them apart. The reply is the brush handle for the control's
// background.
#define ON_WM_CTLCOLOR()                                                                          \
    {AfxEntryMessage, WM_CTLCOLORSTATIC, 0, 0,                                                    \
     AFX_THUNK(*_result = (LRESULT)self->OnCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), CTLCOLOR_STATIC))}, \
    {AfxEntryMessage, WM_CTLCOLOREDIT, 0, 0,                                                      \
     AFX_THUNK(*_result = (LRESULT)self->OnCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), CTLCOLOR_EDIT))}, \
    {AfxEntryMessage, WM_CTLCOLORBTN, 0, 0,                                                       \
     AFX_THUNK(*_result = (LRESULT)self->OnCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), CTLCOLOR_BTN))}, \
    {AfxEntryMessage, WM_CTLCOLORDLG, 0, 0,                                                       \
     AFX_THUNK(*_result = (LRESULT)self->OnCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), CTLCOLOR_DLG))}, \
    {AfxEntryMessage, WM_CTLCOLORLISTBOX, 0, 0,                                                   \
     AFX_THUNK(*_result = (LRESULT)self->OnCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), CTLCOLOR_LISTBOX))},
// The message carries 16 bits of thumb position, so a larger range has to be read with
// GetScrollInfo. lParam is zero when the window's own bar is moved and holds the control's handle
// for a separate scroll bar.
#define ON_WM_HSCROLL()                                                                                    \
    {AfxEntryMessage, WM_HSCROLL, 0, 0,                                                                    \
     AFX_THUNK(self->OnHScroll(LOWORD(wParam), (short)HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam)))},
#define ON_WM_VSCROLL()                                                                                    \
    {AfxEntryMessage, WM_VSCROLL, 0, 0,                                                                    \
     AFX_THUNK(self->OnVScroll(LOWORD(wParam), (short)HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam)))},
// The high word is signed: one notch forward is 120, one notch back is -120. The point is in
// screen coordinates, unlike that of the button messages, so convert it before comparing it with
// client positions.
#define ON_WM_MOUSEWHEEL()                                                                      \
    {AfxEntryMessage, WM_MOUSEWHEEL, 0, 0,                                                      \
     AFX_THUNK(*_result = self->OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), CPoint(lParam)))},
// The first argument holds the key and button flags, the second the position in client
// coordinates. While the mouse is captured the position can be negative.
#define ON_WM_LBUTTONDOWN() \
    {AfxEntryMessage, WM_LBUTTONDOWN, 0, 0, AFX_THUNK(self->OnLButtonDown((UINT)wParam, CPoint(lParam)))},
#define ON_WM_LBUTTONUP() \
    {AfxEntryMessage, WM_LBUTTONUP, 0, 0, AFX_THUNK(self->OnLButtonUp((UINT)wParam, CPoint(lParam)))},
#define ON_WM_LBUTTONDBLCLK() \
    {AfxEntryMessage, WM_LBUTTONDBLCLK, 0, 0, AFX_THUNK(self->OnLButtonDblClk((UINT)wParam, CPoint(lParam)))},
#define ON_WM_RBUTTONDOWN() \
    {AfxEntryMessage, WM_RBUTTONDOWN, 0, 0, AFX_THUNK(self->OnRButtonDown((UINT)wParam, CPoint(lParam)))},
#define ON_WM_MOUSEMOVE() \
    {AfxEntryMessage, WM_MOUSEMOVE, 0, 0, AFX_THUNK(self->OnMouseMove((UINT)wParam, CPoint(lParam)))},
// The low word of lParam is the hit-test code and the high word the mouse message. A TRUE reply
// ends the processing, so the cursor set by the handler stays.
#define ON_WM_SETCURSOR()                                                                              \
    {AfxEntryMessage, WM_SETCURSOR, 0, 0,                                                              \
     AFX_THUNK(*_result = self->OnSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)))},
#define ON_WM_GETMINMAXINFO() \
    {AfxEntryMessage, WM_GETMINMAXINFO, 0, 0, AFX_THUNK(self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))},
// The low word of lParam is the repeat count, and the high word holds the scan code and key flags.
#define ON_WM_KEYDOWN() \
    {AfxEntryMessage, WM_KEYDOWN, 0, 0, AFX_THUNK(self->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))},
#define ON_WM_CHAR() \
    {AfxEntryMessage, WM_CHAR, 0, 0, AFX_THUNK(self->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))},
#define ON_WM_SETFOCUS() \
    {AfxEntryMessage, WM_SETFOCUS, 0, 0, AFX_THUNK(self->OnSetFocus(CWnd::FromHandle((HWND)wParam)))},
#define ON_WM_KILLFOCUS() \
    {AfxEntryMessage, WM_KILLFOCUS, 0, 0, AFX_THUNK(self->OnKillFocus(CWnd::FromHandle((HWND)wParam)))},
// Win32 uses the low four bits of wParam internally, so a handler must mask the value with 0xFFF0
// before comparing it with an SC_ constant.
#define ON_WM_SYSCOMMAND() \
    {AfxEntryMessage, WM_SYSCOMMAND, 0, 0, AFX_THUNK(self->OnSysCommand((UINT)wParam, lParam))},
#define ON_WM_DRAWITEM() \
    {AfxEntryMessage, WM_DRAWITEM, 0, 0, AFX_THUNK(self->OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))},
#define ON_WM_MEASUREITEM()                                \
    {AfxEntryMessage, WM_MEASUREITEM, 0, 0,                \
     AFX_THUNK(self->OnMeasureItem((int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))},
// The low word of wParam tells how the window is activated or that it is deactivated; the high
// word is nonzero while it is minimised. The other window may be missing, in which case lParam is
// zero.
#define ON_WM_ACTIVATE()                                                                        \
    {AfxEntryMessage, WM_ACTIVATE, 0, 0,                                                        \
     AFX_THUNK(self->OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)))},
// Opened from the keyboard, the message carries -1 for both coordinates. The signed unpacking in
// CPoint keeps that as (-1, -1), so a handler can detect it and choose a position itself.
#define ON_WM_CONTEXTMENU() \
    {AfxEntryMessage, WM_CONTEXTMENU, 0, 0, AFX_THUNK(self->OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint(lParam)))},
#define ON_WM_INITMENUPOPUP()                                                                         \
    {AfxEntryMessage, WM_INITMENUPOPUP, 0, 0,                                                         \
     AFX_THUNK(self->OnInitMenuPopup(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), (BOOL)HIWORD(lParam)))},
// The point is in screen coordinates and can be negative on a monitor to the left of the main one.
// The handler's hit-test code is the reply.
#define ON_WM_NCHITTEST() \
    {AfxEntryMessage, WM_NCHITTEST, 0, 0, AFX_THUNK(*_result = self->OnNcHitTest(CPoint(lParam)))},
#define ON_WM_ENABLE() {AfxEntryMessage, WM_ENABLE, 0, 0, AFX_THUNK(self->OnEnable((BOOL)wParam))},

// ---------------------------------------------------------------------------
// GDI wrappers (thin; the device context is attached, not owned, unless noted)

class CGdiObject : public CObject {
public:
    // The wrapper owns its handle and deletes it here. A handle that must live on has to be taken
    // out with Detach first, and an object should be selected out of its device context before
    // this runs.
    ~CGdiObject() override { DeleteObject(); }
    HGDIOBJ m_hObject = nullptr;
    // Stores the handle without deleting an earlier one, which is why the creating methods call
    // DeleteObject first. A null handle is stored too and reported as FALSE, so the result of a
    // creation call can be passed straight in.
    BOOL Attach(HGDIOBJ h) { m_hObject = h; return h != nullptr; }
    // Hands ownership to the caller; with the member cleared, the destructor has nothing left to
    // delete.
    HGDIOBJ Detach() { HGDIOBJ h = m_hObject; m_hObject = nullptr; return h; }
    // The member is cleared even if Win32 refuses the deletion, so a second call returns FALSE and
    // doesn't repeat the attempt.
    BOOL DeleteObject() {
        if (!m_hObject) return FALSE;
        BOOL ok = ::DeleteObject(m_hObject);
        m_hObject = nullptr;
        return ok;
    }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    // Drops the old brush before making the new one, so one object can be reused for several
    // colours. If the creation fails, the object is left empty.
    BOOL CreateSolidBrush(COLORREF color) { DeleteObject(); return Attach(::CreateSolidBrush(color)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { DeleteObject(); return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lf) { DeleteObject(); return Attach(::CreateFontIndirectA(lf)); }
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id);
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CDC : public CObject {
public:
    HDC m_hDC = nullptr;
    static CDC* FromHandle(HDC h);
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    // A null argument gives a context that matches the screen. The new context starts with a
    // bitmap of one monochrome pixel, so a bitmap must be selected before drawing. Ownership is
    // noted here, which makes DeleteDC and the destructor release the context.
    BOOL CreateCompatibleDC(CDC* dc) { m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr); m_bOwned = TRUE; return m_hDC != nullptr; }
    // Releases a context that this object created, but merely forgets one that was attached. The
    // handle is null afterwards in both cases, which makes a second call harmless.
    void DeleteDC() { if (m_hDC && m_bOwned) ::DeleteDC(m_hDC); m_hDC = nullptr; }
    ~CDC() override { if (m_bOwned) DeleteDC(); }

    // Returns what was selected before. Keep that handle and select it back before the new object
    // is deleted or the context is released. The object given must not be null.
    HGDIOBJ SelectObject(CGdiObject* obj) { return ::SelectObject(m_hDC, obj->m_hObject); }
    HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    // Fills without creating a brush: opaque text output of zero characters paints just the
    // rectangle in the background colour. That colour is part of the context's state, so the old
    // one is put back afterwards.
    void FillSolidRect(LPCRECT r, COLORREF c) { COLORREF old = ::SetBkColor(m_hDC, c); ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr); ::SetBkColor(m_hDC, old); }
    void FillRect(LPCRECT r, CBrush* b) { ::FillRect(m_hDC, r, *b); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    // Passes the stored length, so the text isn't measured again. With DT_CALCRECT in the format
    // nothing is drawn and the rectangle is resized to fit the text.
    int DrawText(const CString& text, LPRECT r, UINT format) { return ::DrawTextA(m_hDC, text, text.GetLength(), r, format); }
    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
    // Returns the position from before the move, which lets the caller go back to it.
    CPoint MoveTo(int x, int y) { POINT p; ::MoveToEx(m_hDC, x, y, &p); return CPoint(p); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) { return ::BitBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, rop); }
    // The size starts at zero, so a failed call yields an empty size rather than random values.
    // The result depends on the font selected at the time.
    CSize GetTextExtent(const CString& text) const { SIZE s = {0, 0}; ::GetTextExtentPoint32A(m_hDC, text, text.GetLength(), &s); return CSize(s); }
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number that SaveDC returned; -1 means the most recently saved state. States saved
    // after the restored one are discarded.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
    BOOL DrawFrameControl(LPRECT r, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, r, type, state); }
    // With the default sizes of 0 and DI_NORMAL, the icon is drawn in its own resource size.
    BOOL DrawIcon(int x, int y, HICON icon, int cx = 0, int cy = 0) { return ::DrawIconEx(m_hDC, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

protected:
    // Set by CreateCompatibleDC; it separates contexts to be deleted from those that belong to
    // someone else.
    BOOL m_bOwned = FALSE;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

private:
    // Win32 ends painting with the window and the paint structure together, so both are kept for
    // the object's lifetime.
    HWND m_hWnd;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    // Win32 wants the window as well as the handle when a window's context is given back.
    HWND m_hWnd;
};

class CMenu : public CObject {
public:
    HMENU m_hMenu = nullptr;
    static CMenu* FromHandle(HMENU h);
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The flags decide whether the number is a command id or a position, with ids as the default.
    // The result is the previous state, or 0xFFFFFFFF if there is no such item.
    UINT EnableMenuItem(UINT id, UINT flags) { return ::EnableMenuItem(m_hMenu, id, flags); }
    UINT CheckMenuItem(UINT id, UINT flags) { return ::CheckMenuItem(m_hMenu, id, flags); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // A popup item has no command id and yields 0xFFFFFFFF, so test for that before routing the
    // value as a command.
    UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
    CMenu* GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }
};

// ---------------------------------------------------------------------------
// Windows

class CScrollBar;

class CFrameWnd;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    // Two objects with the same m_hWnd would both claim the one window, so copying is disabled.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object of a window: the framework's own, or a temporary wrapper.
    static CWnd* FromHandle(HWND hWnd);
    // Use this where it matters that a framework object exists, because FromHandle may answer with
    // a temporary wrapper that should not be stored.
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Takes over a window created elsewhere (a dialog's control).
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // Called after the last message; frame and view windows delete themselves here.
    virtual void PostNcDestroy() {}

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Whether the message was handled and what the reply is are separate: the BOOL gives the first
    // and *result the second. A handled message may therefore reply 0.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The structure is passed by reference, so an override can change the class, style or size
    // before the window exists.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual void PreSubclassWindow() {}
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Takes no arguments because it works on the message saved in m_current. Changing a handler's
    // parameters before the call therefore has no effect on what is passed on.
    LRESULT Default();
    // TRUE moves the controls' contents into the variables, FALSE the variables into the controls.
    // A FALSE result means the exchange was broken off, and variables handled before that point
    // may already have changed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }

    // Win32 wrappers.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetOwner() const;
    // Stores the handle, not the object, so a temporary wrapper may be passed. Null clears the
    // owner.
    void SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : nullptr; }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgCtrlID(int id) { ::SetWindowLongPtrA(m_hWnd, GWLP_ID, id); }
    CWnd* GetTopLevelParent() const;
    // The frame window that holds this window (afxext.h); null when none.
    CFrameWnd* GetParentFrame() const;
    // The descendant with the id, depth first; only framework windows when asked.
    CWnd* GetDescendantWindow(int id, BOOL bOnlyPerm = FALSE) const;
    CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
    void RedrawWindow(LPCRECT r = nullptr, HRGN rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) { ::RedrawWindow(m_hWnd, r, rgn, flags); }
    void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
    void MoveWindow(LPCRECT r, BOOL repaint = TRUE) { MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint); }
    // A null window gives HWND_TOP, the front of the z-order. Add SWP_NOZORDER to the flags when
    // just the position or size should change.
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) { return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags); }
    void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
    void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT r) const;
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const;
    void SetWindowText(LPCTSTR text) { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    CString GetWindowTextString() const { CString s; GetWindowText(s); return s; }
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    // Zero is both a valid value and the answer on failure, so pass ok when the two must be told
    // apart.
    UINT GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL isSigned = TRUE) const { return ::GetDlgItemInt(m_hWnd, id, ok, isSigned); }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    LRESULT SendMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, msg, w, l); }
    // Returns before the message is handled, so data behind a pointer in w or l must outlive the
    // caller's stack frame.
    BOOL PostMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::PostMessageA(m_hWnd, msg, w, l); }
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::SendDlgItemMessageA(m_hWnd, id, msg, w, l); }
    // Through the timer seam when one is set (see AfxSetTimerSeam).
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    // Goes straight to Win32, not through the timer seam. A timer that was handed to the seam has
    // no system timer behind it, so there is nothing here to stop.
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    // A null font makes the control use the system font. The control doesn't take ownership: the
    // CFont must outlive its use, as its destructor deletes the handle.
    void SetFont(CFont* font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw); }
    CFont* GetFont() const;
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    BOOL SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    HICON SetIcon(HICON icon, BOOL big) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big, reinterpret_cast<LPARAM>(icon))); }
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE) { return ::SetScrollInfo(m_hWnd, bar, info, redraw); }
    // Fills in the size and mask that Win32 requires, so the caller may pass an uninitialised
    // structure. Fields outside the mask are not set by the call.
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const { info->cbSize = sizeof(SCROLLINFO); info->fMask = mask; return ::GetScrollInfo(m_hWnd, bar, info); }
    void ScrollWindow(int dx, int dy, LPCRECT r = nullptr, LPCRECT clip = nullptr) { ::ScrollWindow(m_hWnd, dx, dy, r, clip); }
    void ShowScrollBar(UINT bar, BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, bar, show); }
    BOOL EnableScrollBar(int bar, UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, bar, arrows); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsChild(const CWnd* wnd) const { return ::IsChild(m_hWnd, wnd->m_hWnd); }
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    void CenterWindow(CWnd* alternate = nullptr);
    BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }
    // onlyPerm: only the windows with a framework object get the message,
    // handed to the object's window procedure directly.
    void SendMessageToDescendants(UINT msg, WPARAM w = 0, LPARAM l = 0, BOOL deep = TRUE, BOOL onlyPerm = FALSE);

    // Message handlers with a default behaviour.
    afx_msg int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    // Like the handlers around it, this one just passes the message on. An override that still
    // wants the standard processing must call the base handler, or Default, itself.
    afx_msg void OnDestroy() { Default(); }
    afx_msg void OnNcDestroy();
    afx_msg void OnClose() { Default(); }
    afx_msg void OnPaint() { Default(); }
    afx_msg void OnTimer(UINT_PTR) { Default(); }
    afx_msg void OnSize(UINT, int, int) { Default(); }
    afx_msg void OnShowWindow(BOOL, UINT) { Default(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    // The brush is used after the handler has returned, so it must belong to a member or be a
    // stock brush; one owned by a local CBrush would be deleted too early.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    afx_msg void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnMouseMove(UINT, CPoint) { Default(); }
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnChar(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSetFocus(CWnd*) { Default(); }
    afx_msg void OnKillFocus(CWnd*) { Default(); }
    afx_msg void OnSysCommand(UINT, LPARAM) { Default(); }
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
    afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
    afx_msg void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    afx_msg void OnContextMenu(CWnd*, CPoint) { Default(); }
    afx_msg void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    afx_msg LRESULT OnNcHitTest(CPoint) { return Default(); }
    afx_msg void OnEnable(BOOL) { Default(); }

    // Walks from a message's window up to (not past) the given window, giving
    // each framework window the chance to pre-translate it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    DECLARE_MESSAGE_MAP()

protected:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtHook(int, WPARAM, LPARAM);
    WNDPROC m_pfnSuper = nullptr;  // the window's own procedure before the framework took it
    HWND m_hWndOwner = nullptr;
    // The message being handled, for Default().
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } m_current = {0, 0, 0};
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL m_bTemporary = FALSE;
    friend CWnd* AfxMakeTemporaryWnd(HWND);
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Hooks the next window created on this thread to a framework object.
void AfxHookWindowCreate(CWnd* wnd);
BOOL AfxUnhookWindowCreate();

// Command-state update of a menu item or a control.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCTSTR text);
    // The thunk of an update entry reports TRUE whatever its handler does, so this flag is the
    // handler's way to say that another target should be asked.
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// Updates every item of a popup menu through the target's command routing.
void AfxUpdateMenuItems(CMenu* popup, CCmdTarget* target, BOOL disableIfNoHandler);

// ---------------------------------------------------------------------------
// Dialogs and data exchange

class CDataExchange {
public:
    // The object lives for one exchange in one direction: with TRUE the values go from the
    // controls to the variables and are checked, with FALSE they go to the controls.
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control prepared last. Fail returns the focus to it, so the checks of a value must
    // directly follow the exchange of the same control.
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the focus back on the last control and stops the exchange.
    [[noreturn]] void Fail();
};

class CDialog : public CWnd {
public:
    CDialog() = default;
    // The template name is the id packed into a pointer, not a text, so it can go to Win32
    // resource calls but must not be read as characters. The same id serves as the help id.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent) {}

    // Modeless.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DLGTEMPLATE* tmpl, CWnd* parent);
    // Modal.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // For WM_INITDIALOG, TRUE lets Win32 set the focus to the first control; return FALSE after
    // setting the focus elsewhere.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL IsModal() const { return m_bModal; }
    // With both parameters 0 the dialog moves the focus to the next control that has a tab stop.
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    // The 1 says that wParam is a control handle rather than a direction. Going through the dialog
    // also updates the default button, which a bare SetFocus does not.
    void GotoDlgCtrl(CWnd* ctrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ctrl->m_hWnd), 1); }

    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bModal = FALSE;
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Standard exchange functions.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// The variable is a reference because the same call reads it or writes it, depending on the
// direction in pDX.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, DWORD& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Takes no control id and relies on the control prepared last, so call it right after the DDX call
// for the same value.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

// ---------------------------------------------------------------------------
// Message boxes, with one seam for tests: the seam sees the text, the style
// and the help context, and answers as the test scripts.

// Sees every message box: its text, the caption it would carry, its style and
// help context.
typedef std::function<int(const CString& text, const CString& caption, UINT type, UINT helpId)>
    AfxMessageBoxSeam;
void AfxSetMessageBoxSeam(AfxMessageBoxSeam seam);  // empty function: the real message box
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// A box owned by the window given (or the main window); a null caption is the
// application's name.
int AfxShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type, UINT helpId);
// An id and a text are told apart by type alone; a literal 0 fits both forms equally well and
// doesn't compile.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);

// Window timers, with one seam for tests: while a seam is set, CWnd::SetTimer
// hands it the window, the timer id and the period and sets no system timer
// (the test sends WM_TIMER itself); the seam's answer is SetTimer's.
typedef std::function<UINT_PTR(HWND window, UINT_PTR id, UINT elapse)> AfxTimerSeam;
void AfxSetTimerSeam(AfxTimerSeam seam);  // empty function: system timers

// Replaces "%1" (and "%2") in a string-table text.
void AfxFormatString1(CString& result, UINT stringId, LPCTSTR arg1);
void AfxFormatString2(CString& result, UINT stringId, LPCTSTR arg1, LPCTSTR arg2);

// ---------------------------------------------------------------------------
// Standard controls

class CStatic : public CWnd {
public:
    // The default id is -1 cut to 16 bits, the usual id of a label that nobody addresses. Labels
    // may share it, so GetDlgItem can't pick out a particular one.
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    // Returns the bitmap shown before, which the control doesn't delete; the caller must decide
    // what happens to it.
    HBITMAP SetBitmap(HBITMAP bitmap) { return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap))); }
    // Hides the two-argument CWnd::SetIcon, which sets the window's title icon; this one sets the
    // picture the label shows.
    HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
};

class CButton : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, check); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE) { SendMessage(EM_SETSEL, start, end); (void)noScroll; }
    // Receives both positions through 32-bit variables, because the packed return value of the
    // message has just 16 bits for each and fails on longer texts.
    void GetSel(int& start, int& end) const { DWORD s = 0, e = 0; SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e)); start = s; end = e; }
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text)); }
    // Limits what a user can type or paste; text already present, or set by the program, isn't
    // shortened.
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, max); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    // The cast to BYTE avoids sign extension: character 0x95 would otherwise arrive as a huge
    // value. A zero character makes the text readable again.
    void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // The message takes the characters in wParam and the lines in lParam, the reverse of this
    // method's argument order.
    void LineScroll(int lines, int chars = 0) { SendMessage(EM_LINESCROLL, chars, lines); }
};

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the position of the new entry, which in a sorted list need not be the end, so use
    // the result when attaching item data. Negative values report an error.
    int AddString(LPCTSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    // Puts the entry at the given position even in a sorted list; index -1 appends it.
    int InsertString(int index, LPCTSTR text) { return static_cast<int>(SendMessage(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text))); }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Index -1 clears the selection. Win32 sends no CBN_SELCHANGE for a change made this way, so
    // the caller must run any follow-up work itself.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
    void GetLBText(int index, CString& text) const;
    CString GetLBTextString(int index) const { CString s; GetLBText(index, s); return s; }
    int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, index)); }
    // Finds entries that begin with the text, ignoring case. The search starts after the given
    // index and wraps around, so -1 covers the list from its first entry; "ab" finds "Abc".
    int FindString(int start, LPCTSTR text) const { return static_cast<int>(SendMessage(CB_FINDSTRING, start, reinterpret_cast<LPARAM>(text))); }
    int FindStringExact(int start, LPCTSTR text) const { return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, start, reinterpret_cast<LPARAM>(text))); }
    int SelectString(int start, LPCTSTR text) { return static_cast<int>(SendMessage(CB_SELECTSTRING, start, reinterpret_cast<LPARAM>(text))); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, index, data)); }
    // An invalid index yields CB_ERR, which is -1, so an item that stores -1 can't be told from an
    // error.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, index)); }
    void LimitText(int max) { SendMessage(CB_LIMITTEXT, max); }
};

class CListBox : public CWnd {
public:
    int AddString(LPCTSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, LPCTSTR text) { return static_cast<int>(SendMessage(LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text))); }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // Meant for single selection, where -1 means that nothing is selected. In a multiple-selection
    // list the message returns the item with the focus instead.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, index)); }
    void GetText(int index, CString& text) const;
    // Compares whole entries without regard to case, searching from the entry after start and
    // wrapping around. The result is -1 when nothing matches.
    int FindStringExact(int start, LPCTSTR text) const { return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, start, reinterpret_cast<LPARAM>(text))); }
};

class CScrollBar : public CWnd {
public:
    // SB_CTL says that m_hWnd is itself the scroll bar. The method hides the CWnd form, which
    // takes a bar argument and addresses a window's built-in bars.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
};

// ---------------------------------------------------------------------------
// Threads and the application object

class CWinThread : public CCmdTarget {
public:
    CWnd* m_pMainWnd = nullptr;
    virtual BOOL InitInstance() { return TRUE; }
    // The value is meant as an exit code, so 0 stands for a normal end.
    virtual int ExitInstance() { return 0; }
    // Pre-translation of a message of this thread's loop (dialog navigation
    // in modeless windows): the framework windows from the message's window
    // up to the main window. FALSE when none takes it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Virtual, so an application whose main window isn't held in m_pMainWnd can supply it here.
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
};

CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();

class CDocManager;
class CDocTemplate;
class CCommandLineInfo;

class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // How the main frame is first shown. A library's application is never
    // given a show command: its frames are created hidden and the host shows
    // them.
    int m_nCmdShow = SW_HIDE;

    // Documents (afxext.h): the manager of the document templates, created by
    // the first AddDocTemplate and deleted with the application.
    CDocManager* m_pDocManager = nullptr;
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual void OnFileNew();
    // Runs the shell command of a parsed command line: FileNew opens a new
    // document with its frame and view; FALSE when no main window results.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Win32 finds its predefined cursors under a null instance. They are shared, so the caller
    // must not destroy the result.
    HCURSOR LoadStandardCursor(LPCTSTR name) const { return ::LoadCursorA(nullptr, name); }
    // Looks in the resource module in force at the time of the call, so an entry point of a
    // library has to switch the module state first. An icon loaded this way is shared and must not
    // be destroyed.
    HICON LoadIcon(UINT id) const { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
    HCURSOR LoadCursor(UINT id) const { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

private:
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// Library entry of a regular DLL: runs the application object's InitInstance
// at process attach and ExitInstance at process detach.
BOOL AfxDllMain(HINSTANCE instance, DWORD reason);

// Registers a window class once and returns its name (as MFC's AfxRegisterWndClass).
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr, HICON icon = nullptr);
