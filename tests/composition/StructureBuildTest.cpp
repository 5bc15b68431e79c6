// The structure receiver and builder (names, second textures, requests and their task ids),
// one structure loaded by id, and the clean-up of the scene (sweep, duplicates, page layouts).
#include "LoadFixture.h"

#include "composition/AtlasTexture.h"
#include "core/MultiTASK.h"
#include "core/TASK_lib.h"
#include "core/TransLocales.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"

namespace atlas::test {
namespace {

using KES::ENVIRONMENT_lib::LoadMode;

class StructureBuild : public LoadFixture {
  protected:
    static std::shared_ptr<platform::Texture> texture(const std::string& id) {
        auto record = std::dynamic_pointer_cast<KES::TEXTURES_lib::ATLAS_Texture>(
            KES::GV::get().RESOURCES.Resources_ARRAY.Find(id));
        return record ? record->texture : nullptr;
    }
    static bool registered(const std::string& id) {
        return KES::GV::get().RESOURCES.Resources_ARRAY.Find(id) != nullptr;
    }
};

TEST_F(StructureBuild, SecondTexturesWinAndOnlyWhatIsNamedIsAskedFor) {
    cacheStructure("E_A", "M_A", "X_A", "<Translation_ID></Translation_ID>");
    cache("X_2", I::DownloadTEXTURE, readFixtureText("records/texture_png.xml"));
    cache("X_BUMP", I::DownloadTEXTURE, readFixtureText("records/texture_png.xml"));
    cacheStructure("E_B", "M_B", "X_B", "<BumpMap_ID>X_BUMP</BumpMap_ID>");
    buildScene();
    auto h = load(Composition(Entry("E_A", "<MainTxt_2nd_ID>X_2</MainTxt_2nd_ID>") + Entry("E_B")));
    ASSERT_TRUE(loaded(h));
    const auto A = inPlay("E_A"), B = inPlay("E_B");
    ASSERT_TRUE(A && B);
    // Only the second main texture of E_A was asked for; its own one never was.
    EXPECT_FALSE(registered("X_A"));
    EXPECT_EQ(A->AdH.Default_MainTex, texture("X_2"));
    EXPECT_EQ(A->AdH.Default_MainTex_uv, glm::vec2(1.0f));
    EXPECT_EQ(A->AdH.Default_BumpMap, nullptr);
    EXPECT_EQ(B->AdH.Default_MainTex, texture("X_B"));
    EXPECT_EQ(B->AdH.Default_BumpMap, texture("X_BUMP"));
    // An empty translation id shows the structure's id.
    EXPECT_EQ(A->informacion->nameTRANSLATED.TransMsg, "E_A");
    // The name's Latin message is the translation id, though Latin is not switched on.
    const auto latin = KES::TRANS_lib::GetLocale("LA");
    ASSERT_TRUE(latin && !latin->available);
    EXPECT_EQ(B->informacion->nameTRANSLATED.GetMsg_from_Infos(latin),
              std::optional<std::string>(B->informacion->Translation_ID));
    EXPECT_FALSE(B->informacion->Translation_ID.empty());
    EXPECT_EQ(A->informacion->histology, KES::HISTOLOGYS_lib::HISTOLOGY::HUESO);
    // Task ids: structure id, part, record id and the global item count, so they never clash.
    std::shared_ptr<KES::TASK_lib::MultiTASK> MT;
    for (const auto& task : KES::GV::get().TASKS.MultiTASKS)
        if (task && task->ID().rfind("LOADINGCOMPComp#T_", 0) == 0) MT = task;
    ASSERT_TRUE(MT);
    int secondItems = 0;
    std::string meshA, meshB;
    for (const auto& TI : MT->tasks) {
        if (!TI) continue;
        if (TI->ID().rfind("E_A_MainTxt_2nd_X_2_", 0) == 0) ++secondItems;
        if (TI->ITEM_ID == "M_A") meshA = TI->ID();
        if (TI->ITEM_ID == "M_B") meshB = TI->ID();
    }
    EXPECT_EQ(secondItems, 1);
    EXPECT_EQ(meshA.rfind("E_A_mesh_M_A_", 0), 0u);
    EXPECT_EQ(meshB.rfind("E_B_mesh_M_B_", 0), 0u);
    EXPECT_NE(meshA.substr(13), meshB.substr(13));
}

TEST_F(StructureBuild, OneStructureByIdIsBuiltUnderTheBody) {
    cacheStructure("E_A", "M_A", "");
    buildScene();
    comps->ReadyToDownloadMeshes = comps->ReadyToLoadMeshes = true;
    auto h = comps->startRoutine(comps->Cargar_Estructura_MANUALMENTE("E_A"));
    auto* object = platform::Scene::current().find("E_A");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->parent(), platform::Scene::current().find("CUERPO"));
    const auto loading = stage().GOs.InLoading.FindByVisualID("E_A");
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->AdP.Get_PlanoActivo());
    EXPECT_EQ(loading->AdH.Get_OverlayColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    ASSERT_TRUE(runUntil([&] { return h.done(); }));
    EXPECT_TRUE(inPlay("E_A"));
    EXPECT_EQ(count(stage().GOs.InLoading), 0);
    // An empty id makes nothing and ends at once.
    EXPECT_TRUE(comps->startRoutine(comps->Cargar_Estructura_MANUALMENTE("")).done());
}

TEST_F(StructureBuild, SweepDuplicatesAndPageLayouts) {
    for (const char* id : {"E_A", "E_B", "E_C"})
        cacheStructure(id, std::string("M_") + (id + 2), "");
    buildScene();
    // The same id three times: one object stays, the others are destroyed.
    ASSERT_TRUE(loaded(load(Composition(Entry("E_A") + Entry("E_A") + Entry("E_A") + Entry("E_B")))));
    platform::LogCapture log;
    comps->FixEnviroment();
    EXPECT_EQ(count(stage().GOs.InPlay), 2);
    int named = 0;
    for (const auto& o : platform::Scene::current().objects())
        if (o->name == "E_A" && !o->destroyRequested()) ++named;
    EXPECT_EQ(named, 1);

    // Two marked neighbours are both swept.
    ASSERT_TRUE(loaded(load(Composition(Entry("E_A") + Entry("E_B") + Entry("E_C")))));
    comps->Eliminar_Estructuras_Sobrantes_PASO1();
    inPlay("E_C")->DESTRUIBLE = false;
    comps->Eliminar_Estructuras_Sobrantes_PASO2();
    EXPECT_EQ(count(stage().GOs.InPlay), 1);
    EXPECT_TRUE(inPlay("E_C"));

    // A page layout empties the 3D scene and is never restricted; the repair leaves it alone.
    ASSERT_TRUE(
        loaded(load("<KEDATA><Datos><ID>P</ID><StageType>HtmlLayout</StageType><anticopy>true</anticopy>"
                    "</Datos><ENVIRONMENT/></KEDATA>")));
    EXPECT_EQ(count(stage().GOs.InPlay), 0);
    EXPECT_FALSE(stage().anticopy);
    EXPECT_EQ(stage().StageType, KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout);
    EXPECT_EQ(gui->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
}

} // namespace
} // namespace atlas::test
