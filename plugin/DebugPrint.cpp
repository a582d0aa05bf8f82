// DebugPrint of TextFunctions.h: the one text helper that needs Windows.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "TextFunctions.h"

void DebugPrint(const char* format, ...) {
    if (!format) return;
    std::vector<char> buffer(kDebugPrintBufferSize);
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    buffer.back() = '\0';
    ::OutputDebugStringA(buffer.data());
}
