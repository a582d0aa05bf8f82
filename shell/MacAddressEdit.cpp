/*
 * Keeps the field in its colon form by never letting the edit control change the text itself: the
 * key handlers read the whole text, replace single characters and write it back through the
 * formatter. An empty field is first reset to zeros, so that there are digits to overwrite. Paste,
 * cut and clear are swallowed because they would bypass this path.
 */
#include "MacAddressEdit.h"

#include <cctype>

namespace {

const char kAllZeros[] = "00:00:00:00:00:00";
const char kTwelveZeros[] = "000000000000";
const int kColonPositions[] = {2, 5, 8, 11, 14};

}  // namespace

BEGIN_MESSAGE_MAP(CMacAddressEdit, CEdit)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_PASTE, OnRefusedEdit)
    ON_MESSAGE(WM_CUT, OnRefusedEdit)
    ON_MESSAGE(WM_CLEAR, OnRefusedEdit)
END_MESSAGE_MAP()

BOOL CMacAddressEdit::IsColonPosition(int position) {
    for (int colon : kColonPositions)
        if (position == colon) return TRUE;
    return FALSE;
}

CString CMacAddressEdit::FormatMacText(const CString& text) {
    if (text.IsEmpty()) return kAllZeros;
    // Only the form without colons turns empty; the zeros with colons have a colon and pass
    // unchanged below, so a field whose digits were all deleted stays filled.
    if (text == kTwelveZeros) return CString();
    if (text.Find(':') >= 0) return text;
    CString result = text;
    // The positions are those of the finished text, so they must be taken in ascending order:
    // "001122334455" becomes "00:1122334455", then "00:11:22334455", and at last
    // "00:11:22:33:44:55".
    for (int colon : kColonPositions) result.Insert(colon < result.GetLength() ? colon : result.GetLength(), ':');
    return result;
}

void CMacAddressEdit::SetMacText(LPCTSTR text) { SetWindowText(FormatMacText(text ? text : "")); }

void CMacAddressEdit::ResetMacEntry() {
    LimitText(kMaxLength);
    SetWindowText(kAllZeros);
    SetWindowPos(nullptr, 0, 0, 110, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMacAddressEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    ModifyStyle(0, ES_UPPERCASE);
}

void CMacAddressEdit::ResetIfEmpty() {
    if (GetWindowTextLength() == 0) ResetMacEntry();
}

void CMacAddressEdit::SetTextAndCaret(const CString& text, int caret) {
    SetMacText(text);
    SetSel(caret, caret);
    SendMessage(EM_SCROLLCARET);
}

CString CMacAddressEdit::ZeroRange(CString text, int start, int end) {
    for (int i = start; i < end && i < text.GetLength(); ++i)
        if (!IsColonPosition(i)) text.SetAt(i, '0');
    return text;
}

void CMacAddressEdit::OnLButtonDown(UINT, CPoint) {
    ResetIfEmpty();
    // Default passes on the message being handled with its own parameters, which is why the
    // arguments need no names.
    Default();
}

void CMacAddressEdit::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_INSERT && ::GetKeyState(VK_SHIFT) < 0) return;  // Shift+Insert pastes
    if (key != VK_DELETE && key != VK_BACK) {
        Default();
        return;
    }
    // The reset must come before the text and the selection are read, as it replaces both.
    ResetIfEmpty();
    CString text = GetWindowTextString();
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end) {
        SetTextAndCaret(ZeroRange(text, start, end), start);
        return;
    }
    if (key == VK_DELETE) {
        if (start >= text.GetLength()) return;
        // Delete steps right and Backspace left, even over a colon, which ZeroRange leaves alone:
        // Backspace at 3 changes nothing at 2 but moves the caret there.
        SetTextAndCaret(ZeroRange(text, start, start + 1), start + 1);
        return;
    }
    if (start == 0) return;
    SetTextAndCaret(ZeroRange(text, start - 1, start), start - 1);
}

// Overwrites at the caret; a character beyond the end of the text is dropped.
void CMacAddressEdit::OnChar(UINT ch, UINT, UINT) {
    ResetIfEmpty();
    int start = 0, end = 0;
    GetSel(start, end);
    // Backspace also arrives here as a character after its key message and is dropped as no hex
    // digit. The test against 0xFF keeps the cast from cutting a larger code down to a digit.
    if (start > kMaxLength - 1 || ch > 0xFF || !std::isxdigit(static_cast<unsigned char>(ch))) return;
    CString text = GetWindowTextString();
    int replaced = IsColonPosition(start) ? start + 1 : start;
    if (replaced >= text.GetLength()) return;
    text.SetAt(replaced, static_cast<char>(ch));
    int caret = replaced == start ? start + 1 : replaced;
    // Steps over a colon after the digit: typing at 1 writes position 1 and moves the caret from 2
    // to 3.
    if (replaced == start && IsColonPosition(caret)) ++caret;
    SetMacText(text);
    SetSel(caret, caret);
}

// Paste, cut and clear, from the keyboard or the context menu, would leave
// a text of another form: they change nothing.
LRESULT CMacAddressEdit::OnRefusedEdit(WPARAM, LPARAM) { return 0; }
