/*
 * Builds the per-context drawing resources and hands out references or pointers that this object
 * keeps owning. The four default textures are made at once in the constructor, while programs and
 * the shadow map wait for their first request. Programs are found again through an integer packed
 * from everything that selects them.
 */
#include "platform/gfx/RenderResources.h"

namespace platform {

namespace {
constexpr int kShadowMapSize = 2048;

std::unique_ptr<Texture> swatch(Color32 c) {
    auto t = std::make_unique<Texture>(1, 1);
    t->fill(c);
    t->apply();
    return t;
}

// Each distinct choice needs its own bits, or two programs would share a slot. The cut value has
// bits 3 to 5, so it must stay below 8. Inputs set their bit when absent: cullBack with cut 1 and
// all inputs present gives 4 + 8 = 12.
int key(const ShaderVariant& v, bool shadowPass, SurfaceInputs inputs) {
    return (v.flat ? 1 : 0) | (v.transparent ? 2 : 0) | (v.cullBack ? 4 : 0) |
           (static_cast<int>(v.cut) << 3) | (shadowPass ? 64 : 0) | (inputs.uv ? 0 : 128) |
           (inputs.tangent ? 0 : 256) | (inputs.shadow ? 0 : 512) | (inputs.mainTexture ? 0 : 1024) |
           (inputs.overlayTexture ? 0 : 2048) | (inputs.matCapTexture ? 0 : 4096) |
           (inputs.specular ? 0 : 8192) | (inputs.reflections ? 0 : 16384) | (inputs.fresnel ? 0 : 32768) |
           (inputs.grading ? 0 : 65536) | (inputs.fade ? 0 : 131072);
}
} // namespace

RenderResources::RenderResources()
    : white_(swatch({255, 255, 255, 255})), black_(swatch({0, 0, 0, 255})), clear_(swatch({0, 0, 0, 0})),
      flatNormal_(swatch({128, 128, 255, 255})) {}

const ShaderProgram* RenderResources::program(const ShaderVariant& variant, bool shadowPass,
                                              SurfaceInputs inputs) {
    auto& slot = programs_[key(variant, shadowPass, inputs)];
    if (!slot) slot = std::make_unique<ShaderProgram>(variant, shadowPass, inputs);
    // An invalid program stays in its slot, so later requests return nullptr without building it
    // again.
    return slot->valid() ? slot.get() : nullptr;
}

const Texture& RenderResources::defaultTexture(DefaultTexture kind) const {
    switch (kind) {
    case DefaultTexture::Black:
        return *black_;
    case DefaultTexture::Clear:
        return *clear_;
    case DefaultTexture::FlatNormal:
        return *flatNormal_;
    default:
        return *white_;
    }
}

ShadowMap& RenderResources::shadowMap() {
    if (!shadowMap_) shadowMap_ = std::make_unique<ShadowMap>(kShadowMapSize);
    return *shadowMap_;
}

} // namespace platform
