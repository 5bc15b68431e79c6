#pragma once
// The pointer scene with a fourth sphere above the middle one (four structures in play) and the
// helpers of the cut and tool-menu tests: a pick on a structure, the central menu opened on it,
// and a GUI probe that draws what a test asks for in the GUI pass.
#include "PointerScene.h"

#include "interaction/HitPoint.h"

#include <functional>
#include <string>
#include <vector>

namespace atlas::test {

struct GuiProbe : platform::Component {
    std::function<void()> onGuiPass;
    void onGui() override {
        if (onGuiPass) onGuiPass();
    }
};

class CutScene : public PointerScene {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The pick through the structure's centre on the screen.
    KES::HITTING_lib::HitPointPtr HitOn(const KES::ObjDat& od);
    glm::vec2 ScreenOf(const glm::vec3& world) const;
    // Opens the central menu on `panel` at the hit (or at the screen centre for an empty hit)
    // and draws it once.
    void OpenMenu(int panel, const KES::HITTING_lib::HitPointPtr& hit);
    void Frames(int n) { PlayText("next", n - 1); }
    std::vector<KES::ObjDat*> All() const { return {left.get(), middle.get(), right.get(), fourth.get()}; }
    // The picture drawn in the central window's last pass, by name; nullptr when not drawn.
    const platform::GuiRecord* Drawn(const std::string& picture,
                                     int window = GUI_BAR::window_number_cent) const;

    std::shared_ptr<KES::ObjDat> fourth; // at (0, 3, 0)
    GuiProbe* guiProbe = nullptr;
};

} // namespace atlas::test
