// The labels controller: pinning labels to picks under one cap, the duplicate rule, deleting and
// resetting the store, and labels read out of a composition while it loads.
#include "LabelSceneFixture.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "composition/AsignadorDeInformacion.h"
#include "core/TransLocales.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/HitPick.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <unordered_set>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;

// The two controllers are kept as bare pointers taken from what addComponent returns, so they stay
// valid only as long as the scene keeps those components.
class LabelsController : public LabelSceneFixture {
  protected:
    void SetUp() override {
        LabelSceneFixture::SetUp();
        SetOrthoSize(2);
        ball = scene->addSphere("Ball", {0, 0, 0}, 1);
        auto& sc = platform::Scene::current();
        controller = sc.createObject("GUI")->addComponent<GUI_CONTROLLER>().get();
        labels = sc.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    }
    KES::HITTING_lib::HitPointPtr Pick(glm::vec2 pixel) const {
        return KES::HITTING_lib::buscar_hitpoint(scene->camera().screenPointToRay(pixel), "BODY_ESTRUCTURES",
                                                 false);
    }
    static KES::GV_packs::LABELs& Packs() { return KES::GV::get().STAGEs.main.LABELs; }
    // Fills the list with labels that share no first point with the ball.
    static void Fill(int n) {
        // Adds straight to the list, past the controller's cap: Fill(2000) leaves a count of 2000,
        // while the controller stops adding at 1998. The IDs differ by their number: filler0,
        // filler1 and so on.
        for (int i = 0; i < n; ++i) {
            auto L = std::make_shared<ATLAS_Labels>();
            L->NULL_ = false;
            L->SetID("filler" + std::to_string(i));
            L->LabelHash = NewLabelHash();
            Packs().selectedLL->Anadir_Label(L);
        }
    }
    // The clock moves on by one fixed step before the passes run in the order update, late, end of
    // frame.
    static void Frame() {
        auto& sc = platform::Scene::current();
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        sc.runUpdatePass();
        sc.runLatePass();
        sc.runEndOfFrame();
    }
    std::shared_ptr<KES::ObjDat> ball;
    GUI_CONTROLLER* controller = nullptr;
    LABELS_Script* labels = nullptr;
};

TEST_F(LabelsController, APinnedLabelRefersToTheStructuresNumberedNameInEveryLanguage) {
    // The label's text keeps the digits of this ID and has an asterisk for "t_": t_000000001234
    // becomes *000000001234.
    ball->informacion->Translation_ID = "t_000000001234";
    platform::LogCapture log;
    const auto L = labels->SetearLabel(Pick({W / 2, H / 2}));
    ASSERT_TRUE(L);
    EXPECT_TRUE(log.contains("HitLabel  forward"));
    int languages = 0;
    for (const auto& locale : KES::TRANS_lib::locales()) {
        // A language that is not available is passed over; in the others a missing message becomes
        // an empty string and fails the comparison.
        if (!locale->available) continue;
        ++languages;
        EXPECT_EQ(L->texto.GetMsg_from_FullMsg(*locale).value_or(""), "*000000001234") << locale->code;
    }
    // Without this the loop could pass having compared nothing.
    EXPECT_GE(languages, 2);
    EXPECT_EQ(L->associated_ATLAS_Estructure_ID, "Ball");
    EXPECT_EQ(L->asociated_OD.lock(), ball);
    EXPECT_EQ(L->minOpacidad, 1.0f);
    EXPECT_EQ(L->CloudCount(), 1);
    // One point is in use, yet the array has 40 slots: its size does not tell how many points a
    // label has, CloudCount does.
    EXPECT_EQ(L->multiple_surface_POINTARRAY.size(), 40u);
    EXPECT_EQ(L->ID().rfind("lb", 0), 0u);
    EXPECT_GT(L->LabelHash, 0.0f);
    EXPECT_EQ(Packs().selectedLabel, L);
    EXPECT_EQ(Packs().selectedLL->count, 1);
}

TEST_F(LabelsController, AnEmptyHitOrTheSameHitTwicePinsNothingNew) {
    EXPECT_EQ(labels->SetearLabel(KES::HITTING_lib::EmptyHit()), nullptr);
    EXPECT_EQ(labels->SetearLabel(nullptr), nullptr);
    const auto first = labels->SetearLabel(Pick({W / 2, H / 2}));
    // The second call still returns a label, a new object, though it is neither stored nor
    // selected. A caller can therefore not take a non-null result as proof that the label is in
    // the list.
    const auto second = labels->SetearLabel(Pick({W / 2, H / 2}));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Packs().selectedLL->count, 1);
    EXPECT_EQ(Packs().selectedLL->Labels[0], first);
    EXPECT_EQ(Packs().selectedLabel, first) << "the duplicate is not selected";
}

TEST_F(LabelsController, PinningStopsAtOneCapSoNoLabelIsSelectedWithoutBeingStored) {
    struct Case {
        int listed;
        bool pinned;
    } cases[] = {{0, true}, {1997, true}, {1998, false}, {1999, false}, {2000, false}};
    // The edge lies between 1997 and 1998: with 1997 listed the pin succeeds and makes 1998, with
    // 1998 it returns null and leaves the count and the selection as they were.
    for (const auto& c : cases) {
        labels->Resetar_Labels();
        Fill(c.listed);
        const auto before = Packs().selectedLabel;
        const auto L = labels->SetearLabel(Pick({W / 2, H / 2}));
        EXPECT_EQ(L != nullptr, c.pinned) << c.listed;
        EXPECT_EQ(Packs().selectedLL->count, c.listed + (c.pinned ? 1 : 0)) << c.listed;
        if (!c.pinned) {
            EXPECT_EQ(Packs().selectedLabel, before) << c.listed;
        }
        // The add alone keeps the same cap.
        const int count = Packs().selectedLL->count;
        // What happens to this label depends on the count after the pin. From 0 listed the pin
        // gives 1 and this label makes 2; from 1997 the pin gives 1998 and this label is turned
        // away.
        auto extra = std::make_shared<ATLAS_Labels>();
        extra->NULL_ = false;
        extra->SetID("extra");
        labels->Anadir_Label(extra);
        EXPECT_EQ(Packs().selectedLL->count, count + (count < 1998 ? 1 : 0)) << c.listed;
    }
}

TEST_F(LabelsController, ResetGivesAnEmptyStoreAndDeletingAnUnlistedLabelOnlyRenewsTheEditedOne) {
    labels->SetearLabel(Pick({W / 2, H / 2}));
    labels->Resetar_Labels();
    // The size of Labels is the number of slots and count is the number in use, so a test for an
    // empty list has to go by count.
    EXPECT_EQ(Packs().selectedLL->Labels.size(), 2000u);
    EXPECT_EQ(Packs().selectedLL->count, 0);
    EXPECT_EQ(labels->CountRenderedLabels(), 0);

    const auto listed = labels->SetearLabel(Pick({W / 2, H / 2}));
    ATLAS_Labels stranger;
    stranger.SetID("not listed");
    // Holding the old label keeps its memory from being reused, so a different pointer after the
    // call does mean a new object.
    const auto edited = Packs().selectedLabel;
    // Nothing is taken out of the list, yet the selection is still replaced, by a label with an
    // empty ID.
    labels->Borrar_Label(stranger);
    EXPECT_EQ(Packs().selectedLL->count, 1);
    EXPECT_EQ(Packs().selectedLL->Labels[0], listed);
    EXPECT_NE(Packs().selectedLabel, edited);
    EXPECT_TRUE(Packs().selectedLabel->ID().empty());
    labels->Borrar_Label(*listed);
    EXPECT_EQ(Packs().selectedLL->count, 0);
}

TEST_F(LabelsController, AMissingListIsMadeAgainInTheUpdatePass) {
    Packs().selectedLL.reset();
    // One frame is enough to replace the null list with one that has all its slots.
    Frame();
    ASSERT_TRUE(Packs().selectedLL);
    EXPECT_EQ(Packs().selectedLL->Labels.size(), 2000u);
}

TEST_F(LabelsController, CompositionLabelsStayOffWhileLoadingAndARepeatedOneIsAddedOnce) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<LABELS>"
                                "<L><id>a</id><texto>A</texto><subtexto/><associated_ATLAS_Estructure_ID>Ball"
                                "</associated_ATLAS_Estructure_ID><active>True</active><WorldPosition>1,0,0"
                                "</WorldPosition><type>multiple_surface</type><multiple_surface_POINTARRAY>"
                                "<V>1,0,0,Ball,3</V></multiple_surface_POINTARRAY></L>"
                                "<L><id>b</id><texto>B</texto><subtexto/><associated_ATLAS_Estructure_ID>Ball"
                                "</associated_ATLAS_Estructure_ID><active>False</active><WorldPosition>0,1,0"
                                "</WorldPosition><type>multiple_surface</type><multiple_surface_POINTARRAY>"
                                "<V>0,1,0,Ball,3</V></multiple_surface_POINTARRAY></L></LABELS>"));
    const auto a = doc.child("LABELS").first_child();
    const auto b = a.next_sibling();
    controller->Current_GUIStep = KES::GUI_lib::GUIStep::loading_composition;
    const auto first = labels->Deserializar_LABEL_from_DOC(nullptr, a, true);
    // A repeated read returns a label as well, so only the count tells the difference: three
    // reads, two labels stored.
    const auto again = labels->Deserializar_LABEL_from_DOC(nullptr, a, true);
    const auto other = labels->Deserializar_LABEL_from_DOC(nullptr, b, true);
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(Packs().selectedLL->count, 2) << "the repeated label is added once";
    Frame();
    EXPECT_FALSE(first->active);
    EXPECT_FALSE(other->active);
    controller->Current_GUIStep = KES::GUI_lib::GUIStep::dissection;
    Frame();
    EXPECT_TRUE(first->active);
    EXPECT_FALSE(other->active) << "a label saved switched off stays off";
    // Read without being added.
    labels->Resetar_Labels();
    // The last argument decides on storing: with false the label is still built and returned, but
    // the count stays 0.
    EXPECT_TRUE(labels->Deserializar_LABEL_from_DOC(nullptr, a, false));
    EXPECT_EQ(Packs().selectedLL->count, 0);
}

TEST_F(LabelsController, ALabelListIsAskedForWithItsReceiver) {
    platform::LogCapture log;
    labels->Redescargar_LabelList("l123_surface", nullptr);
    EXPECT_TRUE(log.contains("Redescargando  l123_surface"));
}

TEST(LabelsControllerPixels, PixelsAreTheSameByTheirIndexAlone) {
    // One type serves as both hash and equality, and the two have to agree: pixels that compare
    // equal must hash alike, or the set could keep both.
    std::unordered_set<affectedpixel, LABELS_Script::ItemEqualityComparer,
                       LABELS_Script::ItemEqualityComparer>
        pixels;
    // Index 3 goes in twice with different colours and last values, and the second is dropped;
    // index 4 makes the total two.
    pixels.insert({3, {1, 0, 0, 1}, 1});
    pixels.insert({3, {0, 1, 0, 1}, 2});
    pixels.insert({4, {1, 0, 0, 1}, 1});
    EXPECT_EQ(pixels.size(), 2u);
}

} // namespace
