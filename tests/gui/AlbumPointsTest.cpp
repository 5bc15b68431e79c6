// The points over an album's picture: their places, and what a click does in the item form and
// out of it.
#include "GuiShellFrames.h"

#include "browser/BwDiv.h"
#include "browser/GUI_BROWSER.h"
#include "core/GV.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/LogCapture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using KES::BROWSER_lib::bw_group_img;
using KES::BROWSER_lib::bw_group_img_point;
using KES::BROWSER_lib::bw_item;

constexpr platform::GuiRect kPicture{100, 100, 300, 200};

class AlbumPoints : public atlas::test::GuiShellFrames {
  protected:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        browser = controller->sceneObject().addComponent<GUI_BROWSER>().get();
        flash = controller->sceneObject().getComponent<GUI_FLASH>().get();
        drawer->draw = [this] {
            platform::Gui::beginGroup(kPicture);
            browser->Draw_GropImgPoints(editable, picture, kPicture.width, kPicture.height);
            platform::Gui::endGroup();
        };
        item = std::make_shared<bw_item>();
        item->id = "42";
        item->title->SetAllMsg("Heart");
        item->title->TransMsg = "Heart";
        auto div = std::make_shared<KES::BROWSER_lib::bw_div>();
        div->items = {item};
        browser->fw->divs = {div};
        picture.points = {Point(0.5f, 0.5f, "42"), Point(0, 0, "a"), Point(0.2f, 0, "b")};
        picture.points[0].linked_item = item;
    }
    static bw_group_img_point Point(float x, float y, const std::string& id) {
        bw_group_img_point p;
        p.pos[0] = x;
        p.pos[1] = y;
        p.identificador = id;
        return p;
    }
    std::vector<platform::GuiRecord> Points() {
        std::vector<platform::GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.style == "bw_groupimg_point") out.push_back(r);
        return out;
    }
    // A click on the first point; `before` and `after` are script lines around it.
    void ClickFirst(const std::string& before = "", const std::string& after = "") {
        Frame();
        const auto c = Points().at(0).screen.center();
        const std::string at =
            std::to_string(static_cast<int>(c.x)) + " " + std::to_string(720 - static_cast<int>(c.y));
        Play(before + "move " + at + "\nnext\nclick " + at + "\n" + after + "next\n");
    }
    std::string Shown() const { return flash->CurrentMsg ? flash->CurrentMsg->msg : std::string(); }

    GUI_BROWSER* browser = nullptr;
    GUI_FLASH* flash = nullptr;
    std::shared_ptr<bw_item> item;
    bw_group_img picture;
    bool editable = true;
};

TEST_F(AlbumPoints, PlacedPointsSitOnThePictureAndUnplacedOnesWaitInARowAlongTheTop) {
    Frame();
    const auto points = Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].rect, (platform::GuiRect{140, 90, 20, 20})) << "centred on (x * width, y * height)";
    EXPECT_EQ(points[1].rect, (platform::GuiRect{0, 0, 20, 20}));
    EXPECT_EQ(points[2].rect, (platform::GuiRect{25, 0, 20, 20})) << "the second unplaced one";
}

TEST_F(AlbumPoints, InTheFormAClickNamesThePointAndAltRemovesIt) {
    ClickFirst();
    EXPECT_EQ(Shown().rfind("42\nHeart\n\n Right click or press 1sec", 0), 0u) << Shown();
    EXPECT_EQ(browser->last_group_img_point, &picture.points[0]);
    ASSERT_EQ(picture.points.size(), 3u);
    ClickFirst("keydown LeftAlt\n", "keyup LeftAlt\n");
    EXPECT_EQ(picture.points.size(), 2u);
}

TEST_F(AlbumPoints, OutOfTheFormTheFirstClickShowsTheTitleAndTheSecondOpensTheItem) {
    editable = false;
    item->onclick = "unknown";
    platform::LogCapture log;
    ClickFirst();
    EXPECT_EQ(Shown(), "Heart");
    EXPECT_EQ(log.count(platform::LogLevel::Message, "EvaluateClick  bw_item unknown"), 0);
    ClickFirst();
    EXPECT_EQ(log.count(platform::LogLevel::Message, "EvaluateClick  bw_item unknown"), 1);
}

} // namespace
