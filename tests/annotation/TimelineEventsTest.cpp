// A key's event slots and the visibility the events give each structure at each key.
#include "TimelineScene.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

using namespace KES::TIMELINE_lib;

// Builds an event without adding it to a key, so it can also serve as a probe for FindEvent. The
// value is left at its default unless the caller sets it.
std::shared_ptr<EventoInf_visibility> Visibility(const std::string& id,
                                                 EventoKey kind = EventoKey::fixedkey) {
    auto E = std::make_shared<EventoInf_visibility>();
    E->eventokey = kind;
    E->eventotype = EventoType::visibility;
    E->TargetEstructure_ID = id;
    return E;
}

using TimelineEvents = TimelineScene;

// The size is the number of slots, the count is the number of events held. From four slots on, the
// list grows while one slot is still free: the fourth event takes it from 4 to 8, the eighth from
// 8 to 16.
TEST_F(TimelineEvents, TheSlotsGrowByDoublingFromOne) {
    Eventos list;
    EXPECT_TRUE(list.Get_Eventos().empty());
    const std::size_t lengths[] = {1, 2, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 8; ++i) {
        list.Add_Evento(Visibility("E" + std::to_string(i)));
        EXPECT_EQ(list.Get_Eventos().size(), lengths[i]) << "event " << i + 1;
        EXPECT_EQ(list.count, i + 1);
    }
}

TEST_F(TimelineEvents, OneEventPerKindAndTarget) {
    Eventos list;
    auto first = list.Add_Evento(Visibility("E_A"));
    auto second = Visibility("E_A");
    second->val = true;
    // Add_Evento returns the event now held, here the new one, which takes over the slot of the
    // event it replaces.
    EXPECT_EQ(list.Add_Evento(second), second);
    EXPECT_EQ(list.count, 1) << "the same target is replaced";
    EXPECT_EQ(list.Get_Eventos()[0], second);
    auto hide = std::make_shared<EventoInf_hide>();
    hide->eventokey = EventoKey::fixedkey;
    hide->eventotype = EventoType::hide;
    hide->TargetEstructure_ID = "E_A";
    list.Add_Evento(hide);
    EXPECT_EQ(list.count, 2) << "a hide and a visibility event for one target stay together";
    EXPECT_EQ(list.FindEvent(Visibility("E_A", EventoKey::interpolated)), second)
        << "the key kind is ignored";
    EXPECT_EQ(list.FindEvent(Visibility("E_B")), nullptr);
    // The first event was replaced above, so an equal kind and target are not enough: deletion
    // goes by the event object itself.
    list.Delete_Evento(first);
    EXPECT_EQ(list.count, 2) << "an event not held is not deleted";
}

// Deleting does not keep the order: A, B, C becomes C, B and an empty slot. The used slots stay
// together at the front, which is what the count relies on.
TEST_F(TimelineEvents, DeletingTheFirstOfThreeMovesTheThirdIntoItsSlot) {
    Eventos list;
    auto a = list.Add_Evento(Visibility("A")), b = list.Add_Evento(Visibility("B")),
         c = list.Add_Evento(Visibility("C"));
    list.Delete_Evento(a);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.Get_Eventos()[0], c);
    EXPECT_EQ(list.Get_Eventos()[1], b);
    EXPECT_EQ(list.Get_Eventos()[2], nullptr);
}

// A fixed value holds from its own key up to the next fixed one, and before the first a structure
// is shown. With a hide at 2 and a show at 5, keys 0 and 1 are shown, 2 to 4 hidden, 5 and 6
// shown.
TEST_F(TimelineEvents, PropagationGivesEachKeyTheValueOfTheNearestFixedKey) {
    MakeKeys(7);
    Fix(0, 2, false);
    Fix(0, 5, true);
    player->PropagateAllEvents();
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(spheres[0]->AdT.eventos_visibility_find_interpolatedvalue(k), k < 2 || k >= 5) << k;
        EXPECT_TRUE(spheres[1]->AdT.eventos_visibility_find_interpolatedvalue(k))
            << "no events: shown, " << k;
    }
    // A target that left the scene: nothing happens.
    auto gone = Visibility("not in play");
    gone->val = false;
    Eventos::PropagateEvento(gone, 1);
    for (const auto& s : spheres)
        EXPECT_TRUE(s->AdT.eventos_visibility_find_interpolatedvalue(1));
}

} // namespace
} // namespace atlas::test
