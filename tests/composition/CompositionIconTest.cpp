/*
 * Checks that CheckComp_ICON gives a table composition the picture registered as gui_table and
 * leaves another composition's own preview alone, and that the picture outlives the GuiContext it
 * came from.
 */
#include "composition/AtlasEnvironment.h"
#include "composition/COMPS_Script.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/GuiContext.h"

#include <gtest/gtest.h>

#include <memory>

// A table composition shows the GUI's table picture, and keeps it after the GUI is gone.
TEST(CompositionIcon, ATableTakesTheTablePictureAndOthersKeepTheirs) {
    auto gui = std::make_unique<platform::GuiContext>();
    auto table = std::make_unique<platform::Texture>(4, 4);
    // The next line moves the ownership into the icon set, so the bare address is kept to compare
    // identity later.
    const platform::Texture* picture = table.get();
    gui->icons().add("gui_table", std::move(table));

    KES::ENVIRONMENT_lib::ATLAS_Environment tableComp, plainComp;
    tableComp.IsTable = true;
    auto own = std::make_shared<platform::Texture>(2, 2);
    plainComp.preview_IMG = own;
    COMPS_Script::CheckComp_ICON(tableComp);
    COMPS_Script::CheckComp_ICON(plainComp);
    EXPECT_EQ(tableComp.preview_IMG.get(), picture);
    EXPECT_EQ(plainComp.preview_IMG, own);

    gui.reset();
    ASSERT_TRUE(tableComp.preview_IMG);
    EXPECT_EQ(tableComp.preview_IMG->width(), 4);
}
