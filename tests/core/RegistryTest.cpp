/*
 * Exercises the registry that keeps resource records by ID, and the records themselves. A record
 * first gets its ID, with a generated one if none is given, is then registered under a type tag,
 * and can be found until it is deleted or the registry is reset. The first record registered under
 * an ID holds it, and a second is accepted only once the first is gone.
 */
#include "core/AtlasObjArray.h"
#include "platform/base/AssetRelease.h"
#include "platform/base/LocalClock.h"
#include "platform/base/LogCapture.h"
#include "support/system/FreshGlobals.h"

#include <set>

using namespace KES;
using platform::LogLevel;

namespace {

using Registry = atlas::test::FreshGlobals;

std::shared_ptr<ATLAS_OBJECT> record(const std::string& id) {
    auto r = std::make_shared<ATLAS_OBJECT>();
    r->SetID(id);
    return r;
}

TEST_F(Registry, GeneratedIdsAreUniqueEvenInOneTick) {
    // The clock stands still, so time alone cannot make the three IDs differ.
    platform::LocalClock::setFake(637000000000000000);
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        ATLAS_OBJECT o;
        o.SetID("");
        EXPECT_EQ(o.ID().rfind("TemporalID#", 0), 0u) << o.ID();
        EXPECT_FALSE(o.NULL_);
        ids.insert(o.ID());
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(Registry, RefusesEmptyIdsAndKeepsTheFirstRecordOfAnId) {
    ATLAS_ObjArray registry;
    platform::LogCapture log;
    // SetID is not called on this record, so it has no ID at all; calling it with an empty text
    // would have generated one.
    auto empty = std::make_shared<ATLAS_OBJECT>();
    EXPECT_FALSE(registry.Anadir_O_Actualizar_ObjArray(empty, AtlasType::ATLAS_Mesh));
    EXPECT_EQ(empty->type, AtlasType::ATLAS_Mesh); // the tag is set even when refused
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error, "INTENTANDO ANADIR UN RECURSO SIN ID"), 1);

    auto first = record("A"), second = record("A");
    EXPECT_TRUE(registry.Anadir_O_Actualizar_ObjArray(first, AtlasType::ATLAS_Texture));
    EXPECT_FALSE(registry.Anadir_O_Actualizar_ObjArray(second, AtlasType::ATLAS_Texture));
    EXPECT_EQ(registry.Find("A"), first);

    registry.Delete("A");
    // Deleting an unknown ID is allowed and does nothing.
    registry.Delete("missing");
    EXPECT_EQ(registry.Find("A"), nullptr);
    EXPECT_TRUE(registry.Anadir_O_Actualizar_ObjArray(second, AtlasType::ATLAS_Texture));
    EXPECT_EQ(registry.Find("A"), second);
}

TEST_F(Registry, ResetForgetsEverythingAndReleasesAssets) {
    ATLAS_ObjArray registry;
    for (auto id : {"A", "B", "C"})
        registry.Anadir_O_Actualizar_ObjArray(record(id), AtlasType::other);
    registry.ResetAllObjs();
    for (auto id : {"A", "B", "C"})
        EXPECT_EQ(registry.Find(id), nullptr);
    // Three records were dropped, yet assets are unloaded and memory collected once: the release
    // belongs to the reset, not to each record.
    EXPECT_EQ(platform::AssetRelease::unloadCount(), 1);
    EXPECT_EQ(platform::AssetRelease::collectCount(), 1);
}

TEST_F(Registry, ResetRecordReadsAsAFreeSlot) {
    auto r = record("X");
    EXPECT_FALSE(IsFreeSlot(r));
    r->prepared_for_deletion_counter = 10;
    r->doc = std::make_shared<pugi::xml_document>();
    r->Reset();
    EXPECT_TRUE(IsFreeSlot(r));
    EXPECT_EQ(r->doc, nullptr);
    EXPECT_EQ(r->prepared_for_deletion_counter, 0);
    // A null pointer counts as a free slot too, so callers can test a slot without checking it for
    // null first.
    EXPECT_TRUE(IsFreeSlot(std::shared_ptr<ATLAS_OBJECT>()));
}

} // namespace
