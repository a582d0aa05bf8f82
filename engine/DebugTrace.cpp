/*
 * Formats a trace message, stamps it with the local time and sends it to the engine platform,
 * unless that is silent.
 */
#include "DebugTrace.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "EnginePlatform.h"

namespace {

const int kTraceBufferSize = 512;

CString MakeTraceLine(LPCTSTR text, int hour, int minute, int second) {
    CString line(text ? text : "");
    int breaks = 0;
    while (breaks < line.GetLength() && (line[breaks] == '\r' || line[breaks] == '\n')) ++breaks;
    CString time;
    time.Format("%d:%d:%d ", hour, minute, second);
    // Leading line breaks stay in front: "\r\nopen" at 09:05:07 becomes "\r\n9:5:7 open", without
    // padding zeros.
    line.Insert(breaks, time);
    return line;
}

}  // namespace

void DebugTrace(LPCTSTR format, ...) {
    // Nobody would read the line.
    if (!format || IsEnginePlatformSilent()) return;
    char buffer[kTraceBufferSize] = {0};
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    buffer[sizeof buffer - 1] = '\0';  // cut, whatever the library did

    std::time_t now = std::time(nullptr);
    std::tm local = {};
    // localtime may return null; the zeroed copy then gives 0:0:0.
    if (const std::tm* converted = std::localtime(&now)) local = *converted;
    GetEnginePlatform().SendTrace(MakeTraceLine(buffer, local.tm_hour, local.tm_min, local.tm_sec));
}
