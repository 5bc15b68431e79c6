// Which shader a structure's material gets from its opacity mode, histology shader and cuts.
#include "SceneObjectFixture.h"

#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::SceneObjectType;
using KES::HISTOLOGYS_lib::OpacityMode;

// Adds nothing to its base. It gives these tests a suite name of their own on the shared scene
// set-up.
class ShaderChoice : public SceneObjectFixture {};

// Each row sets the inputs by hand, calls Select_Best_Shader once and reads back the shader name
// and the transparency flag. An image2D gets the flat shader whatever else is set. For a model, an
// explicit opaque or transparent mode overrides the histology shader, and only pordefecto consults
// it. That comparison is exact: "FragTRANS" gives the Trans family, "fragtrans" does not.
TEST_F(ShaderChoice, FamilyFromOpacityAndVariantFromTheFirstFlagSet) {
    struct Case {
        SceneObjectType type;
        OpacityMode mode;
        const char* histologyShader;
        // The flags rank in this order. With all three set the result is a Cullback shader, with
        // plane and sphere it is CortePlano, and only the sphere alone gives CorteEsferico.
        bool backCulling, plane, sphere;
        // Differs from the expected name in every row but the last, so a call that changed nothing
        // would fail. In the last row the two are equal because keeping the shader is the result
        // under test.
        const char* before;
        const char* expected;
        // The flag expected after the call. It follows the chosen family rather than the mode
        // alone: the image2D row asks for transparent50 and still ends up false.
        bool transparent;
    } cases[] = {
        {SceneObjectType::image2D, OpacityMode::transparent50, "FragTRANS", true, true, true,
         "MS/MS_Surf_Cullback", "Custom/FlatTXT", false},
        {SceneObjectType::model3D, OpacityMode::pordefecto, "FragTRANS", false, true, false,
         "MS/MS_Surf_Cullback", "MS/MS_Surf_Trans_CortePlano", true},
        {SceneObjectType::model3D, OpacityMode::pordefecto, "SUPERSHADER", false, true, false,
         "MS/MS_Surf_Cullback", "MS/MS_Surf_CortePlano", false},
        {SceneObjectType::model3D, OpacityMode::pordefecto, "fragtrans", false, true, false,
         "MS/MS_Surf_Cullback", "MS/MS_Surf_CortePlano", false},
        {SceneObjectType::model3D, OpacityMode::opaque, "FragTRANS", false, true, false,
         "MS/MS_Surf_Cullback", "MS/MS_Surf_CortePlano", false},
        {SceneObjectType::model3D, OpacityMode::opaque, "SUPERSHADER", true, true, true,
         "MS/MS_Surf_CortePlano", "MS/MS_Surf_Cullback", false},
        {SceneObjectType::model3D, OpacityMode::transparent25, "SUPERSHADER", true, true, true,
         "MS/MS_Surf_CortePlano", "MS/MS_Surf_Trans_Cullback", true},
        {SceneObjectType::model3D, OpacityMode::transparent75, "SUPERSHADER", false, false, true,
         "MS/MS_Surf_Cullback", "MS/MS_Surf_Trans_CorteEsferico", true},
        {SceneObjectType::model3D, OpacityMode::opaque, "SUPERSHADER", false, true, true,
         "MS/MS_Surf_Cullback", "MS/MS_Surf_CortePlano", false},
        // No variant: the shader stays, while the family is still noted.
        {SceneObjectType::model3D, OpacityMode::transparent50, "SUPERSHADER", false, false, false,
         "MS/MS_Surf_CortePlano", "MS/MS_Surf_CortePlano", true},
    };
    // A new object for each row, so no shader, cut or flag carries over from the row before.
    for (const Case& c : cases) {
        auto od = makeObject(c.type, c.before);
        od->AdH._OpacityMode = c.mode;
        od->AdH._Shader = c.histologyShader;
        od->AdBC.BackCulling = c.backCulling;
        od->AdP.Set_PlanoActivo(c.plane);
        od->AdE.Set_BisturiActivo(c.sphere);
        // Starts at the opposite of the expected value, so the check below passes only if the call
        // really writes the flag. In the last row it starts false and must become true although no
        // shader is assigned.
        od->AdH.transparent = !c.transparent;
        od->AdH.Select_Best_Shader();
        EXPECT_EQ(shaderName(*od), c.expected) << c.expected;
        EXPECT_EQ(od->AdH.transparent, c.transparent) << c.expected;
    }
}

// Set_Shader has two paths: a shader equal to the one in use is only noted in CurrentShader, while
// a different one gives the renderer a material of its own before the change.
TEST_F(ShaderChoice, TheSameShaderOnlyRecordsItAndLeavesTheSharedMaterialShared) {
    auto od = makeObject();
    auto other = makeObject();
    // Both renderers now hold one material, so an edit made in place for the first object would
    // also show on the second.
    rendererOf(*other).setSharedMaterial(rendererOf(*od).sharedMaterial());
    // Taken after the sharing, as the reference for the identity checks below: equal means no
    // copy, different means the object got its own.
    const auto shared = rendererOf(*od).sharedMaterial();
    const auto& pack = KES::GV::get().SHADERs;

    od->AdH.Set_Shader(pack.shader_MS_Surf_CullBack);
    EXPECT_EQ(od->AdH.CurrentShader, pack.shader_MS_Surf_CullBack);
    EXPECT_EQ(rendererOf(*od).sharedMaterial(), shared) << "no copy was made";

    // This shader differs from the one in use, so the object must leave the shared material.
    // Otherwise the second object would turn into a CortePlano one as well.
    od->AdH.Set_Shader(pack.shader_MS_Surf_CortePlano);
    EXPECT_NE(rendererOf(*od).sharedMaterial(), shared);
    EXPECT_EQ(shaderName(*od), "MS/MS_Surf_CortePlano");
    EXPECT_EQ(shaderName(*other), "MS/MS_Surf_Cullback") << "the other object keeps its shader";
}

// Aplicar_Histologia stores the histology's shader name without touching the renderer. The name
// takes effect when Select_Best_Shader runs, so callers need both calls in this order.
TEST_F(ShaderChoice, AHistologyShaderWaitsForTheNextChoice) {
    auto od = makeObject();
    // An active cut is needed for the final check: with no flag set, Select_Best_Shader would keep
    // the Cullback shader and the new family would not show in the name.
    od->AdP.Set_PlanoActivo(true);
    KES::HISTOLOGYS_lib::ATLAS_Histology h;
    h._Shader = "FragTRANS";
    od->AdH.Aplicar_Histologia(h);
    EXPECT_EQ(shaderName(*od), "MS/MS_Surf_Cullback");
    od->AdH.Select_Best_Shader();
    EXPECT_EQ(shaderName(*od), "MS/MS_Surf_Trans_CortePlano");
}

TEST_F(ShaderChoice, ThePackFindsEveryShaderByItsName) {
    const auto& pack = KES::GV::get().SHADERs;
    // Pairs the address of each pack field with the name its shader must report, so two fields
    // swapped in the pack are caught as well as one left null.
    const std::pair<const KES::GV_packs::SHADERs::ShaderRef*, const char*> fields[] = {
        {&pack.shader_1PASS, "SUPERSHADER 1PASS LowFresnelQuality"},
        {&pack.shader_1PASS_Plano, "SUPERSHADER 1PASS Plano"},
        {&pack.shader_1PASS_Esferico, "SUPERSHADER 1PASS Esferico"},
        {&pack.shader_1PASS_CullBack, "SUPERSHADER 1PASS LowFresnelQuality_CullBack"},
        {&pack.shader_SUPERSHADER, "SUPERSHADER"},
        {&pack.shader_SUPERSHADER_CullBack, "SUPERSHADER_CullBack"},
        {&pack.shader_FragTrans, "SurfTRANS"},
        {&pack.shader_MS_Fragment_CullBack, "MS/MS_Fragment_Cullback"},
        {&pack.shader_MS_Fragment_CortePlano, "MS/MS_Fragment_CortePlano"},
        {&pack.shader_MS_Fragment_CorteEsferico, "MS/MS_Fragment_CorteEsferico"},
        {&pack.shader_MS_Surf_CullBack, "MS/MS_Surf_Cullback"},
        {&pack.shader_MS_Surf_CortePlano, "MS/MS_Surf_CortePlano"},
        {&pack.shader_MS_Surf_CorteEsferico, "MS/MS_Surf_CorteEsferico"},
        {&pack.shader_MS_Surf_Trans_CullBack, "MS/MS_Surf_Trans_Cullback"},
        {&pack.shader_MS_Surf_Trans_CortePlano, "MS/MS_Surf_Trans_CortePlano"},
        {&pack.shader_MS_Surf_Trans_CorteEsferico, "MS/MS_Surf_Trans_CorteEsferico"},
        {&pack.shader_Custom_FlatTXT, "Custom/FlatTXT"},
    };
    for (const auto& [field, name] : fields) {
        // Stops the test on a null field, because the next line dereferences it.
        ASSERT_NE(*field, nullptr) << name;
        EXPECT_EQ((*field)->name(), name);
    }
    EXPECT_FALSE(pack.ShaderNotSupported);
    EXPECT_FALSE(pack.CuttingNotSupported);
}

// A failed lookup returns null and logs one error, so the caller has to cope with the null while
// the log tells which name was wrong.
TEST_F(ShaderChoice, AShaderNameThatDoesNotResolveIsAnErrorNamingIt) {
    platform::LogCapture log;
    // Built while the capture is already listening, so errors logged during construction would be
    // counted. The normal names must produce none.
    KES::GV_packs::SHADERs pack;
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Shader pack"), 0);
    EXPECT_EQ(KES::GV_packs::FindPackShader("MS/No_Such_Program"), nullptr);
    // The quotes are part of the searched text, so the message has to carry the whole name as it
    // was asked for.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "\"MS/No_Such_Program\""), 1);
}

} // namespace
} // namespace atlas::test
