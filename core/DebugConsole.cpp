/*
 * Keeps console messages and their level names in two lists matched by index, and draws them
 * through a replaceable drawer. Adding a message appends to both lists and, while the console is
 * visible, trims both from the front. Drawing first computes a layout from the message count, then
 * passes its rectangles to the drawer between the begin and end scroll calls.
 */
#include "core/DebugConsole.h"

#include <algorithm>

namespace KES::LOG_lib {

namespace {
NullConsoleDrawer nullDrawer;
ConsoleDrawer* currentDrawer = &nullDrawer;
} // namespace

// Only the pointer is kept, with no ownership taken, so a drawer must outlive its time as the
// current one.
ConsoleDrawer* SetConsoleDrawer(ConsoleDrawer* drawer) {
    ConsoleDrawer* previous = currentDrawer;
    currentDrawer = drawer ? drawer : &nullDrawer;
    return previous;
}

ConsoleDrawer& CurrentConsoleDrawer() {
    return *currentDrawer;
}

DebugConsole::DebugConsole() {
    AddMessage("Initializing Console 1");
    AddMessage("Initializing Console 2");
    AddMessage("Initializing Console 3");
}

void DebugConsole::AddMessage(const std::string& message) {
    AddMessage(message, "normal");
}

void DebugConsole::AddMessage(const std::string& message, const std::string& color) {
    messages.push_back(message);
    colors.push_back(color);
    // A hidden console keeps everything until it is shown and pruned.
    if (visible) {
        Prune();
    }
}

// A negative maxMessages counts as 0 and empties the lists. With 32 entries and a limit of 30, the
// two oldest go. Each list is measured by itself, since both are public and may differ in length.
void DebugConsole::Prune() {
    const std::size_t keep = static_cast<std::size_t>(std::max(maxMessages, 0));
    if (messages.size() > keep) {
        const auto drop = static_cast<std::ptrdiff_t>(messages.size() - keep);
        messages.erase(messages.begin(), messages.begin() + drop);
    }
    if (colors.size() > keep) {
        const auto drop = static_cast<std::ptrdiff_t>(colors.size() - keep);
        colors.erase(colors.begin(), colors.begin() + drop);
    }
}

void DebugConsole::Clear() {
    messages.clear();
    colors.clear();
}

ConsoleLayout DebugConsole::Layout(const ConsoleRect& Area) const {
    const float step = lineSpacing + kLineHeight;
    ConsoleLayout layout;
    layout.content = {0, 0, Area.width - 20, step * static_cast<float>(messages.size())};
    layout.lines.reserve(messages.size());
    // Testing before the decrement lets the unsigned index reach 0 without wrapping. Three
    // messages with the default spacing give y = 60.04, 30.02 and 0 in content 90.06 high.
    for (std::size_t i = messages.size(); i-- > 0;) {
        layout.lines.push_back({i, {0, step * static_cast<float>(i), layout.content.width, kLineHeight}});
    }
    return layout;
}

void DebugConsole::CreateConsole(const ConsoleRect& Area) {
    CreateConsole(Area, CurrentConsoleDrawer());
}

void DebugConsole::CreateConsole(const ConsoleRect& Area, ConsoleDrawer& drawer) {
    const ConsoleLayout layout = Layout(Area);
    viewRect = layout.content;
    ExtRect = Area;
    // The returned position is stored so that the next pass starts where this one left the scroll.
    scrollPosition = drawer.BeginScrollView(Area, scrollPosition, viewRect);
    for (const ConsoleLine& line : layout.lines) {
        itemRect = line.rect;
        drawer.Label(itemRect, messages[line.index]);
    }
    drawer.EndScrollView();
}

} // namespace KES::LOG_lib
