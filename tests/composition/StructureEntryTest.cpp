// Structure entries: what the writer leaves out and how it rounds, what the reader takes back
// and refuses, and whether the cut objects share one plane.
#include "composition/StructureEntry.h"
#include "composition/EnvironmentCreation.h"
#include "composition/SameCut.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {

using KES::ENVIRONMENT_lib::CREATION;
using KES::ENVIRONMENT_lib::ReadStructureEntry;

// The writer takes no list of structures: it finds them in the global InPlay list, which object()
// fills. A test therefore sets up its objects first, calls written() afterwards, and inspects the
// E elements or passes one to ReadStructureEntry.
class StructureEntries : public atlas::test::FreshGlobals {
  protected:
    // The same id names the record and the scene object, and the entry joins InPlay at once.
    // Changes made through the returned pointer still reach the writer, because the list shares
    // the object.
    std::shared_ptr<KES::ObjDat> object(const std::string& id) {
        auto OD = std::make_shared<KES::ObjDat>();
        OD->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>(id);
        OD->gameObject = platform::Scene::current().createObject(id);
        KES::GV::get().STAGEs.main.GOs.InPlay.Add(OD);
        return OD;
    }
    // The returned node points into the caller's document, which has to stay alive while it is
    // used.
    static pugi::xml_node written(pugi::xml_document& doc) {
        return CREATION::Add_EstructuresDeComposicion(doc.append_child("ENVIRONMENT"));
    }
    // An absent child and an empty one both give "", so tests that care about absence ask for the
    // child itself.
    static std::string text(const pugi::xml_node& E, const char* child) {
        return E.child(child).text().as_string();
    }
};

// A mirrored scale of -1 alone counts as neutral and is not written, and so does a shift of
// 0.000005, while 0.01 is enough to be saved.
TEST_F(StructureEntries, PlacementIsWrittenOnlyWhenItIsNotNeutral) {
    struct Case {
        glm::vec3 position;
        glm::vec3 scale;
        bool written;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}, false},         {{0, 0, 0}, {-1, 1, 1}, false},
        {{0.000005f, 0, 0}, {1, 1, 1}, false}, {{0.01f, 0, 0}, {1, 1, 1}, true},
        {{0, 0, 0}, {2, 1, 1}, true},
    };
    for (const auto& c : cases) {
        // Without this reset the objects of earlier cases would still be in play, and the first E
        // could belong to one of them.
        atlas::test::resetGlobals();
        auto OD = object("E_A");
        OD->gameObject->transform.position = c.position;
        OD->gameObject->transform.scale = c.scale;
        pugi::xml_document doc;
        const auto E = written(doc).child("E");
        EXPECT_EQ(static_cast<bool>(E.child("PRS")), c.written) << c.position.x << " " << c.scale.x;
        const std::string prs = text(E, "PRS");
        // Nine commas mean ten values. When PRS is absent the text is empty and the count is 0.
        EXPECT_EQ(std::count(prs.begin(), prs.end(), ','), c.written ? 9 : 0);
    }
}

TEST_F(StructureEntries, CutsColoursAndBallsAreWrittenRounded) {
    auto OD = object("E_A");
    OD->AdE.Set_BisturiActivo(true);
    OD->AdE.E1 = {0.12345f, 1, 2};
    OD->AdE.Er = 0.1234567f;
    OD->AdE.OFFSET = 0;
    OD->AdP.Set_PlanoActivo(true);
    OD->AdP.FormulaDelPlano_SinOFFSET = {0, 1, 0, 2};
    OD->AdP.OFFSET = 0.5f;
    OD->AdP.Positividad = true;
    auto shape = std::make_shared<KES::LABELS_lib::ColorShape>();
    auto point = std::make_shared<KES::LABELS_lib::CloudPoint>();
    point->paintradius = 0.0125f;
    point->color = {0.0015f, 0, 1, 1};
    shape->points.push_back(point);
    OD->AdH.colorshapes.push_back(shape);
    OD->AdH._selected = true;
    pugi::xml_document doc;
    const auto E = written(doc).child("E");
    // Both cuts start with a comma, so the first field is empty when the text is split, and the
    // reader expects that form. E1 keeps four decimals and Er six: 0.1234567 becomes 0.123457.
    EXPECT_EQ(text(E, "BE"), ",0.1234,1,2,0.123457,0");
    EXPECT_EQ(text(E, "BP"), ",0,1,0,2,0.5,True");
    EXPECT_EQ(text(E, "S"), "true");
    EXPECT_FALSE(E.child("OC"));
    // Radius and colour keep three decimals, with halves going to the even neighbour: 0.0125
    // becomes 0.012 and 0.0015 becomes 0.002.
    EXPECT_EQ(E.child("css").child("cs").child("cps").child("cp").text().as_string(),
              std::string("0,0,0,0.012,0.002,0,1,1"));
}

TEST_F(StructureEntries, WhatTheWriterWritesTheReaderTakesBack) {
    auto OD = object("E_A");
    OD->gameObject->transform.position = {1, 2, 3};
    OD->AdP.Set_PlanoActivo(true);
    // The entry carries the plane without its offset, so this is the field that must come back in
    // e.plane, not FormulaDelPlano.
    OD->AdP.FormulaDelPlano_SinOFFSET = {0, 0, 1, -1};
    OD->AdH.Set_OverlayColor({1, 0, 0, 1});
    OD->AdH._OpacityMode = KES::HISTOLOGYS_lib::OpacityMode::transparent50;
    OD->AdH.MainTxt_2nd_ID = "X_2";
    pugi::xml_document doc;
    const auto read = ReadStructureEntry(written(doc).child("E"));
    ASSERT_TRUE(read) << read.error;
    const auto& e = read.value;
    EXPECT_EQ(e.id, "E_A");
    ASSERT_TRUE(e.placement);
    EXPECT_EQ(e.placement->position, glm::vec3(1, 2, 3));
    ASSERT_TRUE(e.plane);
    EXPECT_EQ(e.plane->plane, glm::vec4(0, 0, 1, -1));
    EXPECT_FALSE(e.plane->positive);
    EXPECT_EQ(e.overlay, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(e.opacity, KES::HISTOLOGYS_lib::OpacityMode::transparent50);
    EXPECT_EQ(e.mainTxt2nd, "X_2");
    EXPECT_FALSE(e.sphere);
    EXPECT_FALSE(e.selected);
}

// Only a missing or empty id refuses the entry. A wrong number of values, unreadable text or NaN
// makes that one element absent and logs one line for it, so the row with a bad BP and a bad BE
// logs 2. An unknown S or OM falls back to unselected and the default mode without a log line.
TEST_F(StructureEntries, TheReaderRefusesNoIdAndReadsBadValuesAsAbsent) {
    struct Case {
        const char* xml;
        bool ok;
        bool placement, plane, sphere, overlay, selected;
        KES::HISTOLOGYS_lib::OpacityMode opacity;
        int logged;
    } cases[] = {
        {"<E><PRS>1,2,3,0,0,0,1</PRS></E>", false, false, false, false, false, false, {}, 0},
        {"<E><AE_ID></AE_ID></E>", false, false, false, false, false, false, {}, 0},
        {"<E><AE_ID>a</AE_ID><PRS>1,x,3,0,0,0,1</PRS></E>", true, false, false, false, false, false, {}, 1},
        {"<E><AE_ID>a</AE_ID><PRS>1,2</PRS></E>", true, false, false, false, false, false, {}, 1},
        {"<E><AE_ID>a</AE_ID><BP>,0,1,0</BP><BE>,1,2,3,NaN,0</BE></E>",
         true,
         false,
         false,
         false,
         false,
         false,
         {},
         2},
        {"<E><AE_ID>a</AE_ID><OC>1,0,0</OC><S>True</S></E>", true, false, false, false, false, true, {}, 1},
        {"<E><AE_ID>a</AE_ID><S>yes</S><OM>glassy</OM></E>", true, false, false, false, false, false, {}, 0},
        {"<E><AE_ID>a</AE_ID><PRS>0,0,0,0,0,0,1,-1,1,1</PRS><BP>,0,1,0,2,0,False</BP>"
         "<BE>,1,2,3,4,0</BE><OC>1,0,0,1</OC><S>true</S><OM>opaque</OM></E>",
         true, true, true, true, true, true, KES::HISTOLOGYS_lib::OpacityMode::opaque, 0},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        platform::LogCapture log;
        const auto read = ReadStructureEntry(doc.first_child());
        ASSERT_EQ(static_cast<bool>(read), c.ok) << c.xml;
        // A refused entry has no value, so the remaining columns of its row mean nothing.
        if (!c.ok) continue;
        const auto& e = read.value;
        EXPECT_EQ(e.placement.has_value(), c.placement) << c.xml;
        EXPECT_EQ(e.plane.has_value(), c.plane) << c.xml;
        EXPECT_EQ(e.sphere.has_value(), c.sphere) << c.xml;
        EXPECT_EQ(e.overlay.has_value(), c.overlay) << c.xml;
        EXPECT_EQ(e.selected, c.selected) << c.xml;
        EXPECT_EQ(e.opacity, c.opacity) << c.xml;
        EXPECT_EQ(log.count(platform::LogLevel::Error, "read as absent"), c.logged) << c.xml;
    }
}

// With four objects, two carrying the plane are enough and one is not. A sphere on another object
// rules out a shared cut even though two planes agree.
TEST_F(StructureEntries, SharedCutNeedsOnePlaneOnHalfTheObjects) {
    struct Case {
        const char* name;
        int planeCut; // how many of the four carry the plane
        bool sphereOnFirst;
        bool shared;
    } cases[] = {
        {"two of four share a plane", 2, false, true},
        {"the first carries a sphere", 2, true, false},
        {"one of four", 1, false, false},
    };
    const glm::vec4 plane{0, 1, 0, 3};
    for (const auto& c : cases) {
        atlas::test::resetGlobals();
        std::vector<std::shared_ptr<KES::ObjDat>> objs;
        for (int i = 0; i < 4; ++i)
            objs.push_back(object("E" + std::to_string(i)));
        for (int i = 0; i < c.planeCut; ++i) {
            // Planes are handed out from the last object backwards, so two of them land on E3 and
            // E2. The first object never has one here, which shows that the search must not rely
            // on it and leaves it free for the sphere.
            auto& OD = *objs[static_cast<std::size_t>(3 - i)];
            OD.AdP.Set_PlanoActivo(true);
            OD.AdP.FormulaDelPlano = plane;
        }
        if (c.sphereOnFirst) {
            objs[0]->AdE.Set_BisturiActivo(true);
            objs[0]->AdE.E_Compuesto = {1, 0, 0, 1};
        }
        // The flag starts as the opposite of the expected answer, so a call that forgot to set it
        // would fail. The formula starts at zero and must stay zero when no cut is shared.
        bool flag = !c.shared;
        glm::vec4 formula{0.0f};
        EXPECT_EQ(KES::ENVIRONMENT_lib::Check_MismoCORTEparaTODAS(flag, formula,
                                                                  KES::GV::get().STAGEs.main.GOs.InPlay),
                  c.shared)
            << c.name;
        EXPECT_EQ(flag, c.shared) << c.name;
        EXPECT_EQ(formula, c.shared ? plane : glm::vec4(0.0f)) << c.name;
    }
}

} // namespace
