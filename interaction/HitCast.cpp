/*
 * Casts one ray against a named layer and turns what it meets into a hit record carrying the
 * object's keeper and information component. The pick feeds each hit point into its next cast, so
 * a miss has to come back as a default hit, whose zero point ends the walk.
 */
#include "interaction/HitCast.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace KES::HITTING_lib {

platform::RaycastHit probar_a_hitear(const platform::Ray& rayo, std::string_view Layer_Mask_name) {
    const uint32_t mask = platform::Layers::current().mask(Layer_Mask_name);
    const float length = Pack::RAYCAST().distancia_maxima_de_raycast;
    const auto hit = platform::PhysicsWorld::current().raycast(rayo, length, mask);
    return hit ? *hit : platform::RaycastHit{};
}

HitPointPtr RecordOf(const platform::RaycastHit& hit, HitFaceView direccion) {
    auto record = std::make_shared<ATLAS_HitPoint>();
    record->RaycastHit = hit;
    record->direccion = direccion;
    record->NULL_hit = false;
    // The hit holds its object weakly, so one lock serves both lookups; if the object is gone the
    // record still counts as a hit, with neither component.
    if (const auto object = hit.object.lock()) {
        record->ATLAS_ObjDataKeeper = object->getComponent<KES::ATLAS_ObjDataKeeper>();
        record->AsignadorDeInformacion = object->getComponent("AsignadorDeInformacion");
    }
    return record;
}

HitPointPtr RecordOf(const platform::RaycastHit& hit, HitFaceView direccion,
                     const std::vector<HitPointPtr>& earlier) {
    const platform::SceneObject* object = hit.object.get();
    for (const HitPointPtr& before : earlier) {
        // A hit without an object matches nothing here and falls through to the plain overload.
        if (!object || before->RaycastHit.object.get() != object) continue;
        auto record = std::make_shared<ATLAS_HitPoint>();
        record->RaycastHit = hit;
        record->direccion = direccion;
        record->NULL_hit = false;
        record->ATLAS_ObjDataKeeper = before->ATLAS_ObjDataKeeper;
        record->AsignadorDeInformacion = before->AsignadorDeInformacion;
        return record;
    }
    return RecordOf(hit, direccion);
}

} // namespace KES::HITTING_lib
