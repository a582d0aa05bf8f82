/*
 * Reads the performance counter and turns timings into a table. RunPairs gathers the times its two
 * steps report, and FormatTable reduces each list to median and quartiles through SpreadOf.
 * Samples are stored only in pairs, so the two lists RunPairs fills have equal length.
 */
#include "Measure.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace bench {

double NowMs() {
    // The frequency is fixed while the system runs, so one query serves all calls.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double TimeMs(const std::function<void()>& work) {
    const double start = NowMs();
    work();
    return NowMs() - start;
}

namespace {

// The value at a fraction of the sorted samples, interpolated.
double At(const std::vector<double>& sorted, double fraction) {
    // Needs at least one sample, as size() - 1 would wrap on an empty list. For 10, 20, 30, 40 and
    // 0.25 the position is 0.75, which gives 10 * 0.25 + 20 * 0.75 = 17.5.
    const double position = fraction * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(position);
    // Held at the last sample, for a fraction of 1 or a single sample.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

std::string Cell(const std::vector<double>& samples) {
    if (samples.empty()) return "-";
    const Spread s = SpreadOf(samples);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f [%.2f-%.2f]", s.median, s.low, s.high);
    return text;
}

std::string Pad(const std::string& text, size_t width) {
    // Longer text is kept whole and pushes the following columns right.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

Spread SpreadOf(std::vector<double> samples) {
    Spread s;
    if (samples.empty()) return s;
    // Sorts the parameter's own copy; the caller's samples keep their run order.
    std::sort(samples.begin(), samples.end());
    s.median = At(samples, 0.5);
    s.low = At(samples, 0.25);
    s.high = At(samples, 0.75);
    return s;
}

CaseResult RunPairs(const std::string& name, int runs, const TimedStep& floor, const TimedStep& module) {
    CaseResult result;
    result.name = name;
    for (int i = 0; i < runs; ++i) {
        const double f = floor();
        const double m = module();
        // A failed pair is dropped whole, while the pairs before it stay in the result.
        if (f < 0 || m < 0) {
            result.note = f < 0 ? "floor failed" : "module failed";
            break;
        }
        result.floorMs.push_back(f);
        result.moduleMs.push_back(m);
    }
    return result;
}

std::string FormatTable(const std::vector<CaseResult>& results) {
    const size_t nameWidth = 44, cellWidth = 28;
    std::string table = Pad("case", nameWidth) + Pad("floor ms median [q1-q3]", cellWidth) +
                        Pad("module ms median [q1-q3]", cellWidth) + "ratio  runs\n";
    for (const CaseResult& r : results) {
        std::string ratio = "-";
        if (!r.floorMs.empty() && !r.moduleMs.empty()) {
            const double f = SpreadOf(r.floorMs).median;
            char text[32];
            // A floor median of zero prints 0.00 instead of dividing by it.
            std::snprintf(text, sizeof text, "%.2f", f > 0 ? SpreadOf(r.moduleMs).median / f : 0.0);
            ratio = text;
        }
        table += Pad(r.name, nameWidth) + Pad(Cell(r.floorMs), cellWidth) + Pad(Cell(r.moduleMs), cellWidth) +
                 Pad(ratio, 7) + std::to_string(r.moduleMs.size());
        if (!r.note.empty()) table += "  (" + r.note + ")";
        table += "\n";
    }
    return table;
}

}  // namespace bench
