// The image gallery drawn frame by frame against the loopback peer: the grid, deletion in two
// presses, Shift-click, the built-in pictures of the item form, and where a pick goes.
#include "GalleryFrames.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasTexture.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using platform::GuiRect;
using Step = KES::GUI_lib::GUIStep;

class GalleryPanel : public atlas::test::GalleryFrames {
  public:
    // Loads the list with the panel closed and draws only the grid, in an area of that width.
    void GridOf(int uploads, float width) {
        for (int i = 0; i < uploads; ++i)
            Upload("up" + std::to_string(i), static_cast<uint8_t>(40 * i));
        gallery->Solicitar_NuevoPACK();
        ASSERT_TRUE(RunUntil([&] {
            return !gallery->WaitingForGalleryDOWNLOADED &&
                   gallery->gallerytextures.size() == static_cast<std::size_t>(uploads);
        }));
        drawer->draw = [this, width] { gallery->Make_Gallery({10, 70, width + 20, 600}); };
        Frame();
        Frame();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> out;
        for (const auto& t : gallery->gallerytextures)
            out.push_back(t->ID());
        return out;
    }
    GUI_EXTENSION* Windows() { return controller->sceneObject().getComponentPtr<GUI_EXTENSION>(); }
    GUI_BAR* Bar() { return controller->sceneObject().getComponentPtr<GUI_BAR>(); }
};

TEST_F(GalleryPanel, TwoColumnsIn250UnitsFillRowByRowInListOrder) {
    GridOf(5, 250);
    EXPECT_EQ(Ids(),
              (std::vector<std::string>{"up0_thumb", "up1_thumb", "up2_thumb", "up3_thumb", "up4_thumb"}));
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    const float rows[] = {0, 0, 140, 140, 280}, columns[] = {0, 100, 0, 100, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tiles[i].rect, (GuiRect{columns[i], rows[i], 100, 100})) << i;
    EXPECT_EQ(gallery->h, 140 * 12);
    EXPECT_EQ(gallery->w, 200);
    EXPECT_EQ(Pictured("gui_trash").size(), 5u);
}

TEST_F(GalleryPanel, NarrowGridsKeepOneColumnAndAnEmptyListShowsNoTile) {
    GridOf(0, 60);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(gallery->w, 100) << "at least one column";
    EXPECT_EQ(gallery->h, 140 * 9);
}

} // namespace
