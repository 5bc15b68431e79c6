#pragma once
// A form for a POST: fields in the order added, sent as a URL-encoded body with the system's
// own escaping (servers compare the exact text).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace KES::ENLACER_lib {

class WWWForm {
  public:
    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // "name=value" pairs joined by "&", each part URL-escaped (UTF-8). Never fails.
    std::vector<uint8_t> Body() const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace KES::ENLACER_lib
