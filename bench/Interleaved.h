// Runs two sides of a comparison in turns, A B A B ..., so that a change in the machine's load hits both
// alike, and sums each side up by the median of its runs. Aggregate rows (--benchmark_repetitions) are
// shown but never taken as a run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Figures {
    std::vector<double> wall, cpu;  // per iteration, in the benchmark's time unit
    double median(std::vector<double> v) const {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double medianWall() const { return median(wall); }
    double medianCpu() const { return median(cpu); }
    double minWall() const { return wall.empty() ? 0 : *std::min_element(wall.begin(), wall.end()); }
    double maxWall() const { return wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end()); }
};

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Figures& f = figures[run.run_name.function_name];
            f.wall.push_back(run.GetAdjustedRealTime());
            f.cpu.push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Figures* find(const std::string& name) const {
        auto it = figures.find(name);
        return it == figures.end() || it->second.wall.empty() ? nullptr : &it->second;
    }
    std::map<std::string, Figures> figures;
};

// Registers `turns` runs of each side, alternating.
inline void registerInTurns(int turns,
                            const std::vector<std::pair<std::string, void (*)(benchmark::State&)>>& sides,
                            const std::function<void(benchmark::internal::Benchmark*)>& configure) {
    for (int turn = 0; turn < turns; ++turn)
        for (const auto& [name, function] : sides)
            configure(benchmark::RegisterBenchmark(name.c_str(), function));
}

}  // namespace bench
