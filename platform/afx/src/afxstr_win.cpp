// The Win32 members of CString.
#include <windows.h>

#include "afxstr.h"
#include "afxwin.h"

// A missing or empty string resource empties the text; a longer one is cut at 1023 characters.
BOOL CString::LoadString(UINT id) {
    char buffer[1024];
    int n = ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
    if (n <= 0) {
        Empty();
        return FALSE;
    }
    Assign(buffer, n);
    return TRUE;
}
