#pragma once
// Ten spheres in play in a 3D-viewer scene in dissection at 1920 x 1080, with the real player,
// environment editor, window manager, flash, pointer and GUI controller components on "GUI" and
// the orbit camera; frames run with a recording GUI context, optionally under an input script.
#include "support/system/FreshGlobals.h"
#include "support/system/PickScene.h"

#include "annotation/GUI_ENVIRONMENT.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/GuiContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUI_CURSOR;

namespace atlas::test {

class TimelineScene : public FreshGlobals {
  protected:
    static constexpr int kWidth = 1920, kHeight = 1080;
    void SetUp() override;
    void TearDown() override;

    static KES::GV_packs::TIMELINE& T() { return KES::GV::get().STAGEs.main.TIMELINE; }
    static KES::GV_packs::CAMARA& Cam() { return KES::GV::get().STAGEs.main.CAMARA; }
    static KES::GV_packs::ObjDatArray& InPlay() { return KES::GV::get().STAGEs.main.GOs.InPlay; }
    // n keys in use with these pauses (1 s when not given); camera at rest on each.
    void MakeKeys(int n, std::vector<float> pauses = {});
    // A fixed visibility event for sphere s at key k.
    void Fix(int s, int k, bool val);
    // Runs frames; the script (text) is played first when given.
    void Frames(int n, const std::string& script = {});
    void OpenEditor();
    const platform::GuiPassRecord& LastPass() const;
    // The last pass's button with that caption, or nullptr.
    const platform::GuiRecord* Button(const std::string& caption) const;
    int Count(const std::string& text) const;

    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<PickScene> pick;
    std::vector<std::shared_ptr<KES::ObjDat>> spheres;
    GUI_TIMELINE* player = nullptr;
    GUI_ENVIRONMENT* editor = nullptr;
    GUI_FLASH* flash = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
    GUI_CURSOR* cursor = nullptr;
    MouseOrbit* orbit = nullptr;

  private:
    std::unique_ptr<platform::GuiContext> gui_;
};

} // namespace atlas::test
