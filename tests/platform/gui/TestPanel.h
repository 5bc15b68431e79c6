#pragma once
// The GUI pass the tests share: a title outside windows, window 101 with a text field, a
// slider, a toggle and buttons (its top strip drags it), window 102 with a scroll view of 200
// rows, window 103 overlapping window 101, and a button drawn in a rotated matrix.
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace atlas::test {

struct TestPanel {
    std::string name = "Atlas";
    float slider = 25.0f;
    bool hd = false;
    int applyClicks = 0;
    int behindClicks = 0;
    int frontClicks = 0;
    int rotatedClicks = 0;
    int lastRowClicked = -1;
    glm::vec2 scroll{0.0f};
    platform::GuiRect controlsWindow{20.0f, 40.0f, 300.0f, 300.0f};
    platform::GuiRect listWindow{340.0f, 40.0f, 280.0f, 300.0f};
    platform::GuiRect frontWindow{200.0f, 250.0f, 200.0f, 120.0f};
    // Ids brought to the front each pass, in this order (the last ends in front).
    std::vector<int> frontOrder{101, 102, 103};
    float rotation = -15.0f;

    static constexpr int kRows = 200;
    static constexpr float kRowHeight = 22.0f;

    void draw();

  private:
    void controls();
    void list();
    void front();
};

} // namespace atlas::test
