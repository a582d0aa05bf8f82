// The template engine's diagnostic trace. It changes nothing.
#pragma once

#include "afxstr.h"

// Formats like printf (at most 511 characters; a longer text is cut), puts
// the local time "h:m:s " after any leading line breaks and hands the line
// to the platform's trace window.
void DebugTrace(LPCTSTR format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

