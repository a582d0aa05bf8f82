/*
 * Builds CTime values from the clock or from local calendar fields, and formats them through
 * strftime. The current time comes from the replaceable clock function when one is set, otherwise
 * from std::time.
 */
#include "afxtime.h"

namespace {

std::function<std::time_t()>& ClockSeam() {
    static std::function<std::time_t()> seam;
    return seam;
}

}  // namespace

void AfxSetClockSeam(std::function<std::time_t()> clock) { ClockSeam() = std::move(clock); }

CTime CTime::GetCurrentTime() { return CTime(ClockSeam() ? ClockSeam()() : std::time(nullptr)); }

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts = {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies.
    parts.tm_isdst = -1;
    m_time = std::mktime(&parts);
}

std::tm CTime::Local() const {
    std::tm parts = {};
    if (const std::tm* converted = std::localtime(&m_time)) parts = *converted;
    return parts;
}

CString CTime::Format(const char* format) const {
    std::tm parts = Local();
    char buffer[256];
    // A result that does not fit gives a count of 0, so an empty string.
    size_t n = std::strftime(buffer, sizeof buffer, format ? format : "", &parts);
    return CString(buffer, static_cast<int>(n));
}
