// The template engine's host services on the Windows side: the multi-plant
// flag and report channel of the application object, and the trace window.
#pragma once

#include <windows.h>

#include "EnginePlatform.h"

#define TRACE_COPYDATA 0x6E697774

class CEnginePlatformAdapter : public IEnginePlatform {
public:
    bool IsMultiPlantMode() override;
    void ReportToHost(const CString& text) override;
    // WM_COPYDATA to a trace viewer window of this process, when one exists.
    void SendTrace(const CString& text) override;
    // Through the process's ANSI code page.
    CString AnsiToUtf8(const CString& text) override;
};

// The adapter the module installs while it is loaded.
CEnginePlatformAdapter& ModuleEnginePlatform();

// The trace viewer window of this process: of class "TraceWin TRACE Window",
// else of class "MfxTraceWindow"; null without one.
HWND FindTraceWindow();
