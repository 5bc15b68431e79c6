// Every style and picture the GUI shell names is in the shipped style sheet and icon manifest.
#include "gui/GUIGAL.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FileBrowser.h"
#include "gui/GUI_STYLES.h"
#include "platform/gui/IconSet.h"
#include "platform/gui/StyleSheet.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {

class GuiLook : public atlas::test::FreshGlobals {};

TEST_F(GuiLook, EveryNamedStyleIsInTheStyleSheet) {
    const auto sheet = platform::StyleSheet::load(std::string(ATLAS_SOURCE_DIR) + "/data/gui/styles.txt");
    auto names = GUI_STYLES::Names();
    names.push_back(GUI_CONTROLLER().FrustumFrame);
    EXPECT_EQ(names.size(), 93u);
    for (const auto& name : names)
        EXPECT_NE(sheet.find(name), nullptr) << name;
}

TEST_F(GuiLook, EveryIconAndAuthoredPictureIsInTheManifest) {
    const auto icons = platform::IconSet::load(std::string(ATLAS_SOURCE_DIR) + "/data/gui/icons.txt");
    auto names = KES::GUI_lib::GUIGAL::Names();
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
    EXPECT_EQ(controller.TimeIcon.size(), 8u);
    EXPECT_EQ(controller.DownloaderIcon.size(), 8u);
    for (const auto& name : names)
        EXPECT_NE(icons.find(name), nullptr) << name;
}

} // namespace
