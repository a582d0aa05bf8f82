// The window timers that the framework's window objects set while a log
// lives: which window, which timer, which period. No system timer runs
// meanwhile; the test sends WM_TIMER itself.
#pragma once

#include <utility>
#include <vector>

#include "afxwin.h"

namespace testing_support {

// A timer as (id, period in milliseconds).
using TimerSet = std::pair<UINT_PTR, UINT>;

class TimerLog {
public:
    TimerLog() {
        AfxSetTimerSeam([this](HWND window, UINT_PTR id, UINT elapse) {
            m_sets.push_back({window, {id, elapse}});
            return id;
        });
    }
    ~TimerLog() { AfxSetTimerSeam(nullptr); }
    TimerLog(const TimerLog&) = delete;
    TimerLog& operator=(const TimerLog&) = delete;

    // The timers the window set, oldest first.
    std::vector<TimerSet> Of(const CWnd* window) const {
        std::vector<TimerSet> sets;
        for (const auto& set : m_sets)
            if (window && set.first == window->m_hWnd) sets.push_back(set.second);
        return sets;
    }
    void Clear() { m_sets.clear(); }

private:
    std::vector<std::pair<HWND, TimerSet>> m_sets;
};

}  // namespace testing_support
