/*
 * Checks how shaders are found by name, how a Material stores values under property names, and how
 * a Renderer uses both. Shader::find hands out one shared object per name, and a Material keeps
 * the shader it was made with. A Renderer may share its Material with others until material() is
 * called, which gives it a copy of its own. The last test leaves materials aside and follows a
 * mesh from its MeshFilter to the renderer's world bounds.
 */
#include "platform/gfx/Material.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

TEST(Shader, EveryNameOfTheShaderPackResolves) {
    const char* names[] = {"SUPERSHADER 1PASS LowFresnelQuality",
                           "SUPERSHADER 1PASS Plano",
                           "SUPERSHADER 1PASS Esferico",
                           "SUPERSHADER 1PASS LowFresnelQuality_CullBack",
                           "SUPERSHADER",
                           "SUPERSHADER_CullBack",
                           "SurfTRANS",
                           "MS/MS_Fragment_Cullback",
                           "MS/MS_Fragment_CortePlano",
                           "MS/MS_Fragment_CorteEsferico",
                           "MS/MS_Surf_Cullback",
                           "MS/MS_Surf_CortePlano",
                           "MS/MS_Surf_CorteEsferico",
                           "MS/MS_Surf_Trans_Cullback",
                           "MS/MS_Surf_Trans_CortePlano",
                           "MS/MS_Surf_Trans_CorteEsferico",
                           "Custom/FlatTXT"};
    // Holds addresses, so two names that led to the same object would leave the set smaller than
    // the list of 17 names.
    std::set<const Shader*> distinct;
    for (const char* name : names) {
        auto shader = Shader::find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_EQ(shader->name(), name);
        EXPECT_EQ(Shader::find(name), shader) << "one object per name, so shaders compare by identity";
        distinct.insert(shader.get());
    }
    EXPECT_EQ(distinct.size(), std::size(names));
}

TEST(Shader, TheSurfaceProgramsHaveTheirCutsAndBlending) {
    // In this table back faces are culled exactly where there is no cut: a plane or sphere cut
    // opens the mesh, and its inside can then be seen.
    struct Case {
        const char* name;
        bool transparent, cullBack;
        ShaderCut cut;
    } cases[] = {
        {"MS/MS_Surf_Cullback", false, true, ShaderCut::None},
        {"MS/MS_Surf_CortePlano", false, false, ShaderCut::Plane},
        {"MS/MS_Surf_CorteEsferico", false, false, ShaderCut::Sphere},
        {"MS/MS_Surf_Trans_Cullback", true, true, ShaderCut::None},
        {"MS/MS_Surf_Trans_CortePlano", true, false, ShaderCut::Plane},
        {"MS/MS_Surf_Trans_CorteEsferico", true, false, ShaderCut::Sphere},
    };
    for (const Case& c : cases) {
        const ShaderVariant& v = Shader::find(c.name)->variant();
        EXPECT_EQ(v.transparent, c.transparent) << c.name;
        EXPECT_EQ(v.cullBack, c.cullBack) << c.name;
        EXPECT_EQ(v.cut, c.cut) << c.name;
        EXPECT_FALSE(v.flat) << c.name;
    }
    EXPECT_TRUE(Shader::find("Custom/FlatTXT")->variant().flat);
}

TEST(Shader, UnknownNameIsNoneWithAWarning) {
    LogCapture log;
    // An unknown name gives null, with no substitute shader, so callers have to check the result.
    EXPECT_EQ(Shader::find("Standard"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "Shader not found: Standard"), 1);
}

TEST(Material, PropertiesByNameAndTheirAbsentValues) {
    Material m(Shader::find("MS/MS_Surf_Cullback"));
    EXPECT_FALSE(m.hasProperty("_Brillo"));
    // Reading a name that was never set is no error: a float comes back as 0 and a texture scale
    // as 1, which leaves texture coordinates unchanged when multiplied.
    EXPECT_EQ(m.getFloat("_Brillo"), 0.0f);
    EXPECT_EQ(m.getTextureScale("_MainTex"), glm::vec2(1.0f));
    m.setFloat("_Brillo", 0.4f);
    // The fourth component is 2 on purpose of the check below: colours are stored as given, not
    // clamped to 1.
    m.setColor("_Trasero", {1.0f, 0.0f, 0.0f, 2.0f});
    m.setVector("_Plano", {0.0f, 1.0f, 0.0f, 0.01f});
    m.setTextureScale("_BumpMap", {2.0f, 3.0f});
    EXPECT_EQ(m.getFloat("_Brillo"), 0.4f);
    EXPECT_EQ(m.getVector("_Trasero"), glm::vec4(1.0f, 0.0f, 0.0f, 2.0f))
        << "colours and vectors share names";
    EXPECT_EQ(m.getColor("_Plano"), glm::vec4(0.0f, 1.0f, 0.0f, 0.01f));
    EXPECT_EQ(m.getTextureScale("_BumpMap"), glm::vec2(2.0f, 3.0f));
    // Setting only the scale makes the name count as present, while its texture is still null.
    // hasProperty therefore does not promise a texture.
    EXPECT_EQ(m.getTexture("_BumpMap"), nullptr);
    EXPECT_TRUE(m.hasProperty("_BumpMap"));
}

// Names that share a prefix or a length, set in turns and again: each keeps its own value.
TEST(Material, SettingAgainChangesOnlyThatName) {
    Material m;
    const char* names[] = {"_Color", "_Alpha", "_Color2", "_Colo", "_MatCapColor"};
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5; ++i) {
            // Floats and vectors under one name are separate values. The second round overwrites
            // the first, so name i ends with the float 10 + i and the vector 100 + i; "_Alpha", at
            // i = 1, holds 11 and 101.
            m.setFloat(names[i], static_cast<float>(10 * round + i));
            m.setVector(names[i], glm::vec4(static_cast<float>(100 * round + i)));
        }
    m.setTextureOffset("_MainTex", {0.5f, 0.25f});
    m.setTextureScale("_MainTex", {4.0f, 4.0f});
    // Copied before "_Alpha" becomes -1, so the copy must still give 11 afterwards. This shows
    // that the two materials share no storage for their values.
    const Material copy = m;
    m.setFloat("_Alpha", -1.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(copy.getFloat(names[i]), static_cast<float>(10 + i)) << names[i];
        EXPECT_EQ(copy.getVector(names[i]), glm::vec4(static_cast<float>(100 + i))) << names[i];
    }
    EXPECT_EQ(m.getFloat("_Alpha"), -1.0f);
    EXPECT_EQ(copy.getTextureOffset("_MainTex"), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(copy.getTextureScale("_MainTex"), glm::vec2(4.0f));
    // "_Co" begins several stored names but was never set itself. findFloat tells an absent value
    // from a stored 0, which getFloat cannot do.
    EXPECT_FALSE(m.findFloat("_Co").has_value());
}

class RendererMaterial : public atlas::test::FreshPlatform {};

TEST_F(RendererMaterial, OwnMaterialIsCopiedOnceFromTheSharedOne) {
    auto shared = std::make_shared<Material>(Shader::find("MS/MS_Surf_Cullback"));
    shared->setFloat("_Alpha", 1.0f);
    auto a = Scene::current().createObject("A")->addComponent<Renderer>();
    auto b = Scene::current().createObject("B")->addComponent<Renderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // The first call makes the copy and later calls return the same object, so writing through it
    // changes neither the shared material nor renderer b. The shader itself is not copied; both
    // materials point to the same one.
    auto own = a->material();
    own->setFloat("_Alpha", 0.25f);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "copied only the first time";
    EXPECT_EQ(shared->getFloat("_Alpha"), 1.0f);
    EXPECT_EQ(b->sharedMaterial()->getFloat("_Alpha"), 1.0f);
    EXPECT_EQ(own->shader(), shared->shader());
}

TEST_F(RendererMaterial, BoundsAreTheMeshBoxInTheWorld) {
    auto object = Scene::current().createObject("A");
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.5f}};
    object->addComponent<MeshFilter>()->mesh = mesh;
    auto renderer = object->addComponent<Renderer>();
    object->transform.position = {10.0f, 0.0f, 0.0f};
    object->transform.scale = glm::vec3(2.0f);
    // The mesh box runs from (-1, 0, 0) to (1, 2, 0.5), so its centre is (0, 1, 0.25) and its size
    // (2, 2, 0.5). Scaling by 2 doubles both, and the position then moves only the centre, by 10
    // in x.
    const Bounds b = renderer->bounds();
    EXPECT_EQ(b.center, glm::vec3(10.0f, 2.0f, 0.5f));
    EXPECT_EQ(b.size, glm::vec3(4.0f, 4.0f, 1.0f));
}

} // namespace
