// An edit field for a MAC address "xx:xx:xx:xx:xx:xx" typed in overwrite
// mode: digits replace digits, deleting writes "0", colons stay; the text is
// always empty or of that form.
#pragma once

#include "afxwin.h"

class CMacAddressEdit : public CEdit {
public:
    static const int kMaxLength = 17;

    // The text as shown: empty becomes all zeros, all zeros empty, and
    // colons are put into a text without any.
    static CString FormatMacText(const CString& text);
    static BOOL IsColonPosition(int position);

    void SetMacText(LPCTSTR text);
    // 17 characters at most, the all-zero address, 110 x 20 pixels.
    void ResetMacEntry();

protected:
    void PreSubclassWindow() override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT OnRefusedEdit(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // The text with every non-colon character of [start, end) set to "0".
    static CString ZeroRange(CString text, int start, int end);
    void ResetIfEmpty();
    void SetTextAndCaret(const CString& text, int caret);
};
