// The points over an album's picture: their places, and what a click does in the item form and
// out of it.
#include "GuiShellFrames.h"

#include "browser/BwDiv.h"
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/PackAccess.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using KES::BROWSER_lib::bw_group_img;
using KES::BROWSER_lib::bw_group_img_point;
using KES::BROWSER_lib::bw_item;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// Two fixtures drive the points drawn over a picture. The first draws them alone in a group of
// known place and size, so rectangles can be checked exactly; the second draws the item form
// around them and works on the edited copy of an album. In both, a helper draws a pass, reads from
// its records where a control lies on the screen and plays a mouse script there, so a frame has to
// be drawn before a click can be aimed. Results are read back from the points, the last clicked
// index, the flash message and the log.
constexpr platform::GuiRect kPicture{100, 100, 300, 200};

class AlbumPoints : public atlas::test::GuiShellFrames {
  protected:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        browser = controller->sceneObject().addComponent<GUI_BROWSER>().get();
        flash = controller->sceneObject().getComponent<GUI_FLASH>().get();
        // The callback reads `picture` and `editable` on each pass, so a test changes either one
        // and sees the effect at the next frame.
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
        // "b" has an x of 0.2, yet its zero y is enough to count it as unplaced.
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
    // Kept in drawing order, because the tests pair these records by index with `picture.points`.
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
        // Records count y down from the top and scripts count it up from the bottom: a centre at y
        // 200 is written as 520 on the 720 high window.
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
    // 0.5 * 300 and 0.5 * 200 give a centre of (150, 100), and half of the side of 20 comes off
    // each. The rectangle is relative to the group, so the picture's own offset of 100 does not
    // show in it.
    EXPECT_EQ(points[0].rect, (platform::GuiRect{140, 90, 20, 20})) << "centred on (x * width, y * height)";
    EXPECT_EQ(points[1].rect, (platform::GuiRect{0, 0, 20, 20}));
    // The step of 25 is counted among the unplaced points alone: this one is third in the list but
    // second in the row, so it stands at 25 and not at 50.
    EXPECT_EQ(points[2].rect, (platform::GuiRect{25, 0, 20, 20})) << "the second unplaced one";
}

TEST_F(AlbumPoints, InTheFormAClickNamesThePointAndAltRemovesIt) {
    ClickFirst();
    // `rfind` from position 0 can match only at the start, so this compares the beginning of the
    // message and leaves its tail open.
    EXPECT_EQ(Shown().rfind("42\nHeart\n\n Right click or press 1sec", 0), 0u) << Shown();
    EXPECT_EQ(browser->last_group_img_point, std::optional<std::size_t>(0));
    ASSERT_EQ(picture.points.size(), 3u);
    // Alt has to be down when the click is handled; releasing it in the same script keeps it out
    // of later frames.
    ClickFirst("keydown LeftAlt\n", "keyup LeftAlt\n");
    EXPECT_EQ(picture.points.size(), 2u);
}

TEST_F(AlbumPoints, OutOfTheFormTheFirstClickShowsTheTitleAndTheSecondOpensTheItem) {
    editable = false;
    item->onclick = "unknown";
    // One capture spans both clicks, so a count of 0 and then 1 ties the opening to the second
    // click.
    platform::LogCapture log;
    ClickFirst();
    EXPECT_EQ(Shown(), "Heart");
    EXPECT_EQ(log.count(platform::LogLevel::Message, "EvaluateClick  bw_item unknown"), 0);
    ClickFirst();
    EXPECT_EQ(log.count(platform::LogLevel::Message, "EvaluateClick  bw_item unknown"), 1);
}

// The album's picture in the item form, where a right click beside the points places the one
// clicked last.
class AlbumPointsInTheForm : public atlas::test::GuiShellFrames {
  protected:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        browser = controller->sceneObject().addComponent<GUI_BROWSER>().get();
        browser->GUI_CONTROLLER_Script = controller->sceneObject().getComponent("GUI_CONTROLLER");
        auto page = std::make_shared<KES::BROWSER_lib::bw_framework>();
        page->interfaz = Interfaz::browser;
        page->additemto = KES::BROWSER_lib::bw_additemto::online_community; // a short form
        browser->fw = page;
        browser->interfaz = Interfaz::browser;
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        drawer->draw = [this] { browser->Make_MAIN({0, 0, 600, 700}); };
        album = std::make_shared<bw_item>();
        album->id = "5";
        album->tipo = KES::BROWSER_lib::bw_item_tipo::G;
        album->group_img.texture = std::make_shared<platform::Texture>(4, 4);
        // No coordinate is zero, so all three points are drawn at their places and the spot at
        // (0.9, 0.9) stays free.
        album->group_img.points = {Point(0.5f, 0.5f, "8"), Point(0.25f, 0.75f, "9"),
                                   Point(0.75f, 0.25f, "10")};
    }
    static bw_group_img_point Point(float x, float y, const std::string& id) {
        bw_group_img_point p;
        p.pos[0] = x;
        p.pos[1] = y;
        p.identificador = id;
        return p;
    }
    void Open() {
        // The form edits a copy, so each call starts again from the three points of `album`,
        // whatever an earlier run did to its own copy.
        browser->PrepararEditar(album);
        Frame();
        Frame();
    }
    // Looked up through the browser on each call, because opening or leaving the form replaces
    // `createitem_data` and a kept reference would belong to the former copy.
    std::vector<bw_group_img_point>& Edited() { return browser->createitem_data->group_img.points; }
    static std::string At(glm::vec2 c) {
        return std::to_string(static_cast<int>(c.x)) + " " + std::to_string(720 - static_cast<int>(c.y));
    }
    void Click(glm::vec2 c, const std::string& before = "", const std::string& after = "") {
        Play(before + "move " + At(c) + "\nnext\nclick " + At(c) + "\n" + after + "next\n", {}, 1);
    }
    // The point with this identifier, clicked where it is drawn.
    void ClickPoint(const std::string& id, const std::string& before = "", const std::string& after = "") {
        Frame();
        const auto& points = Edited();
        std::size_t i = 0;
        while (i < points.size() && points[i].identificador != id)
            ++i;
        ASSERT_LT(i, points.size()) << id;
        std::vector<platform::GuiRecord> drawn;
        for (const auto& r : LastPass().controls)
            if (r.style == "bw_groupimg_point") drawn.push_back(r);
        // The index found in the list is used on the drawn records, which holds only while each
        // point is drawn once and in list order.
        ASSERT_EQ(drawn.size(), points.size());
        Click(drawn[i].screen.center(), before, after);
    }
    // A right click at (0.9, 0.9) of the picture, where no point is.
    void RightClickBeside() {
        Frame();
        const platform::GuiRecord* picture = nullptr;
        for (const auto& r : LastPass().controls)
            if (r.kind == platform::GuiControlKind::Texture && r.rect.width == 300 && r.rect.height == 200)
                picture = &r;
        ASSERT_NE(picture, nullptr);
        // `picture` points into the records of the last pass, so the place is turned into text
        // before `Play` draws further passes.
        const auto at = At({picture->screen.x + 0.9f * picture->screen.width,
                            picture->screen.y + 0.9f * picture->screen.height});
        Play("move " + at + "\nnext\nclick " + at + " right\nnext\n", {}, 1);
    }

    GUI_BROWSER* browser = nullptr;
    std::shared_ptr<bw_item> album;
};

// The remembered index 1 stays within the list in all four rows, even when two points are left, so
// a range check alone would not tell the rows apart. Only the untouched list may take the new
// place.
TEST_F(AlbumPointsInTheForm, ARightClickPlacesThePointClickedLastUnlessItsListChangedOrTheFormClosed) {
    auto* keyboard = controller->sceneObject().getComponent<GUI_KEYBOARD>().get();
    ASSERT_TRUE(keyboard);
    const struct {
        const char* what;
        std::function<void()> between; // after the click on point "9"
        bool placed;
    } rows[] = {
        {"nothing in between", [] {}, true},
        // Point "10" moves up into the place that "9" had.
        {"an earlier point removed", [&] { ClickPoint("8", "keydown LeftAlt\n", "keyup LeftAlt\n"); }, false},
        // The list grows beyond its room and is moved in memory.
        {"the album's children fetched",
         [&] {
             auto child = std::make_shared<bw_item>();
             child->id = "20";
             auto div = std::make_shared<KES::BROWSER_lib::bw_div>();
             div->items = {child};
             auto page = std::make_shared<KES::BROWSER_lib::bw_framework>();
             page->divs = {div};
             // The parameters carry the item being edited, which is the target of the merge; child
             // "20" comes in as the fourth point.
             GUI_BROWSER::browseurl_prams bup;
             bup.createitem_data = browser->createitem_data;
             browser->Fusionar_FW_on_CreateItem_for_GroupImg(page, bup);
             ASSERT_EQ(Edited().size(), 4u);
         },
         false},
        // Back frees the edited copy; the album is edited again in a new one.
        {"the form left and opened again",
         [&] {
             auto& stage = KES::Pack::STAGEs().main;
             // Copied because the wrapper below takes its place and calls it. It is put back
             // before the form is opened again, or the next frame would go back once more.
             const auto draw = drawer->draw;
             drawer->draw = [&] {
                 keyboard->ListenESC_counter = 5;
                 stage.ACT.AA.EscapeRELEASED = true;
                 draw();
                 stage.ACT.AA.EscapeRELEASED = false;
             };
             Frame();
             drawer->draw = draw;
             ASSERT_EQ(browser->interfaz, Interfaz::browser);
             Open();
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Open();
        ClickPoint("9");
        ASSERT_EQ(browser->last_group_img_point, std::optional<std::size_t>(1));
        row.between();
        // Taken after the step in between, so that a point removed or added by that step is not
        // mistaken for an effect of the right click.
        std::vector<std::pair<float, float>> before;
        for (const auto& p : Edited())
            before.emplace_back(p.pos[0], p.pos[1]);
        RightClickBeside();
        const auto& after = Edited();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i].identificador);
            if (row.placed && after[i].identificador == "9") {
                // Scripts hold whole pixels. One pixel is about 0.003 of a width of 300 and 0.005
                // of a height of 200, so 0.01 covers the truncation.
                EXPECT_NEAR(after[i].pos[0], 0.9f, 0.01f);
                EXPECT_NEAR(after[i].pos[1], 0.9f, 0.01f);
            } else {
                EXPECT_EQ(after[i].pos[0], before[i].first);
                EXPECT_EQ(after[i].pos[1], before[i].second);
            }
        }
    }
}

} // namespace
