// The IP address control's exchange: read and written through its four fields
// (the control's window text is not its address).
#pragma once

#include "afxwin.h"

// Registers the control's window class; dialogs holding one call it before
// they are created.
void InitAddressControls();
// The control's address as a dotted text, "0.0.0.0" when blank.
CString AddressControlText(HWND control);
// Fills the four fields from a dotted text; any other text blanks them.
void SetAddressControlText(HWND control, const CString& text);
// Whether none of the four fields holds a number.
bool IsAddressControlBlank(HWND control);
// Focuses the control's first field.
void FocusAddressControl(HWND control);
// The exchange of an address text with its control: a blank control gives an
// empty text, not "0.0.0.0".
void DDX_AddressText(CDataExchange* pDX, int id, CString& value);
