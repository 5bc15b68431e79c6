#pragma once
// The GUI shell with the dialogs' components, and helpers that find a recorded control and
// click it where it was drawn.
#include "GuiShellFrames.h"

#include "core/GUI_TRANSEDITOR.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "dialogs/GUI_PERSONAL.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_LOGIN.h"
#include "platform/gui/GuiRecord.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace atlas::test {

class DialogFrames : public GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        // A settings store of this test's own, in its own data folder.
        platform::SettingsStore::resetInstance();
        extraComponents = [](platform::SceneObject& o) {
            o.addComponent<GUI_TRANSEDITOR>();
            o.addComponent<GUI_AJUSTES>();
            o.addComponent<GUI_PERSONAL>();
            o.addComponent<GUI_LOGIN>();
        };
    }
    void TearDown() override {
        GuiShellFrames::TearDown();
        platform::SettingsStore::resetInstance();
    }
    void Start(int width = 1280, int height = 720) {
        Build(width, height);
        height_ = height;
        auto& gui = controller->sceneObject();
        bar = gui.getComponent<GUI_BAR>().get();
        panels = gui.getComponent<GUI_EXTENSION>().get();
        modal = gui.getComponent<GUI_MODALWINDOW>().get();
        settings = gui.getComponent<GUI_AJUSTES>().get();
        personal = gui.getComponent<GUI_PERSONAL>().get();
        notices = gui.getComponent<GUI_ADDS>().get();
        panels->Generate_InterfaceWindows();
        // The built-in GUI texts, so that rows can be found by their captions.
        std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/data/gui/TransPack.xml");
        std::stringstream pack;
        pack << in.rdbuf();
        GUI_CONTROLLER::DeserializeTRANSPACK(pack.str());
    }
    // A caption's record whose text starts with `prefix`.
    const platform::GuiRecord* Starting(const std::string& prefix) {
        return Find([&](const platform::GuiRecord& r) {
            return r.kind == platform::GuiControlKind::Button && r.caption.rfind(prefix, 0) == 0;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    const platform::GuiRecord* Find(const std::function<bool(const platform::GuiRecord&)>& pred) {
        for (const auto& r : LastPass().controls)
            if (pred(r)) return &r;
        return nullptr;
    }
    const platform::GuiRecord* Button(const std::string& caption) {
        return Find([&](const platform::GuiRecord& r) {
            return r.kind == platform::GuiControlKind::Button && r.caption == caption;
        });
    }
    // Clicks the middle of a recorded control (copied: the next pass replaces the record).
    void Click(const platform::GuiRecord* at, const std::string& before = "") {
        ASSERT_NE(at, nullptr);
        const auto r = at->screen;
        const int x = static_cast<int>(r.x + r.width / 2);
        const int y = height_ - static_cast<int>(r.y + r.height / 2);
        const std::string p = std::to_string(x) + " " + std::to_string(y);
        Play(before + "move " + p + "\nwait 3\nclick " + p + "\n", {}, 3);
    }
    void Click(const std::string& caption) { Click(Button(caption)); }

    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
    GUI_MODALWINDOW* modal = nullptr;
    GUI_AJUSTES* settings = nullptr;
    GUI_PERSONAL* personal = nullptr;
    GUI_ADDS* notices = nullptr;

  private:
    TempDataFolder dataFolder_;
    int height_ = 720;
};

} // namespace atlas::test
