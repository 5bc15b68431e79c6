/*
 * Holds the material values of an object and writes them to its own material, one group of
 * properties per refresh method. Applying a tissue preset copies its values into the record and
 * then runs ACTIVAR_SCRIPT, which pushes them in one sweep. The shader is chosen apart from that
 * by Select_Best_Shader, from object type, opacity mode and the active cut. A refresh without a
 * material to write to does nothing, while the record keeps its values for a later push.
 */
#include "render/MaterialState.h"

#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Renderer.h"
#include "render/AtlasHistology.h"
#include "render/ObjectMaterial.h"
#include "render/ShaderPack.h"

namespace KES::ASIGNADORES_lib {
namespace {
using HISTOLOGYS_lib::OpacityMode;

// Refers to the pack's shaders: the choice runs at every evaluation of every object, and copies
// of the handles would cost an atomic count each.
struct ShaderFamily {
    const AdH::ShaderRef& opaque;
    const AdH::ShaderRef& transparent;
    const AdH::ShaderRef& of(bool isTransparent) const { return isTransparent ? transparent : opaque; }
};

// Only pordefecto reads the shader name. The other modes decide alone, so opaque gives false even
// for "FragTRANS".
bool isTransparent(OpacityMode mode, const std::string& shaderName) {
    switch (mode) {
    case OpacityMode::pordefecto:
        return shaderName == "FragTRANS";
    case OpacityMode::transparent25:
    case OpacityMode::transparent50:
    case OpacityMode::transparent75:
        return true;
    case OpacityMode::opaque:
        break;
    }
    return false;
}

// Textures come from the record unless the structure names its own or the composition gives it
// a second one.
void takeTexture(const std::string& ownId, const std::string& secondId, AdH::TextureRef& texture,
                 glm::vec2& scale, const AdH::TextureRef& presetTexture, const glm::vec2& presetScale) {
    // One id is enough to keep both the texture and its scale; the two are taken or kept together.
    if (!ownId.empty() || !secondId.empty()) return;
    texture = presetTexture;
    scale = presetScale;
}

void pushTexture(const ObjDat* owner, const char* name, const AdH::TextureRef& texture,
                 const glm::vec2& scale) {
    auto m = OwnMaterialOf(owner);
    if (!m) return;
    m->setTexture(name, texture);
    m->setTextureScale(name, scale);
}

void pushFloat(const ObjDat* owner, const char* name, float value) {
    if (auto m = OwnMaterialOf(owner)) m->setFloat(name, value);
}
} // namespace

// Alpha counts as much as the colour channels. One channel off by 0.001 gives 1e-6 and already
// differs; the margin only absorbs rounding.
bool SameColor(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Brightness, contrast, saturation and alpha have no call here because Refresh_SelectionColor
// pushes them along with the colours.
void AdH::ACTIVAR_SCRIPT() {
    if (!RendererOf(Root_ObjDat)) return;
    Refresh_ViewMode();
    Refresh_SelectionColor();
    Refresh_MainTxt();
    Refresh_BumpMap();
    Refresh_AlphaTxt();
    Refresh_GlossSpecular();
    Refresh_MatCap();
}

void AdH::Aplicar_Histologia(const HISTOLOGYS_lib::ATLAS_Histology& h) {
    _Superficie_NORMAL = h._Superficie_NORMAL;
    _Trasero_NORMAL = h._Trasero_NORMAL;
    _Trasero_ColorTAC = h._Trasero_ColorTAC;
    _Trasero_TAC = h._Trasero_TAC;
    _MatCapColor = h._MatCapColor;
    _MatCapOverlayColor = h._MatCapOverlayColor;
    _Shader = h._Shader;
    // Refresh_SelectionColor computes _Color and _Trasero anew from the base colours, so these two
    // copies last only when there is no material.
    _Color = h._Color;
    _Trasero = h._Trasero;
    // Lets the id reads below run without a null test when the object has no record; built once,
    // on the first call.
    static const ESTRUCTURES_lib::ATLAS_Estructure noRecord("");
    const ESTRUCTURES_lib::ATLAS_Estructure& record =
        Root_ObjDat && Root_ObjDat->informacion ? *Root_ObjDat->informacion : noRecord;
    // Decided per texture: a structure with its own MainTxt_ID still takes the preset's bump and
    // alpha textures where it has no ids for those.
    takeTexture(record.MainTxt_ID, MainTxt_2nd_ID, Default_MainTex, Default_MainTex_uv, h.Default_MainTex,
                h.Default_MainTex_uv);
    takeTexture(record.BumpMap_ID, BumpMap_2nd_ID, Default_BumpMap, Default_BumpMap_uv, h.Default_BumpMap,
                h.Default_BumpMap_uv);
    takeTexture(record.AlphaTxt_ID, AlphaTxt_2nd_ID, _AlphaTxT, _AlphaTxT_uv, h.Default_AlphaTxT,
                h.Default_AlphaTxT_uv);
    _Specular = h._Specular;
    _Gloss = h._Gloss;
    MatCap2 = h.MatCap2;
    _Potencia_reflections = h._Potencia_reflections;
    _Brillo = h._Brillo;
    _Contraste = h._Contraste;
    _Fresnel_Negro = h._Fresnel_Negro;
    _Fresnel_Color = h._Fresnel_Color;
    _Saturacion = h._Saturacion;
    _Alpha = h._Alpha;
    ACTIVAR_SCRIPT();
}

void AdH::Select_Best_Shader() {
    // Reset first, so an image or a missing object leaves it false.
    transparent = false;
    if (!Root_ObjDat) return;
    const GV_packs::SHADERs& pack = Pack::SHADERs();
    if (Root_ObjDat->SOType == SceneObjectType::image2D) {
        Set_Shader(pack.shader_Custom_FlatTXT);
        return;
    }
    transparent = isTransparent(_OpacityMode, _Shader);
    const ShaderFamily cullBack{pack.shader_MS_Surf_CullBack, pack.shader_MS_Surf_Trans_CullBack};
    const ShaderFamily plane{pack.shader_MS_Surf_CortePlano, pack.shader_MS_Surf_Trans_CortePlano};
    const ShaderFamily sphere{pack.shader_MS_Surf_CorteEsferico, pack.shader_MS_Surf_Trans_CorteEsferico};
    // The first match wins: back culling, then the plane cut, then the spherical one. With none
    // active the current shader stays, though transparent is already updated.
    if (Root_ObjDat->AdBC.BackCulling)
        Set_Shader(cullBack.of(transparent));
    else if (Root_ObjDat->AdP.Get_PlanoActivo())
        Set_Shader(plane.of(transparent));
    else if (Root_ObjDat->AdE.Get_BisturiActivo())
        Set_Shader(sphere.of(transparent));
}

void AdH::Set_Shader(const ShaderRef& shader) {
    // Recorded even when there is no renderer to set it on.
    CurrentShader = shader;
    platform::Renderer* renderer = RendererOf(Root_ObjDat);
    // Compared on the material as it is, so that an unchanged shader copies no shared material.
    if (!renderer || !renderer->sharedMaterial() || renderer->sharedMaterial()->shader() == shader) return;
    renderer->material()->setShader(shader);
}

// Only the alpha value goes out at once; the choice between opaque and transparent shader follows
// at the next Select_Best_Shader.
void AdH::Set_OpacityMode(HISTOLOGYS_lib::OpacityMode mode) {
    _OpacityMode = mode;
    Refresh_Alpha();
}

void AdH::Refresh_ViewMode() {
    // The enum's number reaches the shader as a float, so renumbering ViewMODE changes what the
    // shader receives.
    pushFloat(Root_ObjDat, "_ViewMODE", static_cast<float>(static_cast<int>(_ViewMODE)));
}

void AdH::Refresh_MainTxt() {
    pushTexture(Root_ObjDat, "_MainTex", Default_MainTex, Default_MainTex_uv);
}

void AdH::Refresh_BumpMap() {
    pushTexture(Root_ObjDat, "_BumpMap", Default_BumpMap, Default_BumpMap_uv);
}

void AdH::Refresh_AlphaTxt() {
    pushTexture(Root_ObjDat, "_AlphaTex", _AlphaTxT, _AlphaTxT_uv);
}

// Not part of ACTIVAR_SCRIPT, so a change of _OverlayTex needs this call.
void AdH::Refresh_OverlayTxt() {
    pushTexture(Root_ObjDat, "_OverlayTex", _OverlayTex, _OverlayTex_uv);
}

void AdH::Refresh_GlossSpecular() {
    pushFloat(Root_ObjDat, "_Specular", _Specular);
    pushFloat(Root_ObjDat, "_Gloss", _Gloss);
}

void AdH::Refresh_MatCap() {
    auto m = OwnMaterialOf(Root_ObjDat);
    if (!m) return;
    m->setTexture("_MatCap2", MatCap2);
    m->setFloat("_Potencia_reflections", _Potencia_reflections);
    m->setFloat("_Fresnel_Negro", _Fresnel_Negro);
    m->setColor("_Fresnel_Color", _Fresnel_Color);
}

void AdH::Refresh_Brillo() {
    // A selected object gets a fixed 0.4, which leaves the flash out; otherwise _Brillo 1 with a
    // flash red of 0.5 gives 1.125.
    pushFloat(Root_ObjDat, "_Brillo", _selected ? 0.4f : _Brillo + 0.25f * FlashingColor.r);
}

void AdH::Refresh_Contraste() {
    pushFloat(Root_ObjDat, "_Contraste", _selected ? 1.2f : _Contraste);
}

void AdH::Refresh_Fresnel() {
    auto m = OwnMaterialOf(Root_ObjDat);
    if (!m) return;
    // _FlashBlack scales the values on their way out: 1 passes them unchanged, 0 removes them, and
    // the fields themselves are not altered.
    m->setFloat("_Fresnel_Negro", _Fresnel_Negro * _FlashBlack);
    m->setColor("_Fresnel_Color", _Fresnel_Color * _FlashBlack);
}

void AdH::Refresh_Saturacion() {
    pushFloat(Root_ObjDat, "_Saturacion", _Saturacion * _FlashBlack);
}

void AdH::Refresh_Alpha() {
    // The three transparent modes replace _Alpha without storing the result, so going back to
    // pordefecto or opaque restores the object's own value.
    float alpha = _Alpha;
    switch (_OpacityMode) {
    case OpacityMode::transparent25:
        alpha = 0.25f;
        break;
    case OpacityMode::transparent50:
        alpha = 0.5f;
        break;
    case OpacityMode::transparent75:
        alpha = 0.75f;
        break;
    case OpacityMode::pordefecto:
    case OpacityMode::opaque:
        break;
    }
    pushFloat(Root_ObjDat, "_Alpha", alpha);
}

void AdH::RefreshSelect() {
    Refresh_SelectionColor();
}

void AdH::Compute_MaterialHash() {
    platform::Log::message("Compute_MaterialHash");
}

} // namespace KES::ASIGNADORES_lib
