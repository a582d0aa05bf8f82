// Timing of the benchmark: interleaved floor/module pairs, their medians and
// spread, and the table they are printed in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Milliseconds since an arbitrary start, from the performance counter.
double NowMs();

// Milliseconds that one call of the work takes.
double TimeMs(const std::function<void()>& work);

struct Spread {
    double median = 0;
    double low = 0;   // first quartile
    double high = 0;  // third quartile
};
Spread SpreadOf(std::vector<double> samples);

// One case: the floor's and the module's samples, taken in pairs.
struct CaseResult {
    std::string name;
    std::vector<double> floorMs;
    std::vector<double> moduleMs;
    std::string note;  // a failure, or what the case measured besides
};

// Runs `runs` pairs, floor then module, each pair after its preparation
// (untimed); a step that returns a negative time failed and ends the case.
typedef std::function<double()> TimedStep;
CaseResult RunPairs(const std::string& name, int runs, const TimedStep& floor, const TimedStep& module);

// The table, one line per case: floor and module as "median [q1-q3]" in
// milliseconds, and the ratio of the medians.
std::string FormatTable(const std::vector<CaseResult>& results);

}  // namespace bench
