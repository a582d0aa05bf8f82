// The few host services the template engine needs from the Windows side of
// the module. The plug-in installs its implementation at load time; tests
// install a recording fake. Without one, reports go nowhere.
#pragma once

#include "afxstr.h"

struct IEnginePlatform {
    virtual ~IEnginePlatform() {}

    // True while the host runs the module in multi-plant mode (host context
    // of the settings block non-zero).
    virtual bool IsMultiPlantMode() = 0;

    // The host report channel: the host's ReportMessage in multi-plant mode,
    // otherwise WM_COPYDATA (tag 3005) to the parent of the "Halvard2" window.
    virtual void ReportToHost(const CString& text) = 0;

    // The diagnostic trace: WM_COPYDATA to a trace viewer window of this
    // process, when there is one. Without a platform it goes nowhere.
    virtual void SendTrace(const CString& text) { (void)text; }

    // A text of the host's ANSI code page in UTF-8. Without a platform the
    // code page is taken as Latin-1.
    virtual CString AnsiToUtf8(const CString& text);
};

// Installs the platform (NULL restores the silent default); returns the
// previous one.
IEnginePlatform* SetEnginePlatform(IEnginePlatform* platform);
IEnginePlatform& GetEnginePlatform();
// Whether no platform is installed: reports and traces go nowhere.
bool IsEnginePlatformSilent();
