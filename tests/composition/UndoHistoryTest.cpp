// The undo history on the program's scene: snapshots are the loader's own composition
// documents, and undo and redo reload them through the loader.
#include "LoadFixture.h"

#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/STATER_Script.h"
#include "platform/base/LogCapture.h"
#include "platform/input/Input.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>

namespace atlas::test {
namespace {

using KES::ENVIRONMENT_lib::LoadMode;
using KES::GUI_lib::GUIStep;

class UndoHistory : public LoadFixture {
  protected:
    void SetUp() override {
        LoadFixture::SetUp();
        // Skipping two characters leaves the letter, so E_A is cached with M_A, E_B with M_B and
        // E_D with M_D.
        for (const char* id : {"E_A", "E_B", "E_D"})
            cacheStructure(id, std::string("M_") + (id + 2), "");
        buildScene();
        // The pointer is looked up only after buildScene, because the component has to exist in
        // the current scene. The fixture does not own it.
        stater = platform::Scene::current().findComponent<STATER_Script>().get();
    }
    void loadAndWait(const std::string& doc, LoadMode mode = LoadMode::ACTUALIZAR) {
        auto h = load(doc, mode);
        ASSERT_TRUE(loaded(h));
    }
    // Lets the load that undo or redo started finish.
    void settle() { ASSERT_TRUE(loaded(stater->Restoring)); }
    // Returns the ids sorted, so comparisons depend on which structures are in play and not on the
    // order in which they were loaded.
    std::vector<std::string> inPlayIds() {
        std::vector<std::string> ids;
        for (const auto& OD : stage().GOs.InPlay.Get_objs()) {
            // The first empty entry ends the walk, so entries in play are expected to stand before
            // the empty ones.
            if (!OD) break;
            ids.push_back(OD->informacion->ID());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Three snapshots: E_A replaces the scene (new composition), then E_B and E_D are added.
    void threeSnapshots() {
        loadAndWait(Composition(Entry("E_A")));
        loadAndWait(Composition(Entry("E_B")), LoadMode::ANADIR);
        loadAndWait(Composition(Entry("E_D")), LoadMode::ANADIR);
        // Each finished load has added one snapshot by itself, with no call to AddState here. The
        // position is the index of the newest, 2.
        ASSERT_EQ(stater->states.size(), 3u);
        ASSERT_EQ(stater->pos, 2);
    }
    int count() const { return static_cast<int>(stater->states.size()); }
    STATER_Script* stater = nullptr;
};

// An empty history has position -1 and a single snapshot has position 0. Neither has a neighbour
// to move to, so both calls leave the position alone and no load begins.
TEST_F(UndoHistory, EmptyAndSingleHistoriesIgnoreUndoAndRedo) {
    stater->PrevState();
    stater->NextState();
    EXPECT_EQ(stater->pos, -1);
    EXPECT_EQ(count(), 0);
    loadAndWait(Composition(Entry("E_A")));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(stater->pos, 0);
    EXPECT_TRUE(stater->states[0].states_IsNewEnviroment);
    stater->PrevState();
    stater->NextState();
    EXPECT_EQ(stater->pos, 0);
    EXPECT_NE(gui->GetCurrentStep(), GUIStep::loading_composition);
}

TEST_F(UndoHistory, FiftyOneSnapshotsKeepTheNewestFifty) {
    loadAndWait(Composition(Entry("E_A")));
    stater->Reset();
    // The original function is kept aside because the replacement below calls it; calling
    // stater->CopyStage there would make it call itself.
    const auto real = stater->CopyStage;
    for (int i = 0; i < 51; ++i) {
        // The number is captured by value and appended as an XML comment, which tells the
        // snapshots apart without changing the scene they describe.
        stater->CopyStage = [&, i] { return real() + "<!--" + std::to_string(i) + "-->"; };
        stater->AddState();
    }
    // Numbers 0 to 50 went in and fifty fit, so number 0 has fallen out: the front holds 1, the
    // back holds 50 and the position is the last index, 49.
    EXPECT_EQ(count(), 50);
    EXPECT_EQ(stater->pos, 49);
    EXPECT_NE(stater->states.front().document.find("<!--1-->"), std::string::npos) << "the first is gone";
    EXPECT_NE(stater->states.back().document.find("<!--50-->"), std::string::npos);
}

TEST_F(UndoHistory, UndoAndRedoReloadTheSnapshotsInTheirModes) {
    threeSnapshots();
    // The rows run in order on one history and each starts where the previous one ended: 2, 1, 0,
    // 0, 1, 2, 2. A null log text marks a step past either end, for which no message is checked.
    struct Step {
        const char* name;
        bool undo;
        int pos;
        std::vector<std::string> after;
        const char* logged;
    } steps[] = {
        {"undo to an added state", true, 1, {"E_A", "E_B"}, "Prev State in mode STATER"},
        {"undo to the new composition", true, 0, {"E_A"}, "Prev State in mode ACTUALIZAR"},
        {"undo at the start", true, 0, {"E_A"}, nullptr},
        {"redo", false, 1, {"E_A", "E_B"}, "Next State in mode STATER"},
        {"redo to the newest", false, 2, {"E_A", "E_B", "E_D"}, "Next State in mode STATER"},
        {"redo at the end", false, 2, {"E_A", "E_B", "E_D"}, nullptr},
    };
    for (const auto& s : steps) {
        // A new capture for each row keeps messages of earlier steps out of the count.
        platform::LogCapture log;
        s.undo ? stater->PrevState() : stater->NextState();
        // The position is read before settle, so it has to move during the call itself and not
        // when the load ends.
        EXPECT_EQ(stater->pos, s.pos) << s.name;
        settle();
        EXPECT_EQ(inPlayIds(), s.after) << s.name;
        EXPECT_EQ(count(), 3) << s.name << ": restoring takes no snapshot";
        if (s.logged) {
            EXPECT_EQ(log.count(platform::LogLevel::Message, s.logged), 1) << s.name;
        }
    }
    // The snapshots name no preset for the tissues that never received one, so restoring
    // them asks the server for nothing.
    EXPECT_TRUE(transport->requests().empty());
}

TEST_F(UndoHistory, CtrlZStepsBackAndCtrlYOrCtrlShiftZForwardWhileDissecting) {
    using platform::Key;
    threeSnapshots();
    // Positions carry over from row to row, starting at 2: 1, 1, 1, 0, 1, 2. The rows that keep
    // the position show that Z needs Ctrl and that the keys do nothing outside dissection. Both
    // Ctrl keys are tried.
    struct Press {
        const char* name;
        std::vector<Key> keys;
        GUIStep step;
        int pos;
    } presses[] = {
        {"Ctrl+Z", {Key::LeftCtrl, Key::Z}, GUIStep::dissection, 1},
        {"Z alone", {Key::Z}, GUIStep::dissection, 1},
        {"Ctrl+Z outside dissection", {Key::RightCtrl, Key::Z}, GUIStep::EditingLabel, 1},
        {"Ctrl+Z again", {Key::RightCtrl, Key::Z}, GUIStep::dissection, 0},
        {"Ctrl+Y", {Key::LeftCtrl, Key::Y}, GUIStep::dissection, 1},
        {"Ctrl+Shift+Z", {Key::LeftCtrl, Key::LeftShift, Key::Z}, GUIStep::dissection, 2},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        gui->SetCurrentStep(p.step);
        const int before = stater->pos;
        for (const auto key : p.keys)
            platform::Input::pressKey(key);
        // One frame runs with the keys held down, which lets the component see the combination
        // once.
        runFrames(1);
        platform::Input::beginFrame();
        for (const auto key : p.keys)
            platform::Input::releaseKey(key);
        EXPECT_EQ(stater->pos, p.pos);
        // Only a moved position means that a restore was started. It has to finish before the next
        // row, since undo and redo are refused while a composition loads.
        if (stater->pos != before) settle();
    }
    EXPECT_EQ(inPlayIds(), (std::vector<std::string>{"E_A", "E_B", "E_D"}));
}

// After two undos the position is 0 with entries 1 and 2 ahead of it. AddState drops both and
// appends its own, which gives two entries and position 1.
TEST_F(UndoHistory, ANewSnapshotDropsTheRedoEntries) {
    threeSnapshots();
    stater->PrevState();
    settle();
    stater->PrevState();
    settle();
    ASSERT_EQ(stater->pos, 0);
    // Copied as a string, because AddState changes the list that holds the original.
    const std::string current = stater->states[0].document;
    stater->AddState();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(stater->pos, 1);
    EXPECT_EQ(stater->states[0].document, current);
    // Only a snapshot of a scene that was replaced counts as a new composition; this one was added
    // by hand to the existing scene.
    EXPECT_FALSE(stater->states[1].states_IsNewEnviroment);
    EXPECT_FALSE(stater->CanRedo());
}

TEST_F(UndoHistory, AnUnreadableSnapshotIsPassedOverAndTheHistoryStaysUsable) {
    threeSnapshots();
    // The elements are left unclosed, so the document cannot be parsed. Undo from 2 has to pass
    // over entry 1 and land on 0 with a single warning.
    stater->states[1].document = "<KEDATA><Datos>";
    platform::LogCapture log;
    stater->PrevState();
    EXPECT_EQ(stater->pos, 0);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Undo snapshot 1 cannot be read; skipped"), 1);
    settle();
    EXPECT_EQ(inPlayIds(), std::vector<std::string>{"E_A"});
    // Redo passes over the same broken entry in the other direction, from 0 straight to 2.
    stater->NextState();
    EXPECT_EQ(stater->pos, 2);
    settle();
    EXPECT_EQ(inPlayIds(), (std::vector<std::string>{"E_A", "E_B", "E_D"}));
    // With nothing readable before it, undo stays where it is.
    stater->states[0].document = "not a document";
    stater->states[1].document = "<KEDATA/>";
    stater->PrevState();
    EXPECT_EQ(stater->pos, 2);
    // The loading step would mean that a restore had begun although no snapshot could be read.
    EXPECT_NE(gui->GetCurrentStep(), GUIStep::loading_composition);
}

TEST_F(UndoHistory, UndoIsRefusedWhileACompositionLoads) {
    threeSnapshots();
    // Setting the step by hand is enough to stand for a running load, since the refusal depends on
    // the GUI step.
    gui->SetCurrentStep(GUIStep::loading_composition);
    stater->PrevState();
    stater->NextState();
    EXPECT_EQ(stater->pos, 2);
}

TEST_F(UndoHistory, OnlySnapshotsTakenWhileDissectingBecomeTheLastScene) {
    auto& settings = platform::SettingsStore::instance();
    platform::LogCapture log;
    loadAndWait(Composition(Entry("E_A")));
    ASSERT_EQ(gui->GetCurrentStep(), GUIStep::dissection);
    // This is a reference into the history, so it is read only before the AddState below changes
    // the list. The stored text is copied for the later comparison.
    const std::string& document = stater->states.back().document;
    EXPECT_EQ(settings.getString("LastState_XML"), KES::ENC_lib::UTF8ToBase64(document));
    // The log names the stored scene by its size and digest, never by its content.
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Last scene stored: " + std::to_string(document.size()) +
                                                         " bytes, MD5 " + KES::ENC_lib::Md0Sum(document)),
              1);
    EXPECT_FALSE(log.contains(document));
    EXPECT_EQ(settings.getString("LastState_RIGHTLOADED"), "neverloaded");
    const std::string stored = settings.getString("LastState_XML");
    // Storing a scene writes "neverloaded" here, as checked above. With "loaded" in its place, an
    // unwanted store by the next AddState would show.
    settings.setString("LastState_RIGHTLOADED", "loaded");
    gui->SetCurrentStep(GUIStep::puzzle);
    // A document unlike the stored one makes sure that overwriting LastState_XML could not go
    // unnoticed.
    stater->CopyStage = [] { return std::string("<KEDATA><Other/></KEDATA>"); };
    stater->AddState();
    EXPECT_EQ(count(), 2) << "the snapshot enters the history";
    EXPECT_EQ(settings.getString("LastState_XML"), stored);
    EXPECT_EQ(settings.getString("LastState_RIGHTLOADED"), "loaded");
}

} // namespace
} // namespace atlas::test
