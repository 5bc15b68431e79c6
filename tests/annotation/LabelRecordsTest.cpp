/*
 * Checks the label records and the fixed-size list that holds them: initial values, event
 * handlers, adding and removing, lookup by hash, duplicate detection, mirroring and hiding. Labels
 * sit in numbered slots with a count beside them, and the hash ties a record to its slot, so
 * finding a label and putting an edited copy back both depend on distinct, non-zero hashes. Most
 * tests fill a local list through Anadir_Label; the last one works on the scene's shared list and
 * therefore uses a fixture.
 */
#include "annotation/LabelRecords.h"
#include "annotation/LABELS_lib.h"
#include "core/GV.h"
#include "core/StagePacks.h"
#include "platform/base/LogCapture.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::FreshGlobals;

// Gives the label 40 null cloud slots. Slot 0 is filled only when `first` is not zero, so a
// default `first` means there is no first point at all, which differs from a first point lying at
// the origin.
LabelPtr Label(const std::string& id, float hash, glm::vec3 first = glm::vec3(0.0f)) {
    auto label = std::make_shared<ATLAS_Labels>();
    label->SetID(id);
    label->LabelHash = hash;
    label->Initilize_clouds(40);
    if (first != glm::vec3(0.0f)) {
        label->multiple_surface_POINTARRAY[0] = std::make_shared<CloudPoint>();
        label->multiple_surface_POINTARRAY[0]->V = first;
    }
    return label;
}

TEST(LabelRecords, NewRecordsHoldTheirInitialValues) {
    const ATLAS_Labels label;
    EXPECT_EQ(label.color, glm::vec4(0.0f, 0.91f, 0.97f, 1.0f));
    EXPECT_FLOAT_EQ(label.dist, 0.75f);
    EXPECT_FLOAT_EQ(label.vision_angle, 180.0f);
    EXPECT_FLOAT_EQ(label.maxOpacidad, 1.0f);
    EXPECT_FLOAT_EQ(label.minOpacidad, 0.0f);
    EXPECT_FLOAT_EQ(label.sizeCoef, 1.0f);
    EXPECT_TRUE(label.active && label.LAST_anclaje_visible && label.show_hull);
    EXPECT_TRUE(label.Su_Estructure_esta_visible && label.Su_PuntoDeAnclaje_esta_visible);
    // The cloud has no slots until Initilize_clouds is called, so code that indexes it must call
    // that first.
    EXPECT_TRUE(label.multiple_surface_POINTARRAY.empty());
    EXPECT_EQ(label.ScreenPoint_Origin, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(label.enfatizarWronganswer, glm::vec4(1.0f));
    EXPECT_EQ(label.LabelHash, 0.0f);
    EXPECT_EQ(label.FontSize, 0);
    EXPECT_TRUE(label.NULL_ && label.ID().empty());
    EXPECT_EQ(label.textoLATIN.OverrrideCode, "LA");

    const CloudPoint point;
    EXPECT_EQ(point.color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(point.paintradius, 1.0f);
    EXPECT_FALSE(point.Transform);

    const ATLAS_LabelList list;
    // Labels.size() is the capacity and not the number of labels; count holds that.
    EXPECT_EQ(list.Labels.size(), 200u);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(Labels_GUIStyle_Resources{}.EtiquetaFONTSIZE, 10);
}

// Handlers are compared by pointer and may be registered more than once; each registration is
// called.
TEST(LabelRecords, EventListsRaiseInOrderAndRemoveTheLastRegistration) {
    ATLAS_Labels label;
    std::string calls;
    auto a = std::make_shared<KES::FxHandler>([&](const KES::FxArgs&) { calls += "a"; });
    auto b = std::make_shared<KES::FxHandler>([&](const KES::FxArgs&) { calls += "b"; });
    label.OnClick(KES::FxArgs{}); // nothing registered: nothing happens
    label.OnClickHandlerS.Add(a);
    label.OnClickHandlerS.Add(b);
    label.OnClickHandlerS.Add(a);
    label.OnClick(KES::FxArgs{});
    EXPECT_EQ(calls, "aba");
    // Takes out only the later of the two registrations of `a`, so "aba" becomes "ab".
    label.OnClickHandlerS.Remove(a);
    // A handler that was never registered is ignored, even though it has the same type.
    label.OnClickHandlerS.Remove(std::make_shared<KES::FxHandler>());
    calls.clear();
    label.OnClick(KES::FxArgs{});
    // Hovering has its own handlers; none is registered, so `calls` gains nothing from it.
    label.OnHover(KES::FxArgs{});
    EXPECT_EQ(calls, "ab");
}

TEST(LabelList, AddingStopsAtAFullListAndRemovalClosesTheGap) {
    ATLAS_LabelList list;
    // One label more than the 200 slots: the last, "lb200", is dropped without an error and the
    // count stays at 200.
    for (int i = 0; i < 201; ++i)
        list.Anadir_Label(Label("lb" + std::to_string(i), 0.001f * static_cast<float>(i + 1)));
    EXPECT_EQ(list.count, 200);
    EXPECT_EQ(list.Labels.back()->ID(), "lb199");

    list.Delete_Label_From_List(*list.Labels[199]); // the last used slot
    EXPECT_EQ(list.count, 199);
    EXPECT_EQ(list.Labels[199], nullptr);
    // Slot 198 holds the last remaining label, "lb198". It moves to slot 50 and its old slot
    // becomes null, so the used slots stay contiguous but their order changes.
    list.Delete_Label_From_List(*list.Labels[50]); // the last label moves into the gap
    EXPECT_EQ(list.count, 198);
    EXPECT_EQ(list.Labels[50]->ID(), "lb198");
    EXPECT_EQ(list.Labels[198], nullptr);
    // The listed hashes run from 0.001 to 0.2, so 0.5 matches none and the list must stay as it
    // is.
    list.Delete_Label_From_List(*Label("elsewhere", 0.5f));
    EXPECT_EQ(list.count, 198);

    // A slot holding a label without id counts as free.
    auto unnamed = std::make_shared<ATLAS_Labels>();
    list.Labels[198] = unnamed;
    list.Anadir_Label(Label("again", 0.9f));
    EXPECT_EQ(list.Labels[198]->ID(), "again");
}

TEST(LabelList, LookupByHashFindsEverySlotAndComparesSevenDigitTexts) {
    ATLAS_LabelList list;
    for (int i = 0; i < 200; ++i)
        list.Anadir_Label(Label("lb" + std::to_string(i), NewLabelHash()));
    // Each lookup has to return the very same record, which also shows that no two of the 200
    // hashes share a text.
    for (const auto& label : list.Labels)
        EXPECT_EQ(list.GetLabel_By_Hash(label->LabelHash), label);
    EXPECT_EQ(list.GetLabel_By_Hash(0.0f), nullptr);

    // 0.12345678 and 0.12345679 both read "0.1234568" at seven digits and so count as the same
    // hash, while 0.1234569 gives a different text.
    ATLAS_LabelList text;
    text.Anadir_Label(Label("a", 0.12345678f));
    EXPECT_EQ(HashText(0.12345679f), "0.1234568");
    EXPECT_EQ(text.GetLabel_By_Hash(0.12345679f), text.Labels[0]);
    EXPECT_EQ(text.GetLabel_By_Hash(0.1234569f), nullptr);
}

TEST(LabelList, GeneratedHashesAreDistinctNonZeroAndTextuallyDistinct) {
    std::set<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        const float h = NewLabelHash();
        ASSERT_GT(h, 0.0f);
        ASSERT_LT(h, 1.0f);
        // The set refuses a repeated text. Since lookup compares texts, two different floats with
        // one text would already be ambiguous.
        ASSERT_TRUE(texts.insert(HashText(h)).second) << i;
    }
}

// A duplicate needs both a first point within 1e-5 and a different hash. The offset 5e-6 passes
// and 2e-5 does not; an equal hash means the label is being compared with itself.
TEST(LabelList, DuplicatesShareTheFirstPointAndDifferInHash) {
    const glm::vec3 p{1.0f, 2.0f, 3.0f};
    struct Case {
        const char* name;
        glm::vec3 candidate;
        float candidateHash;
        bool duplicate;
    } cases[] = {
        {"within 1e-5, other hash", p + glm::vec3(5e-6f, 0.0f, 0.0f), 0.2f, true},
        {"same hash: the label itself", p, 0.1f, false},
        {"farther than 1e-5", p + glm::vec3(2e-5f, 0.0f, 0.0f), 0.2f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ATLAS_LabelList list;
        list.Anadir_Label(Label("listed", 0.1f, p));
        auto candidate = Label("candidate", c.candidateHash, c.candidate);
        candidate->texto.FullMsg("Femur");
        platform::LogCapture log;
        EXPECT_EQ(list.CheckDuplicateLabel(*candidate), c.duplicate);
        EXPECT_EQ(log.contains("Duplicated "), c.duplicate);
        if (c.duplicate) {
            // The message gives the text and the position at one decimal, so the offset of 5e-6
            // does not show.
            EXPECT_TRUE(log.contains("Femur    (1.0, 2.0, 3.0)"));
        }
    }

    ATLAS_LabelList origin;
    origin.Anadir_Label(Label("listed", 0.1f));
    // Both labels have a first point left at its initial position. The positions agree and the
    // hashes differ, yet this must not count as a duplicate.
    origin.Labels[0]->multiple_surface_POINTARRAY[0] = std::make_shared<CloudPoint>();
    auto atOrigin = Label("candidate", 0.2f);
    atOrigin->multiple_surface_POINTARRAY[0] = std::make_shared<CloudPoint>();
    EXPECT_FALSE(origin.CheckDuplicateLabel(*atOrigin));

    // The walk ends at a listed label whose hash is 0, and skips labels without a first entry.
    ATLAS_LabelList walk;
    walk.Anadir_Label(Label("no first entry", 0.3f));
    walk.Anadir_Label(Label("no hash", 0.0f, p));
    // Lies at the candidate's position but is out of reach while the label before it has hash 0.
    walk.Anadir_Label(Label("after", 0.4f, p));
    EXPECT_FALSE(walk.CheckDuplicateLabel(*Label("candidate", 0.2f, p)));
    // With a hash of its own, this label no longer ends the walk, and as it lies at the same point
    // it is itself a match.
    walk.Labels[1]->LabelHash = 0.5f;
    EXPECT_TRUE(walk.CheckDuplicateLabel(*Label("candidate", 0.2f, p)));
}

TEST(LabelList, HidingAndMirroring) {
    ATLAS_LabelList list;
    auto a = Label("a", 0.1f, {1, 2, 3});
    // Slot 1 stays null, so mirroring has to pass over the gap and still reach slot 2; the
    // document writer, in contrast, stops at the first null.
    a->multiple_surface_POINTARRAY[2] = std::make_shared<CloudPoint>();
    a->multiple_surface_POINTARRAY[2]->V = {4, 5, 6}; // after a missing entry
    a->WorldPosition = {1, 2, 3};
    a->associated_ATLAS_Estructure_ID = "Femur";
    list.Anadir_Label(a);
    list.Anadir_Label(Label("b", 0.2f, {-7, 0, 1}));
    list.Simetrize();
    // Mirroring negates x in the cloud. The anchor and the structure id are cleared rather than
    // mirrored, so both have to be set again afterwards.
    EXPECT_EQ(a->WorldPosition, glm::vec3(0.0f));
    EXPECT_TRUE(a->associated_ATLAS_Estructure_ID.empty());
    EXPECT_EQ(a->multiple_surface_POINTARRAY[0]->V, glm::vec3(-1, 2, 3));
    EXPECT_EQ(a->multiple_surface_POINTARRAY[2]->V, glm::vec3(-4, 5, 6));
    EXPECT_EQ(list.Labels[1]->multiple_surface_POINTARRAY[0]->V, glm::vec3(7, 0, 1));

    list.hide_labels();
    EXPECT_FALSE(a->Su_PuntoDeAnclaje_esta_visible || list.Labels[1]->Su_PuntoDeAnclaje_esta_visible);
}

// A fixture is needed because the test changes the list held in the global state.
class LabelListInScene : public FreshGlobals {};

TEST_F(LabelListInScene, TheSceneListHoldsTwoThousandSlotsAndTakesEditedLabelsBack) {
    auto& packs = KES::GV::get().STAGEs.main.LABELs;
    ASSERT_EQ(packs.selectedLL->Labels.size(), 2000u);
    auto listed = Label("lb1", 0.25f);
    packs.selectedLL->Anadir_Label(listed);
    packs.selectedLL->Anadir_Label(Label("lb2", 0.5f));

    // The copy keeps the hash of the listed label, and that is how its slot is found; the slot
    // then holds the copy itself.
    auto edited = std::make_shared<ATLAS_Labels>(*listed);
    edited->texto.FullMsg("edited");
    edited->RefreshAtlasLabel_In_selectedLL();
    EXPECT_EQ(packs.selectedLL->Labels[0], edited);

    // No slot has this hash, so the call must neither replace a label nor add one.
    auto stranger = Label("lb3", 0.75f);
    stranger->RefreshAtlasLabel_In_selectedLL();
    EXPECT_EQ(packs.selectedLL->GetLabel_By_Hash(0.75f), nullptr);
}

} // namespace
