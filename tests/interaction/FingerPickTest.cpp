/*
 * Tests the pick under a finger, which samples the centre pixel and rings around it and then
 * settles on one hit. The first tests feed hand-made samples to the scoring and choosing steps,
 * with slot 0 as the centre. The later ones cast real rays at boxes and spheres to check the
 * viewport limits, the cut-off for crowded rays, the repeated passes and the second hit.
 */
#include "PickFixture.h"

#include "core/AtlasObjDataKeeper.h"
#include "core/GV.h"
#include "interaction/FingerPick.h"

#include <gtest/gtest.h>

using namespace KES::HITTING_lib;

namespace atlas::test {
namespace {

// Samples made here carry only what the scoring and choosing steps are tested on: the face, the
// score and the keeper that leads to the structure.
class FingerPick : public PickFixture {
  protected:
    // A sample of the structure's keeper, as a pick would give it.
    static HitPointPtr sample(const KES::ObjDat& od, HitFaceView face = HitFaceView::forward, int score = 1) {
        auto h = std::make_shared<ATLAS_HitPoint>();
        h->NULL_hit = false;
        h->direccion = face;
        h->partner_score = score;
        h->ATLAS_ObjDataKeeper = od.gameObject->getComponent<KES::ATLAS_ObjDataKeeper>();
        return h;
    }
    std::string nameOf(const HitPointPtr& h) const {
        const auto od = h->objDat();
        return od ? od->gameObject->name : "";
    }
};

// All samples start at 1. With the centre on the same structure it gains 8, slot 4 gains 4 and
// slot 8 gains 2. With the centre on another structure it stays at 1 and the two slots gain half
// as much.
TEST_F(FingerPick, PartnersOfSlotsFourAndEightRaiseTheCentreOnlyOnItsOwnStructure) {
    const auto S = scene->addBox("S", {0, 0, 0}, 1), T = scene->addBox("T", {3, 0, 0}, 1);
    struct Case {
        const char* name;
        std::shared_ptr<KES::ObjDat> centre;
        int centreScore, slot4, slot8;
    } cases[] = {{"same structure", S, 9, 5, 3}, {"another structure", T, 1, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FingerSlots slots(19);
        slots[0] = sample(*c.centre);
        slots[4] = sample(*S);
        slots[8] = sample(*S);
        slots[12] = EmptyHit(); // an empty sample takes no part
        ScoreFingerPartners(slots, 16);
        EXPECT_EQ(slots[0]->partner_score, c.centreScore);
        EXPECT_EQ(slots[4]->partner_score, c.slot4);
        EXPECT_EQ(slots[8]->partner_score, c.slot8);
        EXPECT_EQ(slots[12]->partner_score, 1);
    }
    // Count 1: slot 1 holds no sample and is passed over.
    FingerSlots one(4);
    one[0] = sample(*S);
    ScoreFingerPartners(one, 1);
    EXPECT_EQ(one[0]->partner_score, 1);
    // With no ring sample to choose from, the choice falls back to the very same centre object.
    EXPECT_EQ(ChooseFingerSample(one, 1), one[0]);
}

// Focus decides first, then a backward face beats a forward one, and a strictly higher score can
// still overturn that. On a full tie the earlier slot stays: T and the later S both score 4, and T
// is kept.
TEST_F(FingerPick, TieBreaksFocusThenBackwardThenPartnerScore) {
    const auto S = scene->addBox("S", {0, 0, 0}, 1), T = scene->addBox("T", {3, 0, 0}, 1);
    const auto F = scene->addBox("F", {-3, 0, 0}, 1);
    F->informacion->FocusLevel = 2;
    const auto fw = HitFaceView::forward, bw = HitFaceView::backward;
    struct Case {
        const char* name;
        std::vector<HitPointPtr> ring; // slots 1..3
        const char* chosen;
        // Tells whether any ring sample was backward, even when the chosen one is forward, as in
        // the third case where S wins.
        bool someBackward;
    } cases[] = {
        {"backward replaces forward at equal focus", {sample(*S, fw), sample(*T, bw)}, "T", true},
        {"forward with an equal score keeps the backward", {sample(*T, bw, 2), sample(*S, fw, 2)}, "T", true},
        {"forward with a strictly higher score replaces", {sample(*T, bw, 2), sample(*S, fw, 3)}, "S", true},
        {"higher focus wins over score and face",
         {sample(*T, bw, 9), sample(*F, fw, 1), sample(*S, bw, 9)},
         "F",
         true},
        {"higher score among forwards",
         {sample(*S, fw, 1), sample(*T, fw, 4), sample(*S, fw, 4)},
         "T",
         false},
        {"no ring sample: the centre", {EmptyHit(), nullptr, EmptyHit()}, "S", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FingerSlots slots(7);
        // The centre is a plain forward sample on S with score 1, so a result of T or F must come
        // from the ring.
        slots[0] = sample(*S);
        for (size_t i = 0; i < c.ring.size(); ++i)
            slots[i + 1] = c.ring[i];
        const HitPointPtr chosen = ChooseFingerSample(slots, 4);
        EXPECT_EQ(nameOf(chosen), c.chosen);
        EXPECT_EQ(chosen->isSomeHitBackward, c.someBackward);
    }
}

// The viewport is the right half of the screen. Two points lie to its left and the third is out
// vertically. The last check hits the same box from inside, so the empty results come from the
// viewport and not from a missed box.
TEST_F(FingerPick, OutsideTheViewportGivesTheEmptyHit) {
    scene->addBox("Big", {0, 0, 0}, 8);
    scene->camera().rect = {0.5f, 0.0f, 0.5f, 1.0f};
    for (const glm::vec2 at : {glm::vec2(10, 100), glm::vec2(99, 100), glm::vec2(150, 201)}) {
        SCOPED_TRACE(at.x);
        const HitPointPtr sub = buscar_HitPointOverFinger_SUB("BODY_ESTRUCTURES", false, at, 16, 1);
        EXPECT_TRUE(sub->NULL_hit);
        EXPECT_EQ(sub->totalhits, 0);
        EXPECT_TRUE(buscar_HitPointOverFinger("BODY_ESTRUCTURES", false, at)->NULL_hit);
    }
    EXPECT_FALSE(buscar_HitPointOverFinger("BODY_ESTRUCTURES", false, {150, 100})->NULL_hit);
}

TEST_F(FingerPick, ACentreRayOfMoreThanTwoHundredIntersectionsCastsNoRings) {
    // A focused box right beside the centre, on the first ring's upper left sample.
    const glm::vec2 centre(100.5f, 100.5f);
    const platform::Ray side = scene->camera().screenPointToRay(centre + glm::vec2(-2, 2));
    const auto focused = scene->addBox("Focused", side.origin + side.direction * 5.0f, 0.04f);
    focused->informacion->FocusLevel = 5;
    struct Case {
        int boxes;
        const char* chosen;
        int totalhits;
    } cases[] = {{1, "Focused", 4}, {101, "Box0", 202}};
    // A ray crosses each closed box twice. With one box the total is 4, two each for Box0 and
    // Focused. With 101 boxes the centre ray alone has 202 intersections, so the rings are skipped
    // and the focused box, which only a ring sample meets, is never found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes);
        // The counter includes the focused box, hence the minus one. The first case adds Box0 and
        // the second goes on from Box1 to Box100, so no box is added twice. Sizes shrink from 9 to
        // 4, which keeps the nested faces apart.
        for (int i = static_cast<int>(KES::GV::get().STAGEs.main.GOs.InPlay.n_counter) - 1; i < c.boxes; ++i)
            scene->addBox("Box" + std::to_string(i), {0, 0, 0}, 9.0f - 0.05f * static_cast<float>(i));
        const HitPointPtr hit = buscar_HitPointOverFinger_SUB("BODY_ESTRUCTURES", false, centre, 16, 1);
        ASSERT_FALSE(hit->NULL_hit);
        EXPECT_EQ(hit->objDat()->gameObject->name, c.chosen);
        EXPECT_EQ(hit->totalhits, c.totalhits);
    }
}

TEST_F(FingerPick, SecondPassFindingNothingGivesTheEmptyHit) {
    // Only the upper left sample of the first ring meets the box, just left of the viewport, so
    // the pass re-centred on it starts outside.
    scene->camera().rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The sample at (-2, 2) from here is pixel (99, 102), which lies left of the viewport although
    // the touch itself is inside.
    const glm::vec2 touch(101, 100);
    const platform::Ray ray = scene->camera().screenPointToRay(touch + glm::vec2(-2, 2));
    scene->addBox("Edge", ray.origin + ray.direction * 20.0f, 0.06f);
    // Runs a single pass on its own first, to show that the box is found and that the empty result
    // below comes from repeating the pass.
    const HitPointPtr first = buscar_HitPointOverFinger_SUB("BODY_ESTRUCTURES", false, touch, 16, 1);
    ASSERT_FALSE(first->NULL_hit);
    EXPECT_EQ(first->objDat()->gameObject->name, "Edge");
    EXPECT_TRUE(buscar_HitPointOverFinger("BODY_ESTRUCTURES", false, touch)->NULL_hit);
}

// The concentric spheres put the inner one behind the outer along the ray, so it must come back as
// the second hit. No position is passed, so the pick uses the current pointer position.
TEST_F(FingerPick, ThreePassesWithTheSecondPoint) {
    const auto outer = scene->addSphere("Outer", {0, 0, 0}, 3),
               inner = scene->addSphere("Inner", {0, 0, 0}, 1.5f);
    KES::GV::get().MOUSE.current_Screen = {100.5f, 100.5f};
    const HitPointPtr hit = buscar_HitPointOverFinger("BODY_ESTRUCTURES", true);
    ASSERT_FALSE(hit->NULL_hit);
    EXPECT_EQ(hit->objDat(), outer);
    ASSERT_TRUE(hit->Second_HIT);
    EXPECT_EQ(hit->Second_HIT->objDat(), inner);
    // A score above the starting 1 shows that ring samples on the same structure supported the
    // result.
    EXPECT_GT(hit->partner_score, 1);
}

} // namespace
} // namespace atlas::test
