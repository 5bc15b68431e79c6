// The reader of one stored label element, on the fixture files under fixtures/labels: the colour
// fix of older documents, the 40-slot cloud, the link to a cut structure, and the malformed
// elements it refuses.
#include "net/LabelReader.h"
#include "annotation/LabelRecords.h"
#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Result.h"
#include "platform/scene/Scene.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace atlas::test {
namespace {

using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
namespace fs = std::filesystem;

fs::path LabelFixtures() {
    // Built from the source directory given at compile time, so the tests find their files from
    // whatever directory they are run in.
    return fs::path(ATLAS_SOURCE_DIR) / "tests" / "net" / "fixtures" / "labels";
}

class LabelReader : public FreshGlobals {
  protected:
    // The tests put named objects into the current scene, and the reader looks structures up by
    // name. Without the reset, an "E_A" or "E_CUT" of one test could be found by the next.
    void TearDown() override {
        platform::Scene::reset();
        FreshGlobals::TearDown();
    }

    // Loads a fixture into `doc` and reads its "L" element. A file that cannot be opened gives an
    // empty text, which fails to parse, so the test fails with the fixture's name. Each call
    // discards the document loaded before.
    platform::Result<KES::LABELS_lib::LabelPtr> Read(const std::string& fixture) {
        std::ifstream in(LabelFixtures() / fixture);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(doc.load_string(text.str().c_str())) << fixture;
        return KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(doc.child("L"));
    }

    // A structure object cut by a plane and a sphere, as the loader leaves it.
    std::shared_ptr<KES::ObjDat> CutStructure(const char* name) {
        auto object = platform::Scene::current().createObject(name);
        object->addComponent<AsignadorDeInformacion>();
        auto OD = object->addComponent<KES::ATLAS_ObjDataKeeper>()->ObjDat;
        // Values with and without offset differ on purpose (plane 2 and 2.5, radius 4 and 4.5), so
        // a reader that swaps the two is caught.
        OD->AdP.FormulaDelPlano_SinOFFSET = {0, 1, 0, 2};
        OD->AdP.FormulaDelPlano = {0, 1, 0, 2.5f};
        OD->AdE.E1 = {1, 2, 3};
        OD->AdE.Er = 4;
        OD->AdE.E_Compuesto = {1, 2, 3, 4.5f};
        return OD;
    }

    // A member and not a local of Read, so the element stays valid after Read returns.
    pugi::xml_document doc;
};

TEST_F(LabelReader, OlderColoursWithGreen204OrBlue245TakeTheDefaultGreenAndBlue) {
    // One old channel is enough to replace both green and blue, while red 0.2 and alpha 0.8 stay
    // as stored. The third row has neither old value and keeps its 0.3 and 0.4.
    const struct {
        const char* fixture;
        glm::vec4 color;
    } cases[] = {
        {"color-green-204.xml", {0.2f, 0.91f, 0.97f, 0.8f}},
        {"color-blue-245.xml", {0.2f, 0.91f, 0.97f, 0.8f}},
        {"color-kept.xml", {0.2f, 0.3f, 0.4f, 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto read = Read(c.fixture);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.value->color, c.color);
        EXPECT_EQ(read.value->multiple_surface_POINTARRAY.size(), 1u) << "a simple label has one empty slot";
        EXPECT_FALSE(read.value->multiple_surface_POINTARRAY[0]);
    }
}

TEST_F(LabelReader, ACloudOfMoreThanFortyPointsKeepsTheFirstFortyAndLogsOnce) {
    // The object must exist before the reading: a point whose object is not found gets no
    // triangle, and the triangle numbers are checked below.
    platform::Scene::current().createObject("E_A");
    platform::LogCapture log;
    const auto read = Read("points-45.xml");
    ASSERT_TRUE(read) << read.error;
    const auto& cloud = read.value->multiple_surface_POINTARRAY;
    ASSERT_EQ(cloud.size(), 40u);
    for (std::size_t i = 0; i < cloud.size(); ++i) {
        ASSERT_TRUE(cloud[i]) << i;
        // The points of the fixture count from 1, so slot 0 holds 1 and slot 39 holds 40. This
        // shows that the first forty are kept, in their order.
        EXPECT_EQ(cloud[i]->V.x, static_cast<float>(i + 1));
        EXPECT_EQ(cloud[i]->TriangleHitted, static_cast<int>(i + 1));
    }
    // 45 - 40 = 5 points are dropped, and one message reports them together.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "5 cloud points past the cloud dropped"), 1);
    EXPECT_TRUE(read.value->active) << "\"True\" is true in any letter case";
}

TEST_F(LabelReader, ALabelOnACutStructureTakesItsCutOnlyInA3DScene) {
    // The same element is read in both kinds of scene. The link to the structure, the opacities
    // and the cloud must come out alike; the cut alone may differ.
    for (const auto kind : {ATLAS_StageTypes::Basic3DViewer, ATLAS_StageTypes::HtmlLayout}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Removes the "E_CUT" of the round before, so the name stands for one object and the
        // comparison with OD is meaningful.
        platform::Scene::reset();
        // Set before Read, since the cut is taken or left out during the reading.
        KES::Pack::STAGEs().main.StageType = kind;
        const auto OD = CutStructure("E_CUT");
        const auto read = Read("linked-cut-structure.xml");
        ASSERT_TRUE(read) << read.error;
        const auto& L = *read.value;
        EXPECT_EQ(L.VisualID, "L_CUT") << "id wins over LabelID";
        EXPECT_EQ(L.associated_ATLAS_Estructure_Transform.get()->name, "E_CUT");
        EXPECT_TRUE(L.asociate_AsignadorDeInformacion_Script);
        // The label holds its structure's data through a weak pointer, so it does not keep it
        // alive; OD and the keeper component do that here.
        EXPECT_EQ(L.asociated_OD.lock(), OD);
        const bool cut = kind == ATLAS_StageTypes::Basic3DViewer;
        // Outside the 3D scene each cut field must stay zero although the structure has a cut.
        EXPECT_EQ(L.Self_FORMULADEPLANO_SIN_OFFSET, cut ? glm::vec4(0, 1, 0, 2) : glm::vec4(0.0f));
        EXPECT_EQ(L.Self_PLANO_OFFSET, cut ? glm::vec4(0, 1, 0, 2.5f) : glm::vec4(0.0f));
        EXPECT_EQ(L.Self_E1, cut ? glm::vec3(1, 2, 3) : glm::vec3(0.0f));
        EXPECT_EQ(L.Self_Er, cut ? 4.0f : 0.0f);
        EXPECT_EQ(L.Self_ESFERICO_OFFSET, cut ? glm::vec4(1, 2, 3, 4.5f) : glm::vec4(0.0f));
        EXPECT_EQ(L.minOpacidad, 0.25f);
        EXPECT_EQ(L.maxOpacidad, 0.75f);
        EXPECT_EQ(L.dist, 0.5f);
        EXPECT_TRUE(L.simetric);
        EXPECT_FALSE(L.active);
        EXPECT_EQ(L.WorldPosition, glm::vec3(0.5f, -1.25f, 2));
        // A five-field point keeps the radius 1; a point on no object keeps x, y, z and defaults.
        ASSERT_EQ(L.multiple_surface_POINTARRAY.size(), 40u);
        const auto& first = *L.multiple_surface_POINTARRAY[0];
        EXPECT_EQ(first.Transform.get()->name, "E_CUT");
        EXPECT_EQ(first.TriangleHitted, 17);
        EXPECT_EQ(first.paintradius, 1.0f);
        const auto& second = *L.multiple_surface_POINTARRAY[1];
        EXPECT_EQ(second.V, glm::vec3(0.75f, -1, 2));
        EXPECT_FALSE(second.Transform);
        EXPECT_EQ(second.TriangleHitted, 0);
        EXPECT_EQ(second.paintradius, 1.0f) << "nothing after the failed lookup is read";
        EXPECT_FALSE(L.multiple_surface_POINTARRAY[2]);
    }
}

TEST_F(LabelReader, APointKeepsWhatWasReadBeforeItsFirstUnusableExtra) {
    platform::Scene::current().createObject("E_A");
    const auto read = Read("cloud-extras.xml");
    ASSERT_TRUE(read) << read.error;
    // The rows follow the order of the points in the fixture. The extras are read as object,
    // triangle, radius, and the first unusable one ends the reading: a bad triangle keeps the
    // object but leaves triangle 0 and radius 1, and a bad radius still keeps triangle 7.
    const struct {
        const char* what;
        bool onObject;
        int triangle;
        float radius;
    } cases[] = {
        {"object, triangle and radius", true, 7, 2.5f},
        {"an object that does not exist", false, 0, 1.0f},
        {"no object name", false, 0, 1.0f},
        {"a triangle that is no number", true, 0, 1.0f},
        {"a radius that is no number", true, 7, 1.0f},
        {"the position alone", false, 0, 1.0f},
    };
    const auto& cloud = read.value->multiple_surface_POINTARRAY;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cloud[i]);
        // z numbers the points from 1, so row i is known to be compared with its own point.
        EXPECT_EQ(cloud[i]->V, glm::vec3(0, 0, static_cast<float>(i + 1)));
        EXPECT_EQ(static_cast<bool>(cloud[i]->Transform), c.onObject);
        EXPECT_EQ(cloud[i]->TriangleHitted, c.triangle);
        EXPECT_EQ(cloud[i]->paintradius, c.radius);
    }
    // The slot after the last of the six points is empty, so no unusable extra has produced a
    // point of its own.
    EXPECT_FALSE(cloud[std::size(cases)]);
}

TEST_F(LabelReader, WithoutItsStructureALabelIsReadWithoutLinkOrCut) {
    // With a 3D scene the missing structure is the one reason for the empty cut. It is no error:
    // the label is read and its link fields stay empty.
    KES::Pack::STAGEs().main.StageType = ATLAS_StageTypes::Basic3DViewer;
    const auto read = Read("linked-cut-structure.xml");
    ASSERT_TRUE(read) << read.error;
    EXPECT_FALSE(read.value->associated_ATLAS_Estructure_Transform);
    EXPECT_FALSE(read.value->asociate_AsignadorDeInformacion_Script);
    EXPECT_FALSE(read.value->asociated_OD.lock());
    EXPECT_EQ(read.value->Self_Er, 0.0f);
}

TEST_F(LabelReader, TwoReadingsOfOneElementGetDifferentHashes) {
    const auto a = Read("color-kept.xml");
    const auto b = Read("color-kept.xml");
    ASSERT_TRUE(a && b);
    // The hash tells label objects apart, not contents: the same element read twice gives two
    // labels, and their hashes must not be equal.
    EXPECT_NE(a.value->LabelHash, b.value->LabelHash);
}

TEST_F(LabelReader, MalformedElementsAreRefusedWithTheirReason) {
    // Each fixture is expected to fail as a whole, with no partly read label. The last one shows
    // that the opacity fields belong together: minOpacidad needs maxOpacidad and dist beside it.
    const struct {
        const char* fixture;
        const char* reason;
    } cases[] = {
        {"malformed/worldposition-two-numbers.xml", "WorldPosition is unreadable"},
        {"malformed/color-three-fields.xml", "color is unreadable"},
        {"malformed/point-unreadable-x.xml", "cloud point of the label is unreadable"},
        {"malformed/no-texto.xml", "the label has no texto"},
        {"malformed/cloud-without-points.xml", "no multiple_surface_POINTARRAY"},
        {"malformed/minopacidad-alone.xml", "minOpacidad without maxOpacidad and dist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto read = Read(c.fixture);
        ASSERT_FALSE(read);
        // Searches for the reason inside the message, so the reader may add details around it.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

} // namespace
} // namespace atlas::test
