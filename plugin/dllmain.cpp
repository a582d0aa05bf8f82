/*
 * Hands the module's load and unload notices on to MFC.
 */
#include <windows.h>

#include "afxwin.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    return AfxDllMain(instance, reason);
}
