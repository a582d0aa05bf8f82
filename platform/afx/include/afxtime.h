// CTime and CTimeSpan: seconds since 1970, with one seam for tests: the
// clock that CTime::GetCurrentTime reads (the default is the real clock).
#pragma once

#include <ctime>
#include <functional>

#include "afxstr.h"

// <windows.h> maps GetCurrentTime to GetTickCount.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

// Represents moments and durations as whole seconds. Subtracting two CTime values gives a
// CTimeSpan, negative when the right-hand one is later, and adding a span to a CTime gives a new
// moment. Calendar fields are not stored: the getters call Local again each time and adjust the
// result.
class CTimeSpan {
public:
    CTimeSpan() = default;
    explicit CTimeSpan(long long seconds) : m_span(seconds) {}
    // Days are widened before multiplying, since 30000 days are 2592000000 seconds, too many for a
    // 32-bit long. Example: 1 day, 2:03:04 gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784, which the
    // getters split back into 1, 2, 3 and 4.
    CTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(((static_cast<long long>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}
    long long GetTotalSeconds() const { return m_span; }
    long GetDays() const { return static_cast<long>(m_span / 86400); }
    int GetHours() const { return static_cast<int>(m_span / 3600 % 24); }    // within the day
    int GetMinutes() const { return static_cast<int>(m_span / 60 % 60); }
    int GetSeconds() const { return static_cast<int>(m_span % 60); }

private:
    long long m_span = 0;
};

class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}
    CTime(int year, int month, int day, int hour, int minute, int second);

    static CTime GetCurrentTime();
    std::time_t GetTime() const { return m_time; }
    int GetYear() const { return Local().tm_year + 1900; }
    // The C library counts months from 0, so January is returned as 1.
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }
    // Sunday is 1 and Saturday 7, one above the C library's tm_wday.
    int GetDayOfWeek() const { return Local().tm_wday + 1; }
    CString Format(const char* format) const;

    CTimeSpan operator-(const CTime& other) const { return CTimeSpan(static_cast<long long>(m_time - other.m_time)); }
    CTime operator+(const CTimeSpan& span) const { return CTime(m_time + static_cast<std::time_t>(span.GetTotalSeconds())); }
    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }
    bool operator<(const CTime& other) const { return m_time < other.m_time; }

private:
    std::tm Local() const;
    std::time_t m_time = 0;
};

// Replaces the clock behind CTime::GetCurrentTime; an empty function restores the real one.
void AfxSetClockSeam(std::function<std::time_t()> clock);
