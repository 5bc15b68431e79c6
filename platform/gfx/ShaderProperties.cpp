/*
 * Holds the fixed table of material properties with their defaults, built by three small helpers,
 * one for each kind. Shader programs look up one location per entry in this order, and texture
 * units follow it as well.
 */
#include "platform/gfx/ShaderProperties.h"

namespace platform {

namespace {
constexpr ShaderProperty f(const char* name, float v) {
    return {name, PropertyKind::Float, glm::vec4(v, 0.0f, 0.0f, 0.0f), DefaultTexture::None};
}
constexpr ShaderProperty v(const char* name, glm::vec4 value) {
    return {name, PropertyKind::Vector, value, DefaultTexture::None};
}
// The zero vector is only a filler; for textures the default is the texture kind.
constexpr ShaderProperty t(const char* name, DefaultTexture texture) {
    return {name, PropertyKind::Texture, glm::vec4(0.0f), texture};
}

// The names must match the uniforms in the shader source letter for letter, or the lookup gives -1
// and the value is never sent. A texture inserted between others moves the units of those after
// it.
const ShaderProperty kProperties[] = {
    t("_MainTex", DefaultTexture::White),
    t("_BumpMap", DefaultTexture::FlatNormal),
    t("_AlphaTex", DefaultTexture::White),
    t("_OverlayTex", DefaultTexture::Clear),
    t("_MatCap2", DefaultTexture::Black),
    v("_Color", glm::vec4(1.0f)),
    v("_Trasero", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)),
    v("_MatCapColor", glm::vec4(1.0f)),
    v("_MatCapOverlayColor", glm::vec4(1.0f)),
    v("_Fresnel_Color", glm::vec4(1.0f)),
    v("_Plano", glm::vec4(0.0f, 1.0f, 0.0f, 0.01f)),
    v("_E_Compuesto", glm::vec4(0.0f)),
    v("_CollageColor", glm::vec4(1.0f)),
    f("_Specular", 0.0f),
    f("_Gloss", 1.0f),
    f("_Potencia_reflections", 0.0f),
    f("_Fresnel_Negro", 0.0f),
    f("_Brillo", 0.0f),
    f("_Contraste", 1.0f),
    f("_Saturacion", 1.0f),
    f("_Alpha", 1.0f),
    f("_ViewMODE", 0.0f),
    f("_PlanoActivo", -1.0f),
    f("_Bisturi_Activo", -1.0f),
    // Distance attenuation, pushed as shader globals; a calibre of 0 turns it off.
    f("_LERPEDCalibre", 0.0f),
    f("_Calibre2", 1.0f),
    f("_MinimaDISTANCIA", 0.0f),
    v("_AtenuacionColor", glm::vec4(0.04f, 0.04f, 0.04f, 0.0f)),
};
} // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const ShaderProperty> shaderProperties() {
    return kProperties;
}

} // namespace platform
