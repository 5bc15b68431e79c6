// The timeline's hold on an object's visibility: key filling, the value in force, the hidden count.
#include "SceneObjectFixture.h"

#include "core/AtlasStage.h"
#include "render/TimelineVisibility.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

using KES::TIMELINE_lib::EventoInf_visibility;
using KES::TIMELINE_lib::EventoKey;

// Each test starts with one object in play, known as E_A, and a timeline of three keys. The tests
// work on that object's AdT, and the key count they depend on is global stage state.
class TimelineVisibility : public SceneObjectFixture {
  protected:
    void SetUp() override {
        SceneObjectFixture::SetUp();
        od = makeObject();
        od->informacion->SetID("E_A");
        inPlay().Add(od);
        keys(3);
    }
    // Changes only the stage's count. An object's event array takes the new length when its AdT
    // next initialises, as the last test shows.
    static void keys(int n) { KES::GV::get().STAGEs.main.TIMELINE.KeyCount = n; }
    // Sets both the type and the key kind: Set_evento turns away other types, and only fixed keys
    // pass their value on to the keys after them.
    static std::shared_ptr<EventoInf_visibility> fixed(bool val) {
        auto e = std::make_shared<EventoInf_visibility>();
        e->eventokey = EventoKey::fixedkey;
        e->eventotype = KES::TIMELINE_lib::EventoType::visibility;
        e->val = val;
        return e;
    }
    std::shared_ptr<KES::ObjDat> od;
};

// With false fixed at key 1 of 3, filling puts an interpolated true at key 0, leaves key 1 alone
// and copies false to key 2, which gives true, false, false.
TEST_F(TimelineVisibility, AFixedKeyCarriesItsValueForwardAndTheKeysBeforeItAreVisible) {
    auto& t = od->AdT;
    t.Set_evento(fixed(false), 1);
    t.Fill_eventos_visibility();
    const auto& e = t.Get_eventos_visibility();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->eventokey, EventoKey::interpolated);
    EXPECT_TRUE(e[0]->val);
    EXPECT_EQ(e[0]->TargetEstructure_ID, "E_A");
    EXPECT_EQ(e[0]->TargetEstructure_OD.lock(), od);
    EXPECT_EQ(e[1]->eventokey, EventoKey::fixedkey);
    EXPECT_EQ(e[2]->eventokey, EventoKey::interpolated);
    EXPECT_FALSE(e[2]->val);
    const bool expected[] = {true, false, false};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.eventos_visibility_find_interpolatedvalue(i), expected[i]) << i;
}

TEST_F(TimelineVisibility, WithoutFixedEventsEveryKeyIsVisible) {
    auto& t = od->AdT;
    EXPECT_TRUE(t.eventos_visibility_find_interpolatedvalue(0)) << "no array yet";
    t.Fill_eventos_visibility();
    // Starts at -1 to cover an index before the first key, which must also answer visible.
    for (int i = -1; i < 3; ++i)
        EXPECT_TRUE(t.eventos_visibility_find_interpolatedvalue(i)) << i;
}

TEST_F(TimelineVisibility, OnlyVisibilityEventsAreStored) {
    auto other = std::make_shared<KES::TIMELINE_lib::EventoInf>();
    other->eventotype = KES::TIMELINE_lib::EventoType::hide;
    // A fixed key, so the event's type is the only thing left to refuse it for.
    other->eventokey = EventoKey::fixedkey;
    od->AdT.Set_evento(other, 0);
    // The refused call still leaves an array of the full key count, with its slot empty.
    ASSERT_EQ(od->AdT.Get_eventos_visibility().size(), 3u);
    EXPECT_EQ(od->AdT.Get_eventos_visibility()[0], nullptr);
}

// The stored flag and the control switch are separate. Get_visibility answers true until active is
// set, but the hidden count already follows the stored flag. Repeating a value must not count
// twice: the total goes 0, 1, 1 and later 0, 0.
TEST_F(TimelineVisibility, TheHiddenCountFollowsTheFlagWhetherControlledOrNot) {
    auto& t = od->AdT;
    t.Set_visibility(false);
    t.Set_visibility(false);
    EXPECT_EQ(inPlay().n_hidden, 1);
    EXPECT_FALSE(t.active) << "control is the timeline's";
    EXPECT_TRUE(t.Get_visibility()) << "an uncontrolled object is shown";
    t.active = true;
    EXPECT_FALSE(t.Get_visibility());
    t.Set_visibility(true);
    t.Set_visibility(true);
    EXPECT_EQ(inPlay().n_hidden, 0);
    EXPECT_TRUE(t.Get_visibility());
}

TEST_F(TimelineVisibility, AKeyCountChangeDropsTheStoredEvents) {
    auto& t = od->AdT;
    // Fills all three slots with true, false, true, so the later check for nulls cannot pass on
    // slots that were empty anyway.
    for (int i = 0; i < 3; ++i)
        t.Set_evento(fixed(i != 1), i);
    t.Inicializar();
    EXPECT_NE(t.Get_eventos_visibility()[1], nullptr) << "same length: kept";
    // Going from 3 to 4 keys replaces the whole array: no old event is moved over, even for keys 0
    // to 2.
    keys(4);
    t.Inicializar();
    ASSERT_EQ(t.Get_eventos_visibility().size(), 4u);
    for (const auto& e : t.Get_eventos_visibility())
        EXPECT_EQ(e, nullptr);
}

} // namespace
} // namespace atlas::test
