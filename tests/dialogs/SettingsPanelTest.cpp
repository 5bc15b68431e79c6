// The settings panel: the hidden console behind ten taps, the rows' cycles and stored keys,
// drags that end over rows, the cache row, the back button, the locale page and the
// resolutions window.
#include "DialogFrames.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/TransLocales.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Display.h"

namespace atlas::test {
namespace {

using platform::GuiControlKind;
namespace T = KES::TRANS_lib;

class SettingsPanel : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        Start();
        // The back button is drawn in this step, which the test of that button relies on.
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        bar->Set_ExtensionInterface(&panels->IF_EXT_AJUSTES);
        Frames(3);
    }
    // Looked up by the start of the caption, four spaces included, so that a value shown after the
    // text does not matter. The result is null when the row is not drawn.
    const platform::GuiRecord* Row(int text) { return Starting("    " + T::GuiText(text)); }
    float RowY(int text) {
        const auto* r = Row(text);
        // A missing row gives -1, so a position check fails with a number instead of reading
        // through null.
        return r ? r->rect.y : -1;
    }
    void Tap(int n) {
        // The button is looked up again for each click, because its record belongs to the pass
        // that drew it.
        for (int i = 0; i < n; ++i)
            Click(Button(T::GuiText(250)));
    }
    const platform::GuiRecord* Back() {
        return Find([](const auto& r) { return r.kind == GuiControlKind::Button && r.image == "gui_prev"; });
    }
};

TEST_F(SettingsPanel, TheTenthTapShowsTheConsoleAndMovesTheRowsDown) {
    EXPECT_FLOAT_EQ(RowY(251), 50);
    Tap(9);
    EXPECT_EQ(Find([](const auto& r) { return r.kind == GuiControlKind::TextField; }), nullptr);
    Tap(1);
    Frame();
    int fields = 0;
    for (const auto& r : LastPass().controls)
        fields += r.kind == GuiControlKind::TextField;
    EXPECT_EQ(fields, 3);
    // The console pushes the rows down by 250, from 50 to 300, and row 253 follows 60 below.
    EXPECT_FLOAT_EQ(RowY(251), 300);
    EXPECT_FLOAT_EQ(RowY(253), 360);
}

TEST_F(SettingsPanel, TheRowsCycleAndStoreTheirValues) {
    auto& store = platform::SettingsStore::instance();
    // The scale starts at 1.0, so five clicks go once round the cycle: up to 1.5, on to 0.5 and
    // back to 1.0.
    const float scales[] = {1.25f, 1.5f, 0.5f, 0.75f, 1.0f};
    for (float s : scales) {
        Click(Row(253));
        EXPECT_FLOAT_EQ(controller->GUIScale, s);
        EXPECT_FLOAT_EQ(store.getFloat("GUIScale"), s);
        // The panel is drawn at the new scale before the next turn looks for the row, so the click
        // lands where the row is now.
        Frames(2);
    }
    auto& cam = KES::Pack::STAGEs().main.CAMARA;
    // Starts from the top value, so that one click shows the wrap from 2 to 0.25.
    cam.Sensibilidad = 2;
    Frame();
    Click(Row(255));
    EXPECT_FLOAT_EQ(cam.Sensibilidad, 0.25f);
    EXPECT_FLOAT_EQ(store.getFloat("Sensibilidad"), 0.25f);
    settings->quality = 3;
    Click(Row(251));
    EXPECT_FLOAT_EQ(settings->quality, 0) << "the quality levels cycle 3 -> 0";
    Click(Row(262));
    EXPECT_TRUE(KES::Pack::TOOLS().DoubleClickSelection);
    // The switch is stored as text, unlike the two float settings above.
    EXPECT_EQ(store.getString("DoubleClickSelection"), "1");
}

TEST_F(SettingsPanel, ADragEndingOverARowDoesNotTriggerIt) {
    const auto* row = Row(253);
    ASSERT_NE(row, nullptr);
    // Input scripts count y from the bottom of the 720 high window and records count it from the
    // top, so a row at screen y 100 is aimed at with 720 - 125 = 595. The 40 and 25 move the point
    // from the row's corner to its inside.
    const int x = static_cast<int>(row->screen.x + 40), y = 720 - static_cast<int>(row->screen.y + 25);
    // The press lands 80 below the target point, and two moves of 40 bring the pointer onto the
    // row, where the button is released.
    Play("move " + std::to_string(x) + " " + std::to_string(y - 80) + "\nwait 2\npress left\nwait 2\nmove " +
             std::to_string(x) + " " + std::to_string(y - 40) + "\nwait 2\nmove " + std::to_string(x) + " " +
             std::to_string(y) + "\nwait 2\nrelease left\n",
         {}, 3);
    EXPECT_FLOAT_EQ(controller->GUIScale, 1.0f);
    Click(Row(253));
    EXPECT_FLOAT_EQ(controller->GUIScale, 1.25f) << "a plain click at the same place does";
}

TEST_F(SettingsPanel, OfflineTheCacheRowGivesWayToTheDoubleClickRow) {
    // Read before the switch, since the row's position comes from the last frame drawn.
    const float online = RowY(262);
    KES::Pack::OFFMODE().offline = true;
    Frame();
    EXPECT_EQ(Row(261), nullptr);
    EXPECT_FLOAT_EQ(RowY(262), 170);
    EXPECT_GE(online, 170.0f);
}

TEST_F(SettingsPanel, OutsideDissectionThereIsNoBackButton) {
    EXPECT_NE(Back(), nullptr);
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::loading_composition);
    Frame();
    EXPECT_EQ(Back(), nullptr);
}

TEST_F(SettingsPanel, TheLastEnabledLocaleStaysEnabledAndTheListIsStored) {
    // All locales go off before English goes on, which leaves it as the only one enabled and makes
    // the click below the one that would empty the list.
    T::DisableAllLocales(false);
    auto english = T::GetLocale("EN");
    T::ToggleLocale(*english, true);
    settings->opciones_menu = GUI_AJUSTES::kLocalePage;
    Frame();
    const auto* b = Starting(english->langname + "    True");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->style, "bw_greenbutt");
    Click(b);
    // The click is refused, yet the list is still written to the store.
    EXPECT_TRUE(english->available);
    EXPECT_EQ(platform::SettingsStore::instance().getString("AvailableLocales"), "EN");
}

TEST_F(SettingsPanel, TheResolutionsStopAtTheFirstOf1600OrMoreWide) {
    // The first two sizes get buttons. The list ends at 1600, so 1920 is not reached either.
    platform::Display::setResolutions({{800, 600, 60}, {1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}});
    Click(Row(280));
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_RESOLUTIONS);
    Frame();
    EXPECT_NE(Button("800 x 600"), nullptr);
    EXPECT_NE(Button("1280 x 720"), nullptr);
    EXPECT_EQ(Button("1600 x 900"), nullptr);
    // Now the first size already ends the list. Both captions would begin with 1, so one search by
    // prefix covers them.
    platform::Display::setResolutions({{1600, 900, 60}, {1920, 1080, 60}});
    Frame();
    EXPECT_EQ(Starting("1"), nullptr) << "only the two labels";
}

} // namespace
} // namespace atlas::test
