// The translation editor on scripted frames: the editing area and its red bar, the language
// switcher, typed section markers, the hosting page's text and the side panel, all read back
// from the GUI recorder.
#include "GuiShellFrames.h"

#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/TransLocales.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextEditState.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using platform::GuiControlKind;
using platform::GuiRecord;
using platform::GuiRect;
namespace T = KES::TRANS_lib;

// Sets the screen height and also flips recorded positions into pointer coordinates, so both uses
// must stay equal.
constexpr int kHeight = 720;
const GuiRect kSwitcher{20, 20, 200, 24};
const GuiRect kArea{20, 60, 300, 80};

// Fixture that draws the switcher, the editing area and an optional second field on each GUI pass,
// then reads them back from the recorder. Tests steer the drawing through the flags and edit the
// text member in place.
class TransEditor : public atlas::test::GuiShellFrames {
  protected:
    void SetUp() override {
        GuiShellFrames::SetUp();
        T::ResetLocales();
        // Spanish becomes the edited locale, so the area starts on the section that the text
        // already has and English is the missing one.
        T::SetLocale("ES");
        // Texts bind to the locale objects of the table they were unpacked against.
        text = T::TransHelper(std::string("#ESHuesoES#"));
        Build(1280, kHeight);
        auto* gui = platform::Scene::current().find("GUI");
        editor = gui->addComponent<GUI_TRANSEDITOR>().get();
        flash = gui->getComponent<GUI_FLASH>().get();
        drawer->draw = [this] {
            // Clearing the flag makes the controls disappear from the pass while the editor
            // component itself lives on.
            if (!drawn) return;
            editor->ShowLangSwitcher(kSwitcher);
            editor->TextArea(kArea, text, platform::Gui::skin().textArea);
            if (withField) other = platform::Gui::textField({20, 200, 200, 24}, other);
        };
    }
    void TearDown() override {
        // The locale table is global and tests switch locales off or clear the edited one, so it
        // is reset to keep that from leaking into the next test.
        T::ResetLocales();
        GuiShellFrames::TearDown();
    }
    // The last call of that kind and style in the last pass, or nullptr.
    const GuiRecord* Find(GuiControlKind kind, const std::string& style = {}) {
        // The result points into the last pass's records. Fetch it again after playing frames
        // instead of keeping it.
        const GuiRecord* found = nullptr;
        for (const auto& r : LastPass().controls)
            if (r.kind == kind && (style.empty() || r.style == style)) found = &r;
        return found;
    }
    bool RedBar() { return Find(GuiControlKind::Box, "bw_redbutt") != nullptr; }
    // The switcher is recognised by its position, because its caption changes with the edited
    // language.
    const GuiRecord* Switcher() {
        const GuiRecord* found = nullptr;
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.rect.x == kSwitcher.x && r.rect.y == kSwitcher.y)
                found = &r;
        return found;
    }
    const GuiRecord* Area() { return Find(GuiControlKind::TextArea); }
    // A click on the centre of a drawn control (pointer pixels count from the bottom).
    std::string ClickOn(const GuiRecord& r) {
        const glm::vec2 at = r.screen.center();
        return "click " + std::to_string(at.x) + " " + std::to_string(kHeight - at.y) + "\n";
    }
    void Focus() {
        // A frame has to be drawn first, or there would be no recorded area to click on.
        Frame();
        Play(ClickOn(*Area()), {}, 1);
        // A fatal check in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(LastPass().focusedControlName, GUI_TRANSEDITOR::AreaName(text));
    }

    GUI_TRANSEDITOR* editor = nullptr;
    GUI_FLASH* flash = nullptr;
    T::TransHelper text;
    std::string other = "search";
    bool drawn = true, withField = false;
};

TEST_F(TransEditor, TypingTheMissingLanguageTurnsTheRedBarOff) {
    Frame();
    ASSERT_NE(Switcher(), nullptr);
    EXPECT_EQ(Switcher()->caption, "Spanish");
    EXPECT_EQ(Area()->text, "Hueso");
    const GuiRecord* bar = Find(GuiControlKind::Box, "bw_redbutt");
    ASSERT_NE(bar, nullptr);
    // The bar covers the last 5 units inside the area, from x 315 to 320, so it does not widen the
    // layout.
    EXPECT_FLOAT_EQ(bar->rect.x, kArea.xMax() - 5);
    EXPECT_FLOAT_EQ(bar->rect.width, 5);
    EXPECT_FLOAT_EQ(bar->rect.height, kArea.height);
    EXPECT_EQ(Find(GuiControlKind::Box, "editbox")->rect.x, kArea.x);

    Play(ClickOn(*Switcher()), {}, 1);
    EXPECT_EQ(Switcher()->caption, "English");
    // English has no section yet: the area shows an empty text instead of falling back to the
    // Spanish one, and the red bar stays on.
    EXPECT_EQ(Area()->text, "");
    EXPECT_TRUE(RedBar());

    Play(ClickOn(*Area()) + "text \"Bone\"\n", {}, 1);
    EXPECT_EQ(Area()->text, "Bone");
    EXPECT_FALSE(RedBar());
    EXPECT_TRUE(text.isComplete());
    // Typing created the missing section behind the existing one. A section is its text between
    // "#" plus the code and the code plus "#", and the Spanish part is left untouched.
    EXPECT_EQ(text.FullMsg(), "#ESHuesoES##ENBoneEN#");
}

TEST_F(TransEditor, WithOneLocaleEnabledNoSwitcherIsDrawnAndAFilledTextIsComplete) {
    // With English off, the Spanish section alone makes the text complete, so the red bar is off
    // without typing.
    T::ToggleLocale(*T::GetLocale("EN"), false);
    Frame();
    EXPECT_EQ(Switcher(), nullptr);
    EXPECT_EQ(Area()->text, "Hueso");
    EXPECT_FALSE(RedBar());
}

TEST_F(TransEditor, WithoutAnEditingLocaleTheSwitcherPicksTheFirstEnabledOne) {
    // With no edited locale the area would have no section to show. The switcher is drawn before
    // the area, so its choice already applies in the same pass.
    KES::Pack::TRANS().locale = nullptr;
    Frame();
    ASSERT_NE(Switcher(), nullptr);
    EXPECT_EQ(Switcher()->caption, "Spanish");
    EXPECT_EQ(Area()->text, "Hueso");
}

TEST_F(TransEditor, TypedSectionMarkersAreRemovedFromTheStoredText) {
    // In "EEN#N#x", taking out the inner "EN#" leaves "EN#x", which holds a marker again, so
    // removal has to go on until none is left. A lone "#", as in "a#b", is ordinary text and
    // stays.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"#EN", ""}, {"Bo#ENne", "Bone"}, {"EEN#N#x", "x"}, {"a#b", "a#b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts from an empty Spanish section, so that the stored text is exactly what was typed,
        // less the markers.
        text.FullMsg(std::string("#ESES#"));
        Focus();
        Play(std::string("text \"") + c.typed + "\"\n", {}, 1);
        EXPECT_EQ(text.EditableMsg(), c.stored);
        EXPECT_EQ(Area()->text, c.stored) << "the area shows what was stored";
        // "#EN" opens a section in the packed string, so one left inside the Spanish text could be
        // taken for the start of an English section when unpacked.
        EXPECT_EQ(text.FullMsg().find("#EN"), std::string::npos);
        // Releases the keyboard so that the next case focuses the area anew instead of going on
        // with this case's editing state.
        platform::Gui::setKeyboardControl(0);
    }
}

TEST_F(TransEditor, FocusIsNotedOnceWithTheTextsNumber) {
    EXPECT_EQ(editor->Last_Focused_TH, nullptr);
    Focus();
    EXPECT_EQ(editor->Last_Focused_TH, &text);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and leaves the number after it open.
    EXPECT_EQ(LastPass().focusedControlName.rfind("InputTextArea_", 0), 0u);
}

TEST_F(TransEditor, PageTextWithNoAreaEverFocusedIsOnlyFlashed) {
    Frame();
    editor->SetFocusedTHTextFromWebGL("from the page");
    // Fatal, because the next lines dereference the first queued message.
    ASSERT_GT(flash->FH.count, 0);
    EXPECT_EQ(flash->FH.FindNext()->msg, "from the page");
    EXPECT_FLOAT_EQ(flash->FH.FindNext()->duration, 10.0f);
    EXPECT_EQ(text.FullMsg(), "#ESHuesoES#");
}

TEST_F(TransEditor, PageTextReplacesTheSelectionOfTheFocusedArea) {
    Focus();
    editor->SetFocusedTHTextFromWebGL("Fémur");
    // Focus alone is not enough: text from the page replaces a selection, and without one it is
    // only flashed.
    EXPECT_EQ(text.EditableMsg(), "Hueso") << "no selection: nothing inserted";
    EXPECT_EQ(flash->FH.FindNext()->msg, "Fémur");
    // Selecting everything makes the replacement cover the whole section, so "Hueso" becomes
    // "Fémur" and is not merged with it.
    platform::Gui::focusedTextEditor()->selectAll();
    editor->SetFocusedTHTextFromWebGL("Fémur");
    EXPECT_EQ(text.EditableMsg(), "Fémur");
    Frame();
    EXPECT_EQ(Area()->text, "Fémur");
}

// The last focused text must keep its content when another control, or no control, holds the
// keyboard, or when its area is no longer drawn.
TEST_F(TransEditor, PageTextLeavesTheLastFocusedTextAloneWhenItsAreaHasNoKeyboard) {
    withField = true;
    Focus();
    // The selection is made first so that the text would be open to replacement. It must then
    // survive because its area lost the keyboard, not for want of a selection.
    platform::Gui::focusedTextEditor()->selectAll();
    const GuiRecord* field = Find(GuiControlKind::TextField);
    ASSERT_NE(field, nullptr);
    Play(ClickOn(*field), {}, 1);
    ASSERT_NE(platform::Gui::focusedTextEditor(), nullptr);
    // The other field gets a selection too. A check that looked only for some selected text, and
    // not for whose text it is, would overwrite the wrong one here.
    platform::Gui::focusedTextEditor()->selectAll();
    editor->SetFocusedTHTextFromWebGL("page");
    EXPECT_EQ(text.FullMsg(), "#ESHuesoES#");

    // Second situation: no control holds the keyboard at all.
    platform::Gui::setKeyboardControl(0);
    editor->SetFocusedTHTextFromWebGL("page");
    EXPECT_EQ(text.FullMsg(), "#ESHuesoES#");

    Focus();
    platform::Gui::focusedTextEditor()->selectAll();
    // Third situation: the area had the keyboard and a full selection when it stopped being drawn.
    // The frames played next pass without it.
    drawn = false;
    Frame();
    Frame();
    editor->SetFocusedTHTextFromWebGL("page");
    EXPECT_EQ(text.FullMsg(), "#ESHuesoES#");
}

// Rows are sized by what they show: the text in the user's language, whatever locale is edited.
TEST_F(TransEditor, HeightsMeasureTheDisplayTextNotTheEditedSection) {
    const auto& style = platform::Gui::skin().textArea;
    const std::string longText = "hueso largo de la pierna que va de la cadera a la rodilla";
    T::TransHelper th(std::string("#ES") + longText + "ES##ENBoneEN#");
    // Makes sure that the edited section is the long one; otherwise the equal heights below would
    // prove nothing.
    ASSERT_EQ(th.EditableMsg(), longText);
    const float width = 60;
    EXPECT_FLOAT_EQ(editor->TextArea_CalcHeight(th, style, width),
                    editor->TextArea_CalcHeight("Bone", style, width));
    // The control check: at width 60 the long text really is taller than "Bone", so measuring the
    // edited section would have failed the comparison above.
    EXPECT_GT(editor->TextArea_CalcHeight(longText, style, width),
              editor->TextArea_CalcHeight("Bone", style, width));
}

TEST_F(TransEditor, NextLangCyclesUnknownSpanishEnglish) {
    using L = platform::SystemLanguage;
    // The first step from the initial value gives Spanish, and the fourth repeats it, which closes
    // the cycle of three.
    const std::vector<L> expected{L::Spanish, L::English, L::Unknown, L::Spanish};
    std::vector<L> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        editor->NextLang();
        seen.push_back(editor->Lang);
    }
    EXPECT_EQ(seen, expected);
    // A language outside the cycle goes back to Unknown, so the next press enters the cycle at its
    // start.
    editor->Lang = L::French;
    editor->NextLang();
    EXPECT_EQ(editor->Lang, L::Unknown);
}

// Fixture for the editor in the side panel. It builds the panel windows and holds the text through
// a shared pointer, which is how the panel receives it.
class TransEditorPanel : public TransEditor {
  protected:
    void SetUp() override {
        TransEditor::SetUp();
        // The base fixture's own area is switched off, so an area found in the pass can only be
        // the panel's.
        drawn = false;
        packed = std::make_shared<T::TransHelper>(std::string("#ESHuesoES#"));
        panels = platform::Scene::current().find("GUI")->getComponent<GUI_EXTENSION>().get();
        // The windows are generated before a test opens one of them or names one as the window to
        // go back to.
        panels->Generate_InterfaceWindows();
        bar = platform::Scene::current().find("GUI")->getComponent<GUI_BAR>().get();
    }
    GUI_EXTENSION* panels = nullptr;
    GUI_BAR* bar = nullptr;
    std::shared_ptr<T::TransHelper> packed;
};

TEST_F(TransEditorPanel, TheSidePanelEditsThePackedTextAndGoesBack) {
    // The third argument is the window that the back button returns to, and the last one is the
    // multi-language switch.
    editor->OpenSidePanel(packed, platform::Gui::skin().textArea, &panels->IF_EXT_BROWSER, false);
    // The panel is placed by its first pass.
    Frame();
    Frame();
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_TRANSEDITOR);
    const GuiRect& area = panels->IF_EXT_TRANSEDITOR.TotalArea;
    EXPECT_FLOAT_EQ(area.width, 440);
    EXPECT_FLOAT_EQ(area.height, 320);
    // The panel is centred on the 1280 wide screen: 640 less half of its width of 440 puts its
    // left edge at 420.
    EXPECT_FLOAT_EQ(area.x, 640 - 220);
    ASSERT_NE(Area(), nullptr);
    // Here the area shows the whole packed string with its markers, not just the edited section,
    // so a new language is added by typing its markers too.
    EXPECT_EQ(Area()->text, "#ESHuesoES#");
    EXPECT_FLOAT_EQ(Area()->rect.width, 420);

    // One key a frame: the half-typed section stays on screen until its closing marker.
    std::string keys = "key End\n";
    // A frame ends after each letter, so the area is redrawn with unfinished sections such as
    // "#ENBo", which must not be dropped or rewritten.
    for (const char c : std::string("#ENBoneEN#"))
        keys += std::string("text \"") + c + "\"\nnext\n";
    Play(ClickOn(*Area()) + keys, {}, 1);
    EXPECT_EQ(Area()->text, "#ESHuesoES##ENBoneEN#");
    EXPECT_EQ(packed->FullMsg(), "#ESHuesoES##ENBoneEN#");
    EXPECT_TRUE(packed->isComplete());

    const GuiRect back{5, 5, 32, 32};
    const GuiRecord* backButton = nullptr;
    for (const auto& r : LastPass().controls)
        if (r.kind == GuiControlKind::Button && r.image == "gui_prev") backButton = &r;
    // Fatal, because the button's position is needed for the click that follows.
    ASSERT_NE(backButton, nullptr);
    EXPECT_FLOAT_EQ(backButton->rect.x, back.x);
    Play(ClickOn(*backButton), {}, 1);
    // Back leads to the window given when the panel was opened, and the controller's step changes
    // to dissection with it.
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_BROWSER);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
}

TEST_F(TransEditorPanel, WithMultiLangOrWithoutATextOnlyTheBackButtonIsDrawn) {
    // The first round has a text but multi-language on; the second has it off but passes no text.
    // Either condition alone must keep the area away.
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        editor->OpenSidePanel(multi ? packed : nullptr, platform::Gui::skin().textArea,
                              &panels->IF_EXT_BROWSER, multi);
        Frame();
        EXPECT_EQ(Area(), nullptr);
        bool backDrawn = false;
        for (const auto& r : LastPass().controls)
            backDrawn |= r.kind == GuiControlKind::Button && r.image == "gui_prev";
        // The way out has to remain even when there is nothing to edit, or the user would be stuck
        // in an empty panel.
        EXPECT_TRUE(backDrawn);
    }
}

} // namespace
