#pragma once
// An in-memory list of the newest messages with their level names, drawn as a scrolling list
// of lines. A diagnostics facility: the system's own log lines go to the platform log.
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace KES::LOG_lib {

struct ConsoleRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What the console needs from the immediate-mode GUI; the GUI layer provides the real one.
class ConsoleDrawer {
  public:
    virtual ~ConsoleDrawer() = default;
    // Opens a scroll view over `area` showing `content` at `scrollPosition`; returns the new position.
    virtual glm::vec2 BeginScrollView(const ConsoleRect& area, glm::vec2 scrollPosition,
                                      const ConsoleRect& content) = 0;
    // A label in the default label style.
    virtual void Label(const ConsoleRect& rect, const std::string& text) = 0;
    virtual void EndScrollView() = 0;
};

// Draws nothing and keeps the scroll position.
class NullConsoleDrawer : public ConsoleDrawer {
  public:
    glm::vec2 BeginScrollView(const ConsoleRect&, glm::vec2 scrollPosition, const ConsoleRect&) override {
        return scrollPosition;
    }
    void Label(const ConsoleRect&, const std::string&) override {}
    void EndScrollView() override {}
};

// The drawer CreateConsole(Area) uses; nullptr restores the null drawer. Returns the previous one.
ConsoleDrawer* SetConsoleDrawer(ConsoleDrawer* drawer);
ConsoleDrawer& CurrentConsoleDrawer();

struct ConsoleLine {
    std::size_t index = 0; // entry index, 0 = oldest
    ConsoleRect rect;
};

struct ConsoleLayout {
    ConsoleRect content;
    // In drawing order: newest first; the oldest lies at the top (y = 0).
    std::vector<ConsoleLine> lines;
};

class DebugConsole {
  public:
    DebugConsole();

    int maxMessages = 30;
    float lineSpacing = 0.02f;
    std::vector<std::string> messages;
    // Level names parallel to `messages`: "normal", "warning", "error" or any other text.
    std::vector<std::string> colors;
    bool visible = true;
    ConsoleRect viewRect;
    ConsoleRect ExtRect;
    ConsoleRect itemRect;
    glm::vec2 scrollPosition{0.0f};

    static constexpr float kLineHeight = 30;

    void AddMessage(const std::string& message);
    void AddMessage(const std::string& message, const std::string& color);
    void Log(const std::string& message) { AddMessage(message); }
    void Log(const std::string& message, const std::string& color) { AddMessage(message, color); }
    // Keeps only the newest maxMessages entries.
    void Prune();
    void Clear();
    void ClearMessages() { Clear(); }

    // The content rectangle and the line rectangles for drawing inside `Area`.
    ConsoleLayout Layout(const ConsoleRect& Area) const;
    // Draws through the current drawer (GUI pass only).
    void CreateConsole(const ConsoleRect& Area);
    void CreateConsole(const ConsoleRect& Area, ConsoleDrawer& drawer);
};

} // namespace KES::LOG_lib
