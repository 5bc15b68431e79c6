// What the material record pushes to the object's own material.
#include "SceneObjectFixture.h"

#include "render/AtlasHistology.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::HISTOLOGYS_lib::ATLAS_Histology;
using KES::HISTOLOGYS_lib::OpacityMode;

// Most tests set values on the object's AdH, trigger a push and read the result from the material
// the renderer draws with. The named textures let a test tell which one arrived.
class MaterialPush : public SceneObjectFixture {
  protected:
    static std::shared_ptr<platform::Texture> texture(const char* name) {
        auto t = std::make_shared<platform::Texture>(2, 2);
        t->name = name;
        return t;
    }
};

TEST_F(MaterialPush, AlphaFollowsTheOpacityMode) {
    // The three transparent modes use a fixed alpha, while pordefecto and opaque use the object's
    // own _Alpha of 0.3. One object goes through the modes in this order, so getting 0.3 after
    // transparent75 also shows that the fixed alphas do not overwrite _Alpha.
    const std::pair<OpacityMode, float> cases[] = {
        {OpacityMode::transparent25, 0.25f}, {OpacityMode::transparent50, 0.5f},
        {OpacityMode::transparent75, 0.75f}, {OpacityMode::pordefecto, 0.3f},
        {OpacityMode::opaque, 0.3f},
    };
    auto od = makeObject();
    od->AdH._Alpha = 0.3f;
    for (const auto& [mode, alpha] : cases) {
        od->AdH.Set_OpacityMode(mode);
        EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Alpha"), alpha) << static_cast<int>(mode);
    }
}

TEST_F(MaterialPush, SelectionOverridesBrightnessAndContrast) {
    auto od = makeObject();
    ATLAS_Histology h;
    h._Brillo = -0.3f;
    h._Contraste = 1.7f;
    od->AdH.Aplicar_Histologia(h);
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Brillo"), -0.3f) << "at rest the flash adds nothing";
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Contraste"), 1.7f);
    // Select pushes at once, with no separate refresh: the material goes from -0.3 and 1.7 to 0.4
    // and 1.2.
    od->AdH.Select();
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Brillo"), 0.4f);
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Contraste"), 1.2f);
}

TEST_F(MaterialPush, AFullPushLeavesTheFresnelUnscaled) {
    auto od = makeObject();
    od->AdH._FlashBlack = 0.5f;
    od->AdH._Fresnel_Negro = 0.8f;
    od->AdH._Fresnel_Color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The narrow refresh scales by _FlashBlack: 0.8 times 0.5 gives 0.4. The full push below
    // writes the plain 0.8 over it, so the value on the material depends on which of the two ran
    // last.
    od->AdH.Refresh_Fresnel();
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Fresnel_Negro"), 0.4f);
    od->AdH.ACTIVAR_SCRIPT();
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Fresnel_Negro"), 0.8f);
    EXPECT_EQ(drawn(*od).getColor("_Fresnel_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Saturacion"), 0.5f) << "saturation stays scaled";
}

TEST_F(MaterialPush, AHistologyGivesOnlyTheTexturesTheObjectDoesNotNameItself) {
    struct Case {
        const char* ownMain;
        const char* secondBump;
        const char* main;
        const char* bump;
        const char* alpha;
    } cases[] = {
        {"", "", "histology main", "histology bump", "histology alpha"},
        {"T_MAIN", "", "own main", "histology bump", "histology alpha"},
        {"T_MAIN", "T_BUMP2", "own main", "own bump", "histology alpha"},
    };
    ATLAS_Histology h;
    h.Default_MainTex = texture("histology main");
    h.Default_BumpMap = texture("histology bump");
    h.Default_BumpMap_uv = {2.0f, 3.0f};
    h.Default_AlphaTxT = texture("histology alpha");
    for (const Case& c : cases) {
        auto od = makeObject();
        od->informacion->MainTxt_ID = c.ownMain;
        od->AdH.BumpMap_2nd_ID = c.secondBump;
        od->AdH.Default_MainTex = texture("own main");
        od->AdH.Default_BumpMap = texture("own bump");
        od->AdH.Aplicar_Histologia(h);
        EXPECT_EQ(drawn(*od).getTexture("_MainTex")->name, c.main);
        EXPECT_EQ(drawn(*od).getTexture("_BumpMap")->name, c.bump);
        EXPECT_EQ(drawn(*od).getTexture("_AlphaTex")->name, c.alpha);
    }
    auto od = makeObject();
    od->AdH.Aplicar_Histologia(h);
    // The texture scale travels with the bump map, so an object that takes the histology's map is
    // also tiled 2 by 3.
    EXPECT_EQ(drawn(*od).getTextureScale("_BumpMap"), glm::vec2(2.0f, 3.0f));
}

TEST_F(MaterialPush, ViewModeAndTexturesReachTheObjectsOwnCopyOnly) {
    auto od = makeObject();
    auto other = makeObject();
    // Both renderers start out on one and the same material. A push that wrote to it directly
    // would show up on the other object too, so the missing properties there prove that the first
    // object got a copy of its own.
    rendererOf(*other).setSharedMaterial(rendererOf(*od).sharedMaterial());
    od->AdH._ViewMODE = KES::ViewMODE::ISOLATION;
    od->AdH.Refresh_ViewMode();
    od->AdH._OverlayTex = texture("paint");
    od->AdH._OverlayTex_uv = {1.0f, 1.0f};
    od->AdH.Refresh_OverlayTxt();
    // ISOLATION reaches the shader as -1.
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_ViewMODE"), -1.0f);
    EXPECT_EQ(drawn(*od).getTexture("_OverlayTex")->name, "paint");
    EXPECT_FALSE(drawn(*other).hasProperty("_ViewMODE"));
    EXPECT_FALSE(drawn(*other).hasProperty("_OverlayTex"));
}

TEST_F(MaterialPush, WithoutOwnerOrRendererNothingHappens) {
    auto bare = makeBareObject();
    auto detached = makeBareObject();
    // One object merely lacks a renderer; this one also has its four helpers initialised without
    // an owner. Both go through the same calls, which must cope with either gap.
    detached->AdH.Initialize(nullptr);
    detached->AdP.Initialize(nullptr);
    detached->AdE.Initialize(nullptr);
    detached->AdBC.Initialize(nullptr);
    for (auto* od : {bare.get(), detached.get()}) {
        od->AdH.ACTIVAR_SCRIPT();
        od->AdH.Aplicar_Histologia(ATLAS_Histology());
        od->AdH.Select_Best_Shader();
        od->AdH.Set_OverlayColor({1, 0, 0, 1});
        od->AdH.Refresh_Alpha();
        od->AdP.Set_PlanoActivo(true);
        od->AdP.ACTIVAR_SCRIPT(true, true);
        od->AdE.Set_BisturiActivo(true);
        od->AdE.ACTIVAR_SCRIPT();
        od->AdBC.actualizar_backculling();
        EXPECT_TRUE(od->AdBC.nerver_backullicez) << "no decision without a renderer";
        EXPECT_EQ(od->AdH._Color, KES::ASIGNADORES_lib::kNeutralGrey) << "no colour computation either";
        // The weak reference to a material was never bound, since there was no renderer to take
        // one from.
        EXPECT_TRUE(od->AdP.MAT.expired());
    }
}

} // namespace
} // namespace atlas::test
