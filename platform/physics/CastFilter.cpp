#include "platform/physics/CastFilter.h"

namespace platform {

void initCastContext(CastContext& context, uint32_t mask, const uint32_t* layerBits, std::size_t count) {
    rtcInitIntersectContext(&context.base);
    context.mask = mask;
    context.layerBits = layerBits;
    context.instanceCount = count;
}

void castFilter(const RTCFilterFunctionNArguments* args) {
    // The context is the first member of a CastContext, which every cast passes.
    const auto* context = reinterpret_cast<const CastContext*>(args->context);
    const unsigned n = args->N;
    for (unsigned i = 0; i < n; ++i) {
        if (args->valid[i] != -1) continue;
        const unsigned instance = RTCHitN_instID(args->hit, n, i, 0);
        const bool onLayer =
            instance < context->instanceCount && (context->layerBits[instance] & context->mask);
        // Inside an instance the ray and the normal are both in the mesh's own space, where
        // the normal is cross(p1 - p0, p2 - p0): the front side.
        const float facing = RTCHitN_Ng_x(args->hit, n, i) * RTCRayN_dir_x(args->ray, n, i) +
                             RTCHitN_Ng_y(args->hit, n, i) * RTCRayN_dir_y(args->ray, n, i) +
                             RTCHitN_Ng_z(args->hit, n, i) * RTCRayN_dir_z(args->ray, n, i);
        if (!onLayer || !(facing < 0.0f)) args->valid[i] = 0;
    }
}

} // namespace platform
