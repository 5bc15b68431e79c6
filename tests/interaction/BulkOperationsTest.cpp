/*
 * Checks the operations that work on many structures at once: deleting, deselecting, inverting and
 * restoring. Each test selects structures by letter, calls the operation and compares both the
 * names left in play and the counters kept beside them. The counters are stored separately from
 * the structures, so the two can drift apart and are checked together.
 */
#include "PickFixture.h"

#include "core/GV.h"
#include "interaction/TOOLS_lib.h"
#include "platform/gfx/Primitives.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using KES::HISTOLOGYS_lib::HISTOLOGY;

namespace atlas::test {
namespace {

// Six structures in play, A to F, of two tissues (bone: A, C, E; muscle: B, D, F).
class BulkOperations : public PickFixture {
  protected:
    // Clears the list first because some tests call TearDown and SetUp again for each case on the
    // same fixture object.
    void SetUp() override {
        PickFixture::SetUp();
        structures.clear();
        const auto mesh = platform::Primitives::cube();
        for (int i = 0; i < 6; ++i)
            structures.push_back(scene->addStructure(
                std::string(1, static_cast<char>('A' + i)), mesh, {static_cast<float>(i), 0, 0}, 0.5f,
                i % 2 ? HISTOLOGY::MUSCULO_ESQUELETICO : HISTOLOGY::HUESO));
    }
    // Takes the letters 'A' to 'F' only; the letter is the index into the list and is not checked.
    KES::ObjDat& at(char name) { return *structures[static_cast<size_t>(name - 'A')]; }
    void select(const std::string& names) {
        for (char c : names)
            at(c).AdH.Select();
    }
    static KES::GV_packs::ObjDatArray& inPlay() { return KES::GV::get().STAGEs.main.GOs.InPlay; }
    // The names in play, and those selected.
    static std::string names(bool onlySelected) {
        // The set sorts the names, so the order in the array does not matter. It would also hide a
        // name present twice, which is why the deleting test compares n_counter as well.
        std::set<std::string> found;
        for (int i = 0; i < inPlay().n_counter; ++i) {
            const auto& od = inPlay().objs[static_cast<size_t>(i)];
            if (!onlySelected || od->AdH._selected) found.insert(od->gameObject->name);
        }
        std::string all;
        for (const auto& n : found)
            all += n;
        return all;
    }
    std::vector<std::shared_ptr<KES::ObjDat>> structures;
};

TEST_F(BulkOperations, DeletingAndDeselecting) {
    struct Case {
        const char* selected;
        bool deselectFirst;
        const char* remaining;
    } cases[] = {
        {"", false, "ABCDEF"}, {"", true, "ABCDEF"},  {"EF", false, "ABCD"},   {"BD", false, "ACEF"},
        {"BDEF", false, "AC"}, {"ABCDEF", false, ""}, {"ACF", true, "ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        TearDown();
        SetUp();
        select(c.selected);
        if (c.deselectFirst) KES::TOOLS_lib::Deseleccionar_Todo();
        KES::TOOLS_lib::Suprimir_estructuras_Seleccionadas();
        EXPECT_EQ(names(false), c.remaining);
        EXPECT_EQ(inPlay().n_counter, static_cast<int>(std::string(c.remaining).size()));
        // Zero in each case: what was selected has been either deleted or deselected.
        EXPECT_EQ(inPlay().n_selected, 0);
    }
}

TEST_F(BulkOperations, InvertingTwiceRestoresSelectionAndCount) {
    select("ACD");
    KES::TOOLS_lib::Invertir_estructuras_Seleccionadas();
    EXPECT_EQ(names(true), "BEF");
    EXPECT_EQ(inPlay().n_selected, 3);
    KES::TOOLS_lib::Invertir_estructuras_Seleccionadas();
    EXPECT_EQ(names(true), "ACD");
    EXPECT_EQ(inPlay().n_selected, 3);
}

// A was selected and is switched off, C and E are switched on, and B, being muscle, keeps its
// selection: AB becomes BCE.
TEST_F(BulkOperations, InvertingSimilarTogglesExactlyTheGuidesTissue) {
    select("AB");
    KES::TOOLS_lib::InvertirSimilares(structures[2]); // C, bone
    EXPECT_EQ(names(true), "BCE");
    EXPECT_EQ(inPlay().n_selected, 3);
}

// With nothing selected the operation applies to all six.
TEST_F(BulkOperations, RestoringTouchesTheSelectedOrAll) {
    struct Case {
        const char* selected;
        const char* restored;
    } cases[] = {{"C", "C"}, {"", "ABCDEF"}, {"AF", "AF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        TearDown();
        SetUp();
        for (auto& od : structures) {
            PickScene::cutByPlane(*od, {0, 0, 1, 1});
            od->AdH.Set_OverlayColor({1, 0, 0, 1});
        }
        select(c.selected);
        // The two calls together set each flag once. The selection has to outlast the first, or
        // the second would restore all six.
        KES::TOOLS_lib::Restaurar_estructuras(true, true, false);
        KES::TOOLS_lib::Restaurar_estructuras(false, false, true);
        // Collects the structures with neither cut nor colour; the others must still have both, so
        // a half restored one fails.
        std::string restored;
        for (auto& od : structures)
            if (!od->AdP.Get_PlanoActivo() && !od->AdH.IsColored())
                restored += od->gameObject->name;
            else
                EXPECT_TRUE(od->AdP.Get_PlanoActivo() && od->AdH.IsColored());
        EXPECT_EQ(restored, c.restored);
        const int left = 6 - static_cast<int>(restored.size());
        EXPECT_EQ(inPlay().n_cortadoplano, left);
        EXPECT_EQ(inPlay().n_colored, left);
    }
}

// Only B is restored, and it has no colour to lose. The count must stay at 1 for A and not drop to
// 0.
TEST_F(BulkOperations, RestoringAnUncolouredStructureKeepsTheColouredCount) {
    at('A').AdH.Set_OverlayColor({1, 0, 0, 1});
    at('B').AdH.Select();
    KES::TOOLS_lib::Restaurar_estructuras(false, false, true);
    EXPECT_EQ(inPlay().n_colored, 1);
    EXPECT_TRUE(at('A').AdH.IsColored());
}

} // namespace
} // namespace atlas::test
