#include "platform/physics/CastFilter.h"

namespace platform {

void castFilter(const RTCFilterFunctionNArguments* args) {
    const unsigned n = args->N;
    for (unsigned i = 0; i < n; ++i) {
        if (args->valid[i] != -1) continue;
        // The ray and the normal are both in the mesh's own space, where the normal is
        // cross(p1 - p0, p2 - p0): the front side.
        const float facing = RTCHitN_Ng_x(args->hit, n, i) * RTCRayN_dir_x(args->ray, n, i) +
                             RTCHitN_Ng_y(args->hit, n, i) * RTCRayN_dir_y(args->ray, n, i) +
                             RTCHitN_Ng_z(args->hit, n, i) * RTCRayN_dir_z(args->ray, n, i);
        if (!(facing < 0.0f)) args->valid[i] = 0;
    }
}

} // namespace platform
