// Runs the sides of a comparison in turns, A B A B ..., so that a change in the machine's load hits them
// alike, and sums each side up by the median of its runs. Aggregate rows (--benchmark_repetitions) are
// shown but never taken as a run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Figures {
    std::vector<double> wall, cpu;  // per iteration, in the benchmark's time unit; cpu is the main thread's
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double medianWall() const { return median(wall); }
    double medianCpu() const { return median(cpu); }
    double minWall() const { return *std::min_element(wall.begin(), wall.end()); }
    double maxWall() const { return *std::max_element(wall.begin(), wall.end()); }
    double minCpu() const { return *std::min_element(cpu.begin(), cpu.end()); }
    double maxCpu() const { return *std::max_element(cpu.begin(), cpu.end()); }
};

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Figures& f = figures_[run.run_name.function_name];
            f.wall.push_back(run.GetAdjustedRealTime());
            f.cpu.push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Null when the side did not run (filtered out, or it failed).
    const Figures* find(const std::string& name) const {
        auto it = figures_.find(name);
        return it == figures_.end() || it->second.wall.empty() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Figures> figures_;
};

// The median over turns of a's run divided by b's run of the same turn: two runs taken one after the
// other saw the same machine, where the medians of each side may come from calmer and busier moments.
inline double pairedRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0) ratios.push_back(a[i] / b[i]);
    return Figures::median(ratios);
}

using Side = std::pair<std::string, std::function<void(benchmark::State&)>>;

// Registers `turns` runs of each side, alternating.
inline void registerInTurns(int turns, const std::vector<Side>& sides,
                            const std::function<void(benchmark::internal::Benchmark*)>& configure) {
    for (int turn = 0; turn < turns; ++turn)
        for (const auto& [name, function] : sides)
            configure(benchmark::RegisterBenchmark(name.c_str(),
                                                   [function](benchmark::State& state) { function(state); }));
}

// Takes `--NAME=N` out of the command line (N at least 1; `fallback` when absent), leaving the rest for
// Google Benchmark.
inline int takeCount(int& argc, char** argv, const char* name, int fallback) {
    const std::string prefix = std::string("--") + name + "=";
    int count = fallback, kept = 0;
    for (int i = 0; i < argc; ++i) {
        int n = 0;
        if (std::string(argv[i]).starts_with(prefix) && std::sscanf(argv[i] + prefix.size(), "%d", &n) == 1) {
            count = std::max(1, n);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return count;
}

inline int takeTurns(int& argc, char** argv, int fallback) {
    return takeCount(argc, argv, "turns", fallback);
}

}  // namespace bench
