#pragma once
// The GUI layer's reference pass that the GUI benchmarks are measured against in the same run:
// a grid of 1,000 buttons and labels over ten windows at 1280 x 720.
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"

#include <string>
#include <vector>

namespace bench {

// The thousand captions of the grid.
inline std::vector<std::string> ReferenceCaptions() {
    std::vector<std::string> text;
    for (int i = 0; i < 1000; ++i)
        text.push_back("Item " + std::to_string(i));
    return text;
}

inline void ReferencePass(platform::GuiContext& gui, const std::vector<std::string>& text) {
    using platform::Gui;
    using platform::GuiRect;
    platform::Input::beginFrame();
    gui.beginPass(1280, 720);
    const int columns = 10;
    const float cell = 25.0f;
    for (int w = 0; w < 10; ++w) {
        const GuiRect rect{static_cast<float>((w % 5) * 256), static_cast<float>((w / 5) * 360), 250, 350};
        Gui::window(200 + w, rect, [&](int) {
            for (int i = 0; i < 100; ++i) {
                const GuiRect r{static_cast<float>(i % columns) * cell,
                                20.0f + static_cast<float>(i / columns) * cell, cell, cell};
                const std::string& caption = text[static_cast<std::size_t>(w * 100 + i)];
                if (i % 2)
                    Gui::button(r, caption);
                else
                    Gui::label(r, caption);
            }
        });
    }
    gui.endPass();
}

} // namespace bench
