#pragma once
// Our path and its reference measured side by side in one process: each round times a batch of
// ours, then a batch of the reference, and the figure is the median of the per-round ratios, so
// load from other processes on the machine falls on both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

template <class F> double batchSeconds(F& f, int repeats) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Counters: "ours" and "reference" (median seconds per call, per `perCall` unit), "ratio" (median
// of the per-round ratios ours / reference). Each state iteration is one round.
template <class Ours, class Reference>
void compare(benchmark::State& state, Ours ours, Reference reference, int repeats = 1, double perCall = 1.0) {
    std::vector<double> ratios, oursTimes, referenceTimes;
    ours();
    reference();
    for (auto _ : state) {
        // Alternate which goes first, so neither always runs on a cache the other warmed.
        const bool oursFirst = (ratios.size() % 2) == 0;
        double a = 0, b = 0;
        if (oursFirst) {
            a = batchSeconds(ours, repeats);
            b = batchSeconds(reference, repeats);
        } else {
            b = batchSeconds(reference, repeats);
            a = batchSeconds(ours, repeats);
        }
        oursTimes.push_back(a / repeats / perCall);
        referenceTimes.push_back(b / repeats / perCall);
        ratios.push_back(b > 0 ? a / b : 0.0);
    }
    state.counters["ours_us"] = median(oursTimes) * 1e6;
    state.counters["ref_us"] = median(referenceTimes) * 1e6;
    state.counters["ratio"] = median(ratios);
}

// Headline ratios, printed after every benchmark's own report when the program ends, so that a
// program's output ends with them.
class Headlines {
  public:
    static void add(std::string label, double ratio) {
        instance().lines_.emplace_back(std::move(label), ratio);
    }

  private:
    static Headlines& instance() {
        static Headlines headlines;
        return headlines;
    }
    ~Headlines() {
        for (const auto& [label, ratio] : lines_)
            std::printf("%s ratio %.3f\n", label.c_str(), ratio);
        std::fflush(stdout);
    }
    std::vector<std::pair<std::string, double>> lines_;
};

} // namespace bench
