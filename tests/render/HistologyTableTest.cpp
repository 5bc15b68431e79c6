// The histology table: its slots, its lookups, loading a preset into a slot, and giving the
// slots to the structures of the scene.
#include "SceneObjectFixture.h"

#include "composition/AtlasEstructure.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/HistologySceneCheck.h"
#include "render/HistologyTable.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using namespace KES::HISTOLOGYS_lib;

// Each test starts from a freshly created table with one slot per tissue. The table is global, so
// the script and the free functions change the same slots that the tests read.
class HistologyTable : public SceneObjectFixture {
  protected:
    void SetUp() override {
        SceneObjectFixture::SetUp();
        Create_GAME_HISTOLOGYS(kHistologyCount);
    }
    std::shared_ptr<KES::ObjDat> structure(HISTOLOGY tissue) {
        auto od = makeObject();
        od->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("E");
        od->informacion->histology = tissue;
        // Brightness and opacity start at 0.5, which differs from the 0 of an untouched slot and
        // from the values the tests put into slots. An object still at 0.5 has therefore not been
        // touched.
        od->AdH._Brillo = 0.5f;
        od->AdH._Alpha = 0.5f;
        return od;
    }
    // Uses the tissue's value as the index, which holds only while slot i carries tissue i. There
    // is no range check, so the tissue must be one of the table's own.
    static ATLAS_Histology& slot(HISTOLOGY t) { return *GAME_HISTOLOGYS()[static_cast<int>(t)]; }
};

TEST_F(HistologyTable, TheStartUpTableHasOneSlotInUsePerTissueWithTheRecordDefaults) {
    const auto& table = GAME_HISTOLOGYS();
    ASSERT_EQ(table.size(), 87u);
    for (int i = 0; i < kHistologyCount; ++i) {
        ASSERT_TRUE(table[i]);
        EXPECT_EQ(static_cast<int>(table[i]->Tejido), i);
        EXPECT_TRUE(table[i]->EnUso);
        EXPECT_FALSE(table[i]->IsInScene);
        // Zero brightness and zero opacity are real values, not a mark for "unset": applying such
        // a slot gives them to the object.
        EXPECT_EQ(table[i]->_Brillo, 0.0f);
        EXPECT_EQ(table[i]->_Alpha, 0.0f);
        EXPECT_EQ(table[i]->_Shader, "SUPERSHADER");
    }
}

TEST_F(HistologyTable, Lookups) {
    const auto& table = GAME_HISTOLOGYS();
    // Lookups return the slot object itself, not a copy, so a change made through the result
    // changes the table. A name that is not matched exactly gives null.
    EXPECT_EQ(HistologyName2GameHist("HUESO"), table[1]);
    EXPECT_EQ(HistologyName2GameHist("CRESTA_AMPUlAR"), table[67]);
    EXPECT_EQ(HistologyName2GameHist("hueso"), nullptr);
    EXPECT_EQ(HistologyName2GameHist("CRESTA_AMPULAR"), nullptr);
    EXPECT_EQ(HistologyName2GameHist(""), nullptr);
    EXPECT_EQ(Tejido2GameHist(HISTOLOGY::PIEL), table[86]);
    EXPECT_EQ(Tejido2GameHist(static_cast<HISTOLOGY>(87)), nullptr);
    EXPECT_EQ(Tejido2GameHistNumber(HISTOLOGY::VENA), HISTOLOGY::VENA);
    // For a tissue outside the table this form answers UNDEFINED, where the pointer lookup above
    // answers null.
    EXPECT_EQ(Tejido2GameHistNumber(static_cast<HISTOLOGY>(-3)), HISTOLOGY::UNDEFINED);
    table[7]->SetID("HIST#VENA#4");
    EXPECT_EQ(ID2GameHist("HIST#VENA#4"), table[7]);
    EXPECT_EQ(ID2GameHist("HIST#VENA#5"), nullptr);

    // Every start-up slot is in use: adding changes nothing.
    auto extra = std::make_shared<ATLAS_Histology>("HIST#PIEL#9");
    Anadir_GAME_HISTOLOGY(extra);
    EXPECT_EQ(std::count(table.begin(), table.end(), extra), 0);
    // With slots 3 and 5 both free, the new entry replaces the object in slot 3, the first free
    // one, and is marked as in use. Slot 5 stays free, so one call fills one slot.
    GAME_HISTOLOGYS()[3]->EnUso = false;
    GAME_HISTOLOGYS()[5]->EnUso = false;
    Anadir_GAME_HISTOLOGY(extra);
    EXPECT_EQ(GAME_HISTOLOGYS()[3], extra);
    EXPECT_TRUE(extra->EnUso);
    EXPECT_FALSE(GAME_HISTOLOGYS()[5]->EnUso);
}

TEST_F(HistologyTable, ALoadedPresetGivesItsSlotTheIdAndValuesButNotTheName) {
    auto bone = GAME_HISTOLOGYS()[1];
    bone->name = "slot name";
    bone->IsInScene = true;
    ATLAS_Histology loaded("HIST#HUESO#3");
    loaded.name = "preset name";
    // A tissue that disagrees with the slot on purpose. If it were copied, slot 1 would claim to
    // be PIEL and the rule that a slot's index equals its tissue would break.
    loaded.Tejido = HISTOLOGY::PIEL;
    loaded._Brillo = 0.25f;
    loaded._Alpha = 0.9f;
    loaded._Superficie_NORMAL = {1.0f, 0.9f, 0.8f, 1.0f};
    loaded.Default_MainTex_NAME = "X_B";
    loaded._Fresnel_Color = {1.0f, 0.0f, 0.0f, 1.0f};
    SetGameHistology(bone, loaded);
    EXPECT_EQ(bone->ID(), "HIST#HUESO#3");
    EXPECT_EQ(bone->name, "slot name");
    EXPECT_EQ(bone->Tejido, HISTOLOGY::HUESO);
    EXPECT_TRUE(bone->IsInScene);
    EXPECT_EQ(bone->_Brillo, 0.25f);
    EXPECT_EQ(bone->_Alpha, 0.9f);
    EXPECT_EQ(bone->_Superficie_NORMAL, loaded._Superficie_NORMAL);
    EXPECT_EQ(bone->Default_MainTex_NAME, "X_B");
    EXPECT_EQ(bone->_Fresnel_Color, loaded._Fresnel_Color);
    // Values are copied into the existing object instead of swapping the pointer, so code that
    // already holds this slot sees the loaded preset.
    EXPECT_EQ(GAME_HISTOLOGYS()[1], bone) << "the slot object stays";

    // No entry, or one outside the table: nothing changes.
    auto outside = std::make_shared<ATLAS_Histology>("HIST#HUESO#0");
    // An id with a valid tissue does not make an entry a slot: this object is not in the table, so
    // its brightness stays 0 instead of becoming 0.25.
    SetGameHistology(outside, loaded);
    SetGameHistology(nullptr, loaded);
    EXPECT_EQ(outside->_Brillo, 0.0f);
}

TEST_F(HistologyTable, ASceneOfBoneMarksOnlyTheBoneSlotAndTouchesOnlyItsObjects) {
    auto script = platform::Scene::current().createObject("ARRAYS")->addComponent<HISTOLOGYS_Script>();
    auto a = inPlay().Add(structure(HISTOLOGY::HUESO));
    auto b = inPlay().Add(structure(HISTOLOGY::HUESO));
    slot(HISTOLOGY::HUESO)._Brillo = 0.3f;
    slot(HISTOLOGY::HUESO)._Alpha = 1.0f;
    // One call both marks the slots whose tissue is present and applies them, so the two bones
    // take 0.3 and 1.0 from slot 1 with no further step.
    script->Aplicar_Todas_Las_Histologias();
    for (int i = 0; i < kHistologyCount; ++i)
        EXPECT_EQ(GAME_HISTOLOGYS()[i]->IsInScene, i == 1) << i;
    for (const auto& od : {a, b}) {
        EXPECT_FLOAT_EQ(od->AdH._Brillo, 0.3f);
        EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Alpha"), 1.0f);
    }

    // A muscle added later is untouched by the bone slot and gets its own untouched slot.
    auto m = inPlay().Add(structure(HISTOLOGY::MUSCULO_ESQUELETICO));
    // The argument is the slot number. Slot 1 is bone, so the muscle keeps its 0.5; slot 4 is the
    // muscle's own and, still at its start-up values, sets both numbers to 0.
    script->APLICAR_HISTOLOGIA_A_TODOS(1);
    EXPECT_FLOAT_EQ(m->AdH._Brillo, 0.5f);
    script->APLICAR_HISTOLOGIA_A_TODOS(4);
    EXPECT_EQ(m->AdH._Brillo, 0.0f) << "an untouched slot gives brightness 0";
    EXPECT_EQ(m->AdH._Alpha, 0.0f) << "and opacity 0";
    // Numbers just outside the table, 87 and -1, must be ignored. Nothing is compared afterwards;
    // the calls only have to return.
    script->APLICAR_HISTOLOGIA_A_TODOS(87);
    script->APLICAR_HISTOLOGIA_A_TODOS(-1);
}

TEST_F(HistologyTable, AnEmptyEntryEndsTheObjectArray) {
    // The null at index 1 ends the walk for marking and for applying alike. The vein at index 2 is
    // never counted, and the bone at index 3 keeps 0.5 although its slot is marked and holds 0.7.
    std::vector<std::shared_ptr<KES::ObjDat>> objects = {
        structure(HISTOLOGY::HUESO), nullptr, structure(HISTOLOGY::VENA), structure(HISTOLOGY::HUESO)};
    CHECK_HISTOLOGYS_IN_ESCENE(GAME_HISTOLOGYS(), objects);
    EXPECT_TRUE(slot(HISTOLOGY::HUESO).IsInScene);
    EXPECT_FALSE(slot(HISTOLOGY::VENA).IsInScene) << "after the empty entry";
    slot(HISTOLOGY::HUESO)._Brillo = 0.7f;
    slot(HISTOLOGY::HUESO).APLICAR_HISTOLOGIA_A_TODOS(objects);
    EXPECT_FLOAT_EQ(objects[0]->AdH._Brillo, 0.7f);
    EXPECT_FLOAT_EQ(objects[3]->AdH._Brillo, 0.5f) << "after the empty entry";
}

} // namespace
} // namespace atlas::test
