/*
 * Keeps a label's cloud in an array of fixed length with its points packed at the front. The first
 * null or empty slot ends the cloud, so the count is also the slot the next point goes into.
 * Adding fills that slot and refreshes the hull; removing shifts the later points down, because a
 * gap would cut off those behind it.
 */
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/NumberText.h"
#include "platform/base/Log.h"

#include <string>

namespace KES::LABELS_lib {

namespace {

bool Present(const CloudPointPtr& entry) {
    return entry && !IsEmptyPosition(entry->V);
}

} // namespace

void ATLAS_Labels::Initilize_clouds(int length) {
    multiple_surface_POINTARRAY.assign(static_cast<std::size_t>(length > 0 ? length : 0), nullptr);
}

void ATLAS_Labels::Initilize_surface_cloud(int length) {
    Initilize_clouds(length);
}

int ATLAS_Labels::CloudCount() const {
    int n = 0;
    for (const auto& entry : multiple_surface_POINTARRAY) {
        if (!Present(entry)) break;
        ++n;
    }
    return n;
}

// A length other than the array's current size clears the cloud first, because Initilize_clouds
// nulls every slot; pass the same length on each call to keep adding.
void ATLAS_Labels::Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(const HITTING_lib::ATLAS_HitPoint& R,
                                                                       int length) {
    auto& cloud = multiple_surface_POINTARRAY;
    if (cloud.size() != static_cast<std::size_t>(length > 0 ? length : 0)) Initilize_clouds(length);
    const std::size_t slot = static_cast<std::size_t>(CloudCount());
    // A full array takes no further point, but the hull is still refreshed.
    if (slot >= cloud.size()) {
        Refresh_ConvexHull();
        return;
    }
    auto added = std::make_shared<CloudPoint>();
    const glm::vec3 p = R.RaycastHit.point;
    added->V = {NumberText::RoundTo(p.x, 4), NumberText::RoundTo(p.y, 4), NumberText::RoundTo(p.z, 4)};
    added->TriangleHitted = R.RaycastHit.triangleIndex;
    added->Transform = R.RaycastHit.object;
    // A new point starts with the paint radius of the one before it.
    if (slot > 0 && cloud[slot - 1]) added->paintradius = cloud[slot - 1]->paintradius;
    cloud[slot] = std::move(added);
    Refresh_ConvexHull();
}

void ATLAS_Labels::Borrar_Punto_de_la_nube(const CloudPoint& P) {
    const auto& cloud = multiple_surface_POINTARRAY;
    for (std::size_t i = 0; i < cloud.size() && cloud[i]; ++i)
        if (SamePosition(cloud[i]->V, P.V)) {
            Borrar_Punto_de_la_nube(static_cast<int>(i));
            return;
        }
}

// Returns the slot where the shift stopped, or -1 if it refused. With a, b, c and two null slots,
// index 1 leaves a, c and returns 2.
int ATLAS_Labels::Borrar_Punto_de_la_nube(int index) {
    platform::Log::message("Borrar_Punto_de_la_nube " + std::to_string(index));
    auto& cloud = multiple_surface_POINTARRAY;
    // The last point is never removed, and neither is a slot the cloud does not have.
    if (cloud.size() < 2 || !Present(cloud[0]) || !Present(cloud[1])) return -1;
    if (index < 0 || static_cast<std::size_t>(index) >= cloud.size()) return -1;
    std::size_t i = static_cast<std::size_t>(index);
    for (; i + 1 < cloud.size(); ++i) {
        cloud[i] = cloud[i + 1];
        if (!cloud[i]) break;
    }
    // In a full array the shift leaves the last point in two slots; a fresh point replaces the
    // second copy.
    cloud.back() = std::make_shared<CloudPoint>();
    return static_cast<int>(i);
}

} // namespace KES::LABELS_lib
