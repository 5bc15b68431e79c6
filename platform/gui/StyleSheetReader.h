#pragma once
// Reads the text of a style sheet into styles (the format is described in StyleSheet.h).
#include "platform/gui/StyleSheet.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class StyleSheetReader {
  public:
    StyleSheetReader(StyleSheet& into, std::string sourceName)
        : sheet_(into), source_(std::move(sourceName)) {}

    // A line that cannot be read is logged with its number and skipped.
    void line(std::string_view text, int number);
    // Ends the last style.
    void finish();

  private:
    void beginStyle(std::string name);
    bool assign(const std::string& key, const std::string& value);
    bool assignState(const std::string& key, const std::string& value);
    bool assignLayout(const std::string& key, const std::string& value);
    bool assignFlags(const std::string& key, const std::string& value);
    bool extend(const std::string& parent);
    void fillUnsetStates();
    void warn(const std::string& what);

    StyleSheet& sheet_;
    std::string source_;
    bool open_ = false;
    GuiStyle current_;
    std::set<std::string> explicitKeys_;
    std::map<std::string, std::set<std::string>> explicitOf_;
    int line_ = 0;
};

} // namespace platform
