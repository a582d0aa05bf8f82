#include <windows.h>

#include "TextFunctions.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

CString FolderOfPath(const CString& path) {
    int cut = path.ReverseFind('\\');
    if (cut < 0) cut = path.ReverseFind(':');
    return cut < 0 ? path : path.Left(cut);
}

CString& AssignString(const char* text, CString& target) {
    target = text ? text : "";
    return target;
}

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
