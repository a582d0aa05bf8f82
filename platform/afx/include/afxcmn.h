// Common controls of the framework layer.
#pragma once

#include <commctrl.h>

#include "afxwin.h"

class CAnimateCtrl : public CWnd {
public:
    BOOL Open(LPCTSTR fileName) { return static_cast<BOOL>(SendMessage(ACM_OPENA, 0, reinterpret_cast<LPARAM>(fileName))); }
    BOOL Play(UINT from, UINT to, UINT repeat) { return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(from, to))); }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    BOOL Close() { return static_cast<BOOL>(SendMessage(ACM_OPENA)); }
};

class CStatusBarCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetParts(int count, const int* rightEdges) { return static_cast<BOOL>(SendMessage(SB_SETPARTS, count, reinterpret_cast<LPARAM>(rightEdges))); }
    BOOL SetText(LPCTSTR text, int part, int type) { return static_cast<BOOL>(SendMessage(SB_SETTEXTA, part | type, reinterpret_cast<LPARAM>(text))); }
    CString GetText(int part) const;
    void SetMinHeight(int height) { SendMessage(SB_SETMINHEIGHT, height); }
};
