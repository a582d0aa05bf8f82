// Dialogs, dialog data exchange and message boxes.
#include <cstdio>
#include <cstdlib>

#include "afxwin.h"

namespace {

AfxMessageBoxSeam& MessageBoxSeam() {
    static AfxMessageBoxSeam seam;
    return seam;
}

// The returned pointer refers to memory of the loaded module, so callers do not free it. Null
// means that the template was not found or not loaded.
const DLGTEMPLATE* LoadDialogTemplate(LPCTSTR name) {
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(instance, name, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!resource) return nullptr;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    return loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

// Falls back to the active window of the calling thread, which may be null; a box or dialog then
// has no owner.
HWND DefaultOwner() {
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd) return main->m_hWnd;
    return ::GetActiveWindow();
}

// The text of an edit (or any window) of the dialog.
CString ItemText(HWND hWnd) {
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

// As the framework's exchange sets a control's text: only a text that
// differs is set, so that an unchanged control is neither drawn again nor
// told of a change.
void SetChangedText(HWND hWnd, LPCTSTR text) {
    const char* wanted = text ? text : "";
    // The lengths are compared first, so the text is fetched only when they agree.
    if (::GetWindowTextLengthA(hWnd) == lstrlenA(wanted) && ItemText(hWnd) == wanted) return;
    ::SetWindowTextA(hWnd, wanted);
}

}  // namespace

// ---------------------------------------------------------------------------
// Dialogs

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    // Handles the initial message alone; FALSE for the rest leaves them to the system's dialog
    // handling. The lookup succeeds only if the object is attached to the handle before
    // WM_INITDIALOG arrives.
    if (message == WM_INITDIALOG) {
        // Only dialogs of the framework are created with this procedure.
        CDialog* dialog = static_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
        return dialog ? dialog->OnInitDialog() : TRUE;
    }
    return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// A null parent keeps the one already stored, and a help id set beforehand is kept as well.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_lpszTemplateName = MAKEINTRESOURCEA(templateId);
    if (!m_nIDHelp) m_nIDHelp = templateId;
    if (parent) m_pParentWnd = parent;
    const DLGTEMPLATE* tmpl = LoadDialogTemplate(m_lpszTemplateName);
    return tmpl ? CreateIndirect(tmpl, m_pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* tmpl, CWnd* parent) {
    m_bModal = FALSE;
    // The hook must be in place before the call, because the window receives messages,
    // WM_INITDIALOG among them, before the creation function returns.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), tmpl, parent ? parent->m_hWnd : nullptr,
                                            AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd != nullptr;
}

// Blocks until EndDialog supplies the result. A missing template gives -1, the same value the
// system call returns when it cannot create the dialog.
INT_PTR CDialog::DoModal() {
    const DLGTEMPLATE* tmpl = LoadDialogTemplate(m_lpszTemplateName);
    if (!tmpl) return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : DefaultOwner();
    m_bModal = TRUE;
    AfxHookWindowCreate(this);
    INT_PTR result = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), tmpl, owner, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    m_bModal = FALSE;
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

// Copies the members to the controls. Returning TRUE lets the system set the focus to the first
// control that can take it.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed exchange or validation keeps the dialog open, so the user can correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Only keyboard messages for the dialog or its descendants are offered to IsDialogMessage, which
// handles Tab, Enter, Escape and the like. TRUE means that it has already processed the message,
// which must not be dispatched again.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    return ::IsDialogMessageA(m_hWnd, msg);
}

// Runs the exchange in one direction: TRUE reads the controls into the members, FALSE writes the
// members to the controls. A failing step throws, which skips the remaining steps and ends here as
// FALSE. Members read before the failure keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Data exchange

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // Remembered for Fail and for the length limit of DDV_MaxChars, so a check must directly
    // follow the exchange of its own control.
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

// Does not return: the exception unwinds to UpdateData. While saving, it first moves the focus to
// the last prepared control and, in an edit, selects the whole text for retyping.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) value = ItemText(control);
    else SetChangedText(control, value);
}

namespace {

// Parses a whole decimal number; FALSE for anything else.
BOOL ParseLong(const CString& text, long& value, BOOL allowSign) {
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return FALSE;
    if (!allowSign && trimmed[0] == '-') return FALSE;
    char* end = nullptr;
    long parsed = std::strtol(trimmed, &end, 10);
    // Text left after the digits is refused: "42" gives 42, but "42x" stops at the x. A lone sign
    // fails too, since nothing is converted. The caller's value is untouched on failure.
    if (!end || *end) return FALSE;
    value = parsed;
    return TRUE;
}

template <class T>
void ExchangeNumber(CDataExchange* pDX, int id, T& value, BOOL isSigned) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        long parsed = 0;
        if (!ParseLong(ItemText(control), parsed, isSigned)) {
            // The box comes before Fail, so that the focus is set after it has closed. Fail
            // throws, so the member keeps its old value.
            AfxMessageBox(isSigned ? "Please enter an integer." : "Please enter a positive integer.",
                          MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        char text[32];
        if (isSigned) std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
        else std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
        SetChangedText(control, text);
    }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value) { ExchangeNumber(pDX, id, value, TRUE); }
void DDX_Text(CDataExchange* pDX, int id, UINT& value) { ExchangeNumber(pDX, id, value, FALSE); }
void DDX_Text(CDataExchange* pDX, int id, long& value) { ExchangeNumber(pDX, id, value, TRUE); }
void DDX_Text(CDataExchange* pDX, int id, DWORD& value) { ExchangeNumber(pDX, id, value, FALSE); }

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareCtrl(id);
    // The value is the button's check state: 0 clear, 1 checked, and 2 for the indeterminate state
    // of a three-state button.
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else ::SendMessageA(control, BM_SETCHECK, value, 0);
}

// Maps a group of radio buttons to a zero-based index; the id names the first button. With the
// second of three checked, saving gives 1, and with none checked -1. Loading -1 clears them all.
void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT), ++index) {
        // The next sibling with WS_GROUP starts another group. The first button normally carries
        // that style itself, so it is exempt.
        if (button != control && (::GetWindowLongA(button, GWL_STYLE) & WS_GROUP)) break;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

// An index of -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    else ::SendMessageA(control, CB_SETCURSEL, index, 0);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareCtrl(id);
    // The low two bits hold the combo box type, and a drop-down list has both set, so the mask
    // must come before the comparison.
    bool dropList = (::GetWindowLongA(control, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        int sel = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
        if (dropList || sel >= 0) {
            if (sel >= 0) static_cast<CComboBox*>(CWnd::FromHandle(control))->GetLBText(sel, value);
            else value.Empty();
            // With an editable box, the text in its edit field takes precedence over the selected
            // item.
            if (!dropList) value = ItemText(control);
        } else {
            value = ItemText(control);
        }
    } else {
        // Searches the whole list for the first item that begins with the value, ignoring case.
        // Without a match, an editable box is given the text itself, while a drop-down list keeps
        // its selection.
        if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR &&
            !dropList)
            SetChangedText(control, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
    else ::SendMessageA(control, LB_SETCURSEL, index, 0);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // UpdateData runs this on every exchange, but a control can be attached only once, so later
    // passes stop here.
    if (control.m_hWnd) return;
    HWND item = pDX->PrepareCtrl(id);
    if (!item || !control.SubclassWindow(item)) AfxThrowUserException();
}

// While saving it rejects a text that is too long; while loading it sets the edit's typing limit,
// so the excess cannot be typed in the first place.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count) {
    if (pDX->m_bSaveAndValidate && value.GetLength() > count) {
        CString text;
        text.Format("Enter no more than %d characters.", count);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, count, 0);
    }
}

// Both bounds are allowed: for 1 to 10, 10 passes and 11 is refused. Nothing is checked while
// loading.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString text;
    text.Format("Please enter an integer between %d and %d.", minVal, maxVal);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// ---------------------------------------------------------------------------
// Message boxes

void AfxSetMessageBoxSeam(AfxMessageBoxSeam seam) { MessageBoxSeam() = std::move(seam); }

LPCTSTR AfxDefaultMessageBoxCaption() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "ZRX4410";
}

int AfxShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type, UINT helpId) {
    if (!caption) caption = AfxDefaultMessageBoxCaption();
    // A seam takes the place of the real box: its return value serves as the chosen button, and
    // the owner is not passed on.
    if (MessageBoxSeam()) return MessageBoxSeam()(CString(text), CString(caption), type, helpId);
    return ::MessageBoxA(owner ? owner : DefaultOwner(), text, caption, type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
    return AfxShowMessageBox(nullptr, text, nullptr, type, helpId);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(stringId);
    // Without a help id of its own, the message uses its string id.
    if (helpId == static_cast<UINT>(-1)) helpId = stringId;
    return AfxMessageBox(text, type, helpId);
}

// The window part of the exceptions: their report box.
int CException::ReportError(UINT type, UINT messageId) {
    char text[512] = {0};
    if (GetErrorMessage(text, sizeof text)) return AfxMessageBox(text, type);
    if (messageId) return AfxMessageBox(messageId, type);
    return AfxMessageBox("An unknown error occurred.", type);
}

// A missing string resource leaves the result empty, with no placeholder to replace. A null
// argument removes the placeholder.
void AfxFormatString1(CString& result, UINT stringId, LPCTSTR arg1) {
    result.LoadString(stringId);
    result.Replace("%1", arg1 ? arg1 : "");
}

void AfxFormatString2(CString& result, UINT stringId, LPCTSTR arg1, LPCTSTR arg2) {
    result.LoadString(stringId);
    result.Replace("%1", arg1 ? arg1 : "");
    result.Replace("%2", arg2 ? arg2 : "");
}
