// Key editing: insertion, the camera copy, moves, deletion, pauses and the older compositions'
// hide events.
#include "TimelineScene.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

using namespace KES::TIMELINE_lib;
using TimelineEditing = TimelineScene;

// The new key takes slot 2 and the old key 2 moves to slot 3. Only the camera's angles and zoom
// are taken over; pause, indicator and events start from their defaults, and the new key becomes
// the current one.
TEST_F(TimelineEditing, InsertingAfterKeyOneTakesTheCameraAndResetsTheRest) {
    MakeKeys(3);
    // Kept as a pointer, so the check below shows that the same key object was moved and not
    // rebuilt.
    auto old2 = T().timekeys[2];
    orbit->CurrentXY = {30, 10};
    Cam().CurrentOrthoSize = 4;
    player->IntercalarKey(2);
    EXPECT_EQ(T().KeyCount, 4);
    EXPECT_EQ(T().timekeys[3], old2);
    const auto& k = *T().timekeys[2];
    EXPECT_EQ(T().CurrK, T().timekeys[2]);
    EXPECT_EQ(T().CurrK_index, 2);
    EXPECT_EQ(k.CameraRotXY, glm::vec2(30, 10));
    EXPECT_EQ(k.Zoom, 4);
    EXPECT_EQ(k.PauseDelay, 1);
    EXPECT_EQ(k.IndicatorSize, 2);
    EXPECT_EQ(k.IndicatorAngle, 0);
    EXPECT_EQ(k.Indicator, TimeIndicatorType::undefined);
    EXPECT_EQ(k.eventos.count, 0);
    EXPECT_EQ(k.ID().rfind("tk", 0), 0u);
    EXPECT_EQ(Count("3=2"), 1);
}

// Only the camera part of the key is overwritten, but the key still gets a new ID.
TEST_F(TimelineEditing, CopyingTheCameraKeepsPauseCaptionIndicatorAndEvents) {
    MakeKeys(2);
    auto& key = T().timekeys[1];
    key->PauseDelay = 4;
    key->msg.SetAllMsg("The heel");
    key->Indicator = TimeIndicatorType::flecha;
    Fix(3, 1, false);
    // A copy of the text, since the key's own ID changes in the call below.
    const std::string id = key->ID();
    orbit->CurrentXY = {90, 0};
    player->CopyStageToKey(1);
    EXPECT_NE(key->ID(), id);
    EXPECT_EQ(key->PauseDelay, 4);
    EXPECT_EQ(key->msg.TransMsg, "The heel");
    EXPECT_EQ(key->Indicator, TimeIndicatorType::flecha);
    EXPECT_EQ(key->eventos.count, 1);
    EXPECT_EQ(key->CameraRotXY, glm::vec2(90, 0));
}

// The first key cannot go back nor the last one forward; comparing the stored pointers shows that
// no slot was touched. A legal move then carries the key's events along: the hide fixed at key 1
// acts from key 2 on, and key 1 is shown again.
TEST_F(TimelineEditing, MovesPastTheEndsChangeNothingAndAMovedKeyKeepsItsVisibility) {
    MakeKeys(3);
    const auto before = T().timekeys;
    player->IntercambiarKeys(0, -1);
    player->IntercambiarKeys(2, 1);
    EXPECT_EQ(T().timekeys, before);
    Fix(0, 1, false);
    player->PropagateAllEvents();
    player->IntercambiarKeys(1, 1);
    EXPECT_EQ(T().CurrK_index, 2);
    EXPECT_TRUE(spheres[0]->AdT.eventos_visibility_find_interpolatedvalue(1)) << "the hide went with its key";
    EXPECT_FALSE(spheres[0]->AdT.eventos_visibility_find_interpolatedvalue(2));
}

// With key 0 gone the others move down by one, so the hide fixed at key 2 must now be found at key
// 1.
TEST_F(TimelineEditing, DeletingKeys) {
    MakeKeys(3);
    auto k1 = T().timekeys[1], k2 = T().timekeys[2];
    Fix(0, 2, false);
    player->PropagateAllEvents();
    player->DeleteKey(0);
    EXPECT_EQ(T().KeyCount, 2);
    EXPECT_EQ(T().timekeys[0], k1);
    EXPECT_EQ(T().timekeys[1], k2);
    ASSERT_TRUE(T().timekeys[2]);
    // The freed slot holds a key marked NULL_ and not an empty pointer, so code that walks the
    // slots has to test the mark.
    EXPECT_TRUE(T().timekeys[2]->NULL_);
    EXPECT_EQ(T().CurrK_index, 0);
    EXPECT_FALSE(spheres[0]->AdT.eventos_visibility_find_interpolatedvalue(1))
        << "the later keys keep their own visibility";
    // Deleting the last key in the row leaves no current key, even though one key remains.
    player->DeleteKey(1);
    EXPECT_EQ(T().CurrK_index, -1);
    EXPECT_EQ(T().CurrK, nullptr);
}

// The total is the sum of the pauses alone: 1 + 2.5 + 0 = 3.5. Raising key 2 from 0 to 1 makes it
// 4.5 at once, with no separate recount.
TEST_F(TimelineEditing, PausesAddUp) {
    MakeKeys(3, {1, 2.5f, 0});
    EXPECT_FLOAT_EQ(player->TotalDuration, 3.5f);
    player->ChangeFreezeTime(2, 1);
    EXPECT_FLOAT_EQ(player->TotalDuration, 4.5f);
}

// The conversion turns a hide at key 2 into a visibility event there and a second one at key 3
// that shows the structure again, so only key 2 is hidden. Without the second event the hide would
// last to the end.
TEST_F(TimelineEditing, OlderHideEventsLastOneKeyAndThoseAtKeyZeroStay) {
    // Puts the old kind of event straight into the key.
    auto hide = [&](int s, int k) {
        auto E = std::make_shared<EventoInf_hide>();
        E->eventokey = EventoKey::fixedkey;
        E->eventotype = EventoType::hide;
        E->TargetEstructure_ID = spheres[static_cast<std::size_t>(s)]->informacion->ID();
        T().timekeys[static_cast<std::size_t>(k)]->eventos.Add_Evento(E);
    };
    MakeKeys(4);
    hide(0, 2);
    player->CorregirTimeline();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(spheres[0]->AdT.eventos_visibility_find_interpolatedvalue(k), k != 2) << k;
    const auto& key2 = T().timekeys[2]->eventos;
    ASSERT_EQ(key2.count, 1);
    EXPECT_EQ(key2.Get_Eventos()[0]->eventotype, EventoType::visibility);
    EXPECT_EQ(T().timekeys[3]->eventos.Get_Eventos()[0]->eventotype, EventoType::visibility);

    // A fresh scene, so the events converted above do not mix with the second half.
    TearDown();
    SetUp();
    MakeKeys(4);
    hide(1, 0);
    player->CorregirTimeline();
    // A hide at key 0 keeps its old kind and has no effect on visibility: the structure is shown
    // at all four keys.
    EXPECT_EQ(T().timekeys[0]->eventos.Get_Eventos()[0]->eventotype, EventoType::hide) << "not converted";
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(spheres[1]->AdT.eventos_visibility_find_interpolatedvalue(k)) << k;
}

} // namespace
} // namespace atlas::test
