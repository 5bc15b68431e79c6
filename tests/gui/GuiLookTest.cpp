// Every style and picture the GUI shell names is in the shipped style sheet and icon manifest.
#include "gui/GUIGAL.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FileBrowser.h"
#include "gui/GUI_STYLES.h"
#include "platform/gui/IconSet.h"
#include "platform/gui/StyleSheet.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The text of a source file without its comments (string literals kept).
std::string WithoutComments(const std::string& text) {
    // Copies the text through in one pass. Quotes are tested before comment marks, so a literal
    // such as "a//b" is copied whole and its slashes do not start a comment.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            for (std::size_t j = i + 1; j < end && end != std::string::npos; ++j)
                if (text[j] == '\\') ++j;
            out += text.substr(i, (end == std::string::npos ? text.size() : end + 1) - i);
            // Stops on the closing quote, and the loop's own step moves past it; otherwise that
            // quote would open a new literal.
            i = end == std::string::npos ? text.size() : end;
        } else if (text.compare(i, 2, "//") == 0) {
            // Steps back by one so that the loop's increment lands on the line break, which is
            // kept. The macro scan further down depends on line ends to find where a definition
            // stops.
            i = std::min(text.find('\n', i), text.size()) - 1;
        } else if (text.compare(i, 2, "/*") == 0) {
            // Lands on the closing slash, which the loop's increment then skips.
            i = std::min(text.find("*/", i) + 1, text.size());
        } else {
            out += text[i];
        }
    }
    return out;
}

// The string literals in `text`.
std::vector<std::string> Literals(const std::string& text) {
    // Pairs the quotes from left to right: `"a", "b"` gives a and b. An opening quote without a
    // partner ends the search.
    std::vector<std::string> found;
    for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        found.push_back(text.substr(at + 1, end - at - 1));
        // Continues behind the closing quote; starting from the opening one would return the text
        // between two literals as a name.
        at = end;
    }
    return found;
}

// Every picture a system source names: the initial names of the `GuiIconRef` fields, the
// literals given to `Gui::icon`, and the icon lists of the X macros; each with a file naming it.
std::map<std::string, std::string> IconNamesInTheSources() {
    std::map<std::string, std::string> names;
    const std::filesystem::path root = ATLAS_SOURCE_DIR;
    for (const char* folder : {"annotation", "app", "browser", "composition", "core", "dialogs", "gui",
                               "interaction", "net", "render"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            // Other files in these folders, such as data or build scripts, are not searched.
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream buffer;
            buffer << in.rdbuf();
            const std::string text = WithoutComments(buffer.str());
            const std::string file = entry.path().lexically_relative(root).string();
            const auto add = [&](const std::string& name) {
                // emplace leaves an existing entry alone, so a picture named in several files is
                // reported with the first one the walk met. Empty names mean no picture and are
                // not looked up.
                if (!name.empty()) names.emplace(name, file);
            };
            for (auto at = text.find("GuiIconRef"); at != std::string::npos;
                 at = text.find("GuiIconRef", at + 1)) {
                // The declaration is cut at the first `;` or `(`. Thus `GuiIconRef a{"x"},
                // b{"y"};` gives x and y, while a function that returns the type adds nothing from
                // its parameters or body.
                const std::string decl = text.substr(at, text.find_first_of(";(", at) - at);
                for (auto brace = decl.find("{\""); brace != std::string::npos;
                     brace = decl.find("{\"", brace + 1))
                    add(decl.substr(brace + 2, decl.find('"', brace + 2) - brace - 2));
            }
            for (auto at = text.find("icon("); at != std::string::npos; at = text.find("icon(", at + 1)) {
                // Skips longer identifiers that merely end in these letters, such as `draw_icon(`.
                // In `Gui::icon(` the character before is a colon, so the call is accepted.
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
                    continue;
                std::size_t end = at + 5;
                // Counts parentheses so that nested calls in the arguments do not end the scan
                // early. `end` finishes one past the matching parenthesis: for `icon("a")` at 0 it
                // is 9, and the argument text is 9 - 6 = 3 characters from position 5, quotes
                // included.
                for (int depth = 1; end < text.size() && depth > 0; ++end)
                    depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
                // Each literal among the arguments counts as a picture name, which also covers a
                // choice between two names in one call.
                for (const auto& name : Literals(text.substr(at + 5, end - at - 6)))
                    add(name);
            }
            for (auto at = text.find("ICON_NAMES(X)"); at != std::string::npos;
                 at = text.find("ICON_NAMES(X)", at + 1)) {
                // Accepts only the definition of a list, not its uses: the nearest `#define`
                // before the match may be at most 40 characters away. A macro name with a longer
                // prefix would be passed over.
                if (text.rfind("#define", at) + 40 < at) continue;
                std::size_t end = at;
                // Moves from line end to line end while the line closes with a backslash, so `end`
                // stops at the end of the last continued line.
                while ((end = text.find('\n', end + 1)) != std::string::npos && text[end - 1] == '\\') {
                }
                // 13 is the length of `ICON_NAMES(X)`; starting behind it keeps the macro's own
                // parameter from being read as an entry.
                const std::string list = text.substr(at + 13, end - at - 13);
                for (auto x = list.find("X("); x != std::string::npos; x = list.find("X(", x + 1))
                    add(list.substr(x + 2, list.find(')', x) - x - 2));
            }
        }
    return names;
}

class GuiLook : public atlas::test::FreshGlobals {};

TEST_F(GuiLook, EveryNamedStyleIsInTheStyleSheet) {
    const auto sheet = platform::StyleSheet::load(std::string(ATLAS_SOURCE_DIR) + "/data/gui/styles.txt");
    auto names = GUI_STYLES::Names();
    // The frame style is a field of the controller and not part of the style list, so it is added
    // by hand. With it the total must be 93; adding or removing a style means changing that number
    // too.
    names.push_back(GUI_CONTROLLER().FrustumFrame);
    EXPECT_EQ(names.size(), 93u);
    for (const auto& name : names)
        EXPECT_NE(sheet.find(name), nullptr) << name;
}

TEST_F(GuiLook, EveryIconAndAuthoredPictureIsInTheManifest) {
    const auto icons = platform::IconSet::load(std::string(ATLAS_SOURCE_DIR) + "/data/gui/icons.txt");
    auto names = KES::GUI_lib::GUIGAL::Names();
    // Default-built and never started, so the names read below are the fields' initial values.
    GUI_CONTROLLER controller;
    for (const auto* list :
         {&controller.TimeIcon, &controller.DownloaderIcon, &controller.GUI_FOLDERthumbs.pimg})
        for (const auto& ref : *list)
            names.push_back(ref.name);
    for (const auto* ref : {&controller.DownloaderWaiting, &controller.ConnectionLostIcon,
                            &controller.ConnectionLostImage, &controller.INTERFAZLITE_TX})
        names.push_back(ref->name);
    GUI_FileBrowser picker;
    for (const auto* ref : {&picker.file, &picker.image, &picker.folder, &picker.back, &picker.drive})
        names.push_back(ref->name);
    // The loop below only checks names that are present, so a shortened animation would go
    // unnoticed without these two counts.
    EXPECT_EQ(controller.TimeIcon.size(), 8u);
    EXPECT_EQ(controller.DownloaderIcon.size(), 8u);
    for (const auto& name : names)
        EXPECT_NE(icons.find(name), nullptr) << name;
}

TEST_F(GuiLook, EveryIconNamedInTheSourcesIsInTheManifest) {
    const auto icons = platform::IconSet::load(std::string(ATLAS_SOURCE_DIR) + "/data/gui/icons.txt");
    const auto names = IconNamesInTheSources();
    // The walk sees the three ways a picture is named.
    for (const char* seen : {"Quality2", "gui_OK", "TX_Camara_ATR"})
        EXPECT_TRUE(names.count(seen)) << seen;
    // An empty map would pass this loop, which is why the three known names are looked for first.
    // The file is printed with a missing name to show where it is used.
    for (const auto& [name, file] : names)
        EXPECT_NE(icons.find(name), nullptr) << name << " (" << file << ")";
}

} // namespace
