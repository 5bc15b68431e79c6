#pragma once
// Stands in for the browser opener while it lives: records each argument list instead of
// starting a program, and answers with `result`.
#include "platform/system/UrlOpener.h"

#include <string>
#include <vector>

namespace atlas::test {

class UrlOpenerRecorder {
  public:
    explicit UrlOpenerRecorder(bool result = true);
    ~UrlOpenerRecorder();
    UrlOpenerRecorder(const UrlOpenerRecorder&) = delete;
    UrlOpenerRecorder& operator=(const UrlOpenerRecorder&) = delete;

    const std::vector<std::vector<std::string>>& calls() const { return calls_; }

  private:
    std::vector<std::vector<std::string>> calls_;
};

} // namespace atlas::test
