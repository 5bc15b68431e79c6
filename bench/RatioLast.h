#pragma once
// The headline ratios of a benchmark program, printed once every benchmark has run, so that
// they are the program's last lines whatever order the counters come out in.
#include <cstdio>
#include <map>
#include <string>

namespace bench {

class RatioLast {
  public:
    static void note(const std::string& name, double ratio) { all().ratios_[name] = ratio; }

    ~RatioLast() {
        for (const auto& [name, ratio] : ratios_)
            std::printf("ratio %s: %.3f\n", name.c_str(), ratio);
        std::fflush(stdout);
    }

  private:
    static RatioLast& all() {
        static RatioLast kept;
        return kept;
    }
    std::map<std::string, double> ratios_;
};

} // namespace bench
