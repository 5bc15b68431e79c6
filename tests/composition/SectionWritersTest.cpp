// The writers of the timeline, quiz, label and bound-point sections, and what their readers make
// of the result: the cases where writing and reading must agree.
#include "annotation/LabelRecords.h"
#include "composition/AtlasEnvironment.h"
#include "composition/EnvironmentCreation.h"
#include "composition/TimelineReading.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "net/LabelReader.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace atlas::test {
namespace {

using KES::ENVIRONMENT_lib::CREATION;
using namespace KES::TIMELINE_lib;
using KES::LABELS_lib::ATLAS_LabelList;
using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::CloudPoint;

// Each test builds records by hand, passes them to a CREATION writer and hands the node it returns
// to the matching reader, mostly without turning the tree into text in between. Input the writers
// would not produce, such as older forms or malformed values, is loaded from XML strings instead.
// A node is only a handle into its document, so the document has to outlive the nodes taken from
// it.
class SectionWriters : public FreshGlobals {
  protected:
    // The current scene is shared between tests and objects are created under fixed names such as
    // E_A. It is emptied here so that a later test cannot find an object left by this one.
    void TearDown() override {
        platform::Scene::reset();
        FreshGlobals::TearDown();
    }
    pugi::xml_document doc;
    // This initializer uses doc, and members are initialised in the order they are declared, so
    // doc has to stay above root.
    pugi::xml_node root = doc.append_child("ENVIRONMENT");

    // Counts direct children of that name only and skips siblings with other names. An absent node
    // gives 0, since pugixml lets an empty handle be queried, so a missing parent shows up as a
    // wrong count.
    static int Children(pugi::xml_node node, const char* name) {
        int n = 0;
        for (auto c = node.child(name); c; c = c.next_sibling(name))
            ++n;
        return n;
    }
    // A label on `object` with `points` cloud points (the cloud has 40 slots).
    static std::shared_ptr<ATLAS_Labels> Label(const std::string& id, int points,
                                               const std::shared_ptr<platform::SceneObject>& object) {
        auto L = std::make_shared<ATLAS_Labels>();
        L->NULL_ = false;
        L->SetID(id);
        L->texto.FullMsg(std::string("text ") + id);
        L->associated_ATLAS_Estructure_ID = object->name;
        L->WorldPosition = {1, 2, 3};
        // Slots from `points` upward stay null, which marks the end of the live points. The loop
        // below indexes without a check, so `points` must not exceed 40.
        L->multiple_surface_POINTARRAY.assign(40, nullptr);
        for (int i = 0; i < points; ++i) {
            auto P = std::make_shared<CloudPoint>();
            // Each point can be told apart, because x is 0.5 + i and the triangle is i: point 3 is
            // (3.5, 1, 2). None lies at the origin, which would end the cloud, and the halves are
            // exact in binary, so they can be compared after a trip through text.
            P->V = {0.5f + static_cast<float>(i), 1, 2};
            P->TriangleHitted = i;
            P->paintradius = 0.5f;
            P->Transform = object;
            L->multiple_surface_POINTARRAY[static_cast<std::size_t>(i)] = P;
        }
        return L;
    }
};

// A full cloud is saved whole and reads back whole: no point is lost on a save.
TEST_F(SectionWriters, EveryLivePointOfACloudIsSavedAndReadBack) {
    // This reference keeps the object alive through every case, so the reader can link the points
    // back to the same object and Transform.lock() can be compared with it.
    auto object = platform::Scene::current().createObject("E_A");
    struct Case {
        const char* what;
        int points;
        int zeroAt; // a point set to (0, 0, 0), or -1
        int goneAt; // a point whose scene object is gone, or -1
        int written;
    } cases[] = {
        {"a full cloud of 40", 40, -1, -1, 40},
        {"twelve points", 12, -1, -1, 12},
        {"the third point at the origin ends the cloud", 5, 2, -1, 2},
        {"the third point without its scene object ends the cloud", 5, -1, 2, 2},
    };
    // The expected count is the index of the first unusable point, not the number of usable ones.
    // With five points and a zero at index 2, points 0 and 1 are written, while 3 and 4 are left
    // out although they are sound.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto L = Label("L", c.points, object);
        if (c.zeroAt >= 0)
            L->multiple_surface_POINTARRAY[static_cast<std::size_t>(c.zeroAt)]->V = glm::vec3(0.0f);
        if (c.goneAt >= 0)
            L->multiple_surface_POINTARRAY[static_cast<std::size_t>(c.goneAt)]->Transform = nullptr;
        ATLAS_LabelList list(4);
        list.Anadir_Label(L);
        // A new document for each case keeps child("L") from finding the label of the case before,
        // as all of them use the same id.
        pugi::xml_document d;
        const auto section = CREATION::Add_LabelsDeComposicion(d.append_child("ENVIRONMENT"), &list);
        const auto element = section.child("L");
        EXPECT_EQ(Children(element.child("multiple_surface_POINTARRAY"), "V"), c.written);
        const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(element);
        ASSERT_TRUE(read) << read.error;
        const auto& cloud = read.value->multiple_surface_POINTARRAY;
        // The cloud comes back with its full 40 slots however few points were stored, so code that
        // indexes it by slot does not depend on the saved count.
        ASSERT_EQ(cloud.size(), 40u);
        for (int i = 0; i < c.written; ++i) {
            ASSERT_TRUE(cloud[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(cloud[static_cast<std::size_t>(i)]->V,
                      L->multiple_surface_POINTARRAY[static_cast<std::size_t>(i)]->V);
            EXPECT_EQ(cloud[static_cast<std::size_t>(i)]->TriangleHitted, i);
            EXPECT_EQ(cloud[static_cast<std::size_t>(i)]->paintradius, 0.5f);
            EXPECT_EQ(cloud[static_cast<std::size_t>(i)]->Transform.lock(), object);
        }
        // The first slot after the saved points must be empty. A full cloud has no such slot, and
        // index 40 would be past the end.
        if (c.written < 40) {
            EXPECT_FALSE(cloud[static_cast<std::size_t>(c.written)]);
        }
    }
}

// The x values run from 1 to 43, so slot 39 must hold x = 40 and the three points 41 to 43 are
// dropped. The test creates no object E_A, yet forty points are kept: a name that finds no object
// does not end the cloud on reading, whereas a missing object does on writing.
TEST_F(SectionWriters, MoreThanFortyStoredPointsKeepTheFirstFortyWithOneLogLine) {
    std::string points;
    for (int i = 0; i < 43; ++i)
        points += "<V>" + std::to_string(i + 1) + ",1,1,E_A,0,1</V>";
    pugi::xml_document d;
    ASSERT_TRUE(
        d.load_string(("<L><id>many</id><texto>t</texto><subtexto/><associated_ATLAS_Estructure_ID>E_A"
                       "</associated_ATLAS_Estructure_ID><active>true</active><WorldPosition>1,1,1"
                       "</WorldPosition><type>multiple_surface</type><multiple_surface_POINTARRAY>" +
                       points + "</multiple_surface_POINTARRAY></L>")
                          .c_str()));
    // The capture has to exist before the read, or the line about dropped points would be missed.
    // That line carries the total of 3 and is logged once, not once per point.
    platform::LogCapture log;
    const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(d.child("L"));
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->multiple_surface_POINTARRAY.size(), 40u);
    EXPECT_EQ(read.value->multiple_surface_POINTARRAY[39]->V.x, 40.0f);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "3 cloud points past the cloud dropped"), 1);
}

TEST_F(SectionWriters, LabelValuesAndTheirTextForms) {
    auto object = platform::Scene::current().createObject("E_A");
    auto L = Label("L_val", 1, object);
    // Colours are written with three decimals, and these values exercise it: 0.12345 is cut to
    // 0.123, 0.0625 lies halfway and becomes 0.062, 0.97 gets no padding and 1 no decimal point.
    L->color = {0.12345f, 0.0625f, 0.97f, 1};
    L->simetric = true;
    L->active = false;
    // This value and the numbers below it are exact in binary and short in decimal, so they must
    // come back equal without a tolerance. The negative FontSize shows that the sign survives.
    L->minOpacidad = 0.25f;
    L->maxOpacidad = 0.5f;
    L->dist = 2;
    L->HullZoom = 1.5f;
    L->cavity = 0.125f;
    L->FontSize = -2;
    L->subtexto = "sub";
    ATLAS_LabelList list(2);
    list.Anadir_Label(L);
    const auto element = CREATION::Add_LabelsDeComposicion(root, &list).child("L");
    EXPECT_STREQ(element.child("color").text().get(), "0.123,0.062,0.97,1")
        << "halves go to the even neighbour";
    // This flag is written with a capital, unlike TestActivo in the quiz section, which is "true".
    // The reader has to accept this spelling, as the check on R.simetric confirms.
    EXPECT_STREQ(element.child("sim").text().get(), "True");
    EXPECT_STREQ(element.child("type").text().get(), "multiple_surface");
    EXPECT_STREQ(element.child("WorldPosition").text().get(), "1,2,3");
    const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(element);
    ASSERT_TRUE(read) << read.error;
    const auto& R = *read.value;
    EXPECT_EQ(R.ID(), "L_val");
    EXPECT_EQ(R.subtexto, "sub");
    EXPECT_FALSE(R.active);
    EXPECT_TRUE(R.simetric);
    EXPECT_EQ(R.minOpacidad, 0.25f);
    EXPECT_EQ(R.maxOpacidad, 0.5f);
    EXPECT_EQ(R.dist, 2.0f);
    EXPECT_EQ(R.HullZoom, 1.5f);
    EXPECT_EQ(R.cavity, 0.125f);
    EXPECT_EQ(R.FontSize, -2);
    // A saved colour returns as its rounded text, not as the value set above, so 0.12345 comes
    // back as 0.123.
    EXPECT_EQ(R.color, glm::vec4(0.123f, 0.062f, 0.97f, 1));
    // The text holds only the structure's id; the reader turns it back into a link to the scene
    // object with that name.
    EXPECT_EQ(R.associated_ATLAS_Estructure_Transform.lock(), object);
}

TEST_F(SectionWriters, OlderLabelColoursAndMalformedLabels) {
    // Builds a label that already has what the reader requires, so the element passed in `more`
    // alone decides the outcome. The row with a plain colour shows that this base is readable.
    auto label = [](const std::string& more) {
        return "<L><id>x</id><texto>t</texto><subtexto/><associated_ATLAS_Estructure_ID>E</"
               "associated_ATLAS_Estructure_ID><active>true</active><WorldPosition>1,1,1</WorldPosition>"
               "<type>multiple_surface</type><multiple_surface_POINTARRAY/>" +
               more + "</L>";
    };
    // In both older rows green and blue come back as 0.91 and 0.97, whether blue was 245 or 0, and
    // red passes unchanged, even at 255. The 204 is not divided by 255, which would give 0.8. In
    // the failing rows one bad optional value refuses the whole label instead of falling back to a
    // default.
    struct Case {
        const char* what;
        std::string element;
        bool reads;
        glm::vec4 color;
    } cases[] = {
        {"older 0,204,245,1", label("<color>0,204,245,1</color>"), true, {0, 0.91f, 0.97f, 1}},
        {"older 255,204,0,1 keeps red", label("<color>255,204,0,1</color>"), true, {255, 0.91f, 0.97f, 1}},
        {"a plain colour", label("<color>0.5,0.5,0.5,1</color>"), true, {0.5f, 0.5f, 0.5f, 1}},
        {"an unreadable colour", label("<color>red</color>"), false, {}},
        {"minOpacidad without maxOpacidad", label("<minOpacidad>0</minOpacidad>"), false, {}},
        {"an unreadable FontSize", label("<FontSize>big</FontSize>"), false, {}},
        {"no texto", "<L><id>x</id></L>", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(c.element.c_str()));
        const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(d.child("L"));
        ASSERT_EQ(static_cast<bool>(read), c.reads);
        // A refused label has no value to look at, so the empty colour in those rows is never
        // compared.
        if (c.reads) {
            EXPECT_EQ(read.value->color, c.color);
        }
    }
}

// The writer of older versions left the target out of hide events; every save of a timeline
// with one then could not be read back. Both forms are read; only the full form is written.
TEST_F(SectionWriters, HideEventsAreWrittenWithTheirTargetAndReadBack) {
    auto key = std::make_shared<TimeKey>();
    key->NULL_ = false;
    key->SetID("k");
    auto hide = std::make_shared<EventoInf_hide>();
    hide->eventokey = EventoKey::fixedkey;
    hide->eventotype = EventoType::hide;
    hide->TargetEstructure_ID = "E_A";
    // This event is a plain EventoInf without a target. It is written like the others but is not
    // among the events read back further down.
    auto show = std::make_shared<EventoInf>();
    show->eventokey = EventoKey::fixedkey;
    show->eventotype = EventoType::show;
    auto vis = std::make_shared<EventoInf_visibility>();
    vis->eventokey = EventoKey::fixedkey;
    vis->eventotype = EventoType::visibility;
    vis->TargetEstructure_ID = "E_B";
    vis->val = false;
    auto interpolated = std::make_shared<EventoInf_visibility>();
    interpolated->eventokey = EventoKey::interpolated;
    interpolated->eventotype = EventoType::visibility;
    interpolated->TargetEstructure_ID = "E_B";
    // The list and its count are separate fields, so both have to be set. The count covers all
    // four events, including the interpolated one that the writer skips.
    key->eventos.eventoinf_list = {hide, show, vis, interpolated};
    key->eventos.count = 4;
    const auto section = CREATION::AddTimeLineDeComposicion(root, {key}, 1, 0);
    const auto events = section.child("TIMEKEYS").child("TK").child("Eventos");
    ASSERT_EQ(Children(events, "E"), 3) << "the interpolated event is not written";
    const auto first = events.child("E");
    EXPECT_STREQ(first.child("t").text().get(), "hide");
    EXPECT_STREQ(first.child("i").text().get(), "E_A");
    EXPECT_FALSE(first.child("val"));
    EXPECT_STREQ(first.next_sibling().next_sibling().child("val").text().get(), "false");

    // The reader resolves target ids against this list, and the link it stores is reached through
    // lock(), so the list has to stay alive while the events are checked.
    KES::GV_packs::ObjDatArray inPlay;
    for (const char* id : {"E_A", "E_B"}) {
        auto od = std::make_shared<KES::ObjDat>();
        od->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>(id);
        inPlay.Add(od);
    }
    const auto read = KES::ENVIRONMENT_lib::ReadTimeline(section, inPlay);
    ASSERT_EQ(read.keys.size(), 1u);
    const auto& E = read.keys[0]->eventos.Get_Eventos();
    // Three events were written and two are read: hide and visibility. The show event leaves no
    // gap, so visibility moves up to index 1.
    ASSERT_EQ(read.keys[0]->eventos.count, 2);
    // The reader has to create the derived type that fits the event's type text. A plain EventoInf
    // would make this cast null and lose the target.
    const auto* h = dynamic_cast<const EventoInf_hide*>(E[0].get());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->TargetEstructure_ID, "E_A");
    EXPECT_EQ(h->TargetEstructure_OD.lock(), inPlay.FindByVisualID("E_A"));
    const auto* v = dynamic_cast<const EventoInf_visibility*>(E[1].get());
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->val);

    // The older form, without the target, still reads: the event has none.
    pugi::xml_document older;
    // Here TK sits directly under TIMELINE, while the writer puts it inside TIMEKEYS, so the
    // reader has to accept both layouts. The second event has an unknown type, which costs that
    // event only and not its key.
    ASSERT_TRUE(older.load_string(
        "<TIMELINE><TK><id>o</id><PauseDelay>1</PauseDelay><CameraPos><x>0</x><y>0</y><z>0</z></CameraPos>"
        "<CameraRotXY><x>0</x><y>0</y></CameraRotXY><TargetPos><x>0</x><y>0</y><z>0</z></TargetPos><Zoom>1</"
        "Zoom>"
        "<Eventos><E><k>fixedkey</k><t>hide</t></E><E><k>fixedkey</k><t>spin</t></E></Eventos></TK></"
        "TIMELINE>"));
    platform::LogCapture log;
    const auto old = KES::ENVIRONMENT_lib::ReadTimeline(older.child("TIMELINE"), inPlay);
    ASSERT_EQ(old.keys.size(), 1u);
    ASSERT_EQ(old.keys[0]->eventos.count, 1);
    EXPECT_EQ(old.keys[0]->eventos.Get_Eventos()[0]->eventotype, EventoType::hide);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "TIMELINE: an event of unknown type \"spin\""), 1);
}

// Of the four slots only b and the key without id are written, because the null in slot 2 ends the
// list. The key without id stands at position 1 and is therefore saved as tk#1.
TEST_F(SectionWriters, AKeyWithoutIdIsSavedByPositionAndAMalformedKeyIsSkipped) {
    auto key = std::make_shared<TimeKey>();
    key->NULL_ = false;
    auto second = std::make_shared<TimeKey>();
    second->NULL_ = false;
    second->SetID("b");
    // The first empty slot ends the keys, whatever the count says.
    const auto section = CREATION::AddTimeLineDeComposicion(root, {second, key, nullptr, second}, 4, 1);
    const auto tks = section.child("TIMEKEYS");
    ASSERT_EQ(Children(tks, "TK"), 2);
    EXPECT_STREQ(tks.child("TK").next_sibling().child("id").text().get(), "tk#1");
    EXPECT_STREQ(section.child("Curr_K_index").text().get(), "1");

    // A key without its zoom is left out; the keys after it still load.
    tks.child("TK").remove_child("Zoom");
    KES::GV_packs::ObjDatArray inPlay;
    platform::LogCapture log;
    const auto read = KES::ENVIRONMENT_lib::ReadTimeline(section, inPlay);
    ASSERT_EQ(read.keys.size(), 1u);
    EXPECT_EQ(read.keys[0]->ID(), "tk#1");
    // KeyIndex numbers the keys that loaded, not their places in the section. This key was second
    // when written and becomes 0 once b is skipped, while its saved id stays tk#1.
    EXPECT_EQ(read.keys[0]->KeyIndex, 0);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "TIMELINE: the key b is skipped: the value Zoom"), 1);
}

// Only the written text is checked here, with the flag in lower case.
TEST_F(SectionWriters, TheQuizSection) {
    const auto section = CREATION::Add_TestOptionsDeComposicion(root, true, "Mixed", "teacher");
    EXPECT_STREQ(section.child("TestActivo").text().get(), "true");
    EXPECT_STREQ(section.child("Test_MODE").text().get(), "Mixed");
    EXPECT_STREQ(section.child("Creator").text().get(), "teacher");
}

// Vertex i is (i + 1, 0.5, -(i + 1)), so x alone identifies it and none is the origin, which the
// writer leaves out. With `from`, a second object continues the numbering: Vertices(30, 40) covers
// indices 30 to 69.
std::vector<glm::vec3> Vertices(int from, int n) {
    std::vector<glm::vec3> v;
    for (int i = from; i < from + n; ++i)
        v.emplace_back(static_cast<float>(i + 1), 0.5f, -static_cast<float>(i + 1));
    return v;
}

// The expected steps equal the total divided by 25 in whole numbers, but at least 1, and no more
// than 25 vertices are taken. So 26 vertices give step 1 and lose the last one, while 60 give step
// 2 and indices 0 to 48.
TEST_F(SectionWriters, BoundPointsSampleEveryStepAcrossObjects) {
    struct Case {
        const char* what;
        std::vector<std::vector<glm::vec3>> samples;
        std::vector<int> taken; // running indices of the vertices written
        int step;
    } cases[] = {
        {"10 vertices", {Vertices(0, 10)}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {"26 vertices", {Vertices(0, 26)}, {}, 1},
        {"60 vertices", {Vertices(0, 60)}, {}, 2},
        {"30 and 40 vertices", {Vertices(0, 30), {}, Vertices(30, 40)}, {}, 2},
    };
    // Fills the index lists of rows 1 to 3 by position, so reordering the table means changing
    // this loop. In the last row the count runs on across objects: 15 indices fall in the first,
    // the empty one adds nothing, and index 30 is the first vertex of the third.
    for (int i = 0; i < 25; ++i) {
        cases[1].taken.push_back(i);
        cases[2].taken.push_back(2 * i);
        cases[3].taken.push_back(2 * i);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int T = 0;
        for (const auto& s : c.samples)
            T += static_cast<int>(s.size());
        platform::LogCapture log;
        pugi::xml_document d;
        const auto section = CREATION::Add_BoundPointsDeComposicion(d.append_child("ENVIRONMENT"), c.samples);
        // The spacing is part of the expected text; for 60 vertices it is built from 60, 25 and 2.
        EXPECT_TRUE(log.contains("BOUNDS:" + std::to_string(T) + "       " + std::to_string(c.taken.size()) +
                                 "     " + std::to_string(c.step)));
        // The reader works on a whole record, so the section is copied into a KEDATA document with
        // a Datos element beside it. The copy is needed because the section belongs to another
        // document.
        KES::ENVIRONMENT_lib::ATLAS_Environment env;
        env.doc = std::make_shared<pugi::xml_document>();
        auto top = env.doc->append_child("KEDATA");
        top.append_child("Datos");
        top.append_child("ENVIRONMENT").append_copy(section);
        env.Extract_PuzzleProperties();
        ASSERT_EQ(env.BoundPoints_Random.size(), c.taken.size());
        for (std::size_t k = 0; k < c.taken.size(); ++k) {
            const float x = static_cast<float>(c.taken[k] + 1);
            EXPECT_EQ(env.BoundPoints_Random[k], glm::vec3(x, 0.5f, -x)) << k;
        }
        ASSERT_EQ(env.BoundPoints_Limits.size(), 2u);
        // The box spans the vertices taken, not all that were given. With 26 vertices the last one
        // taken is index 24, so x ends at 25 and not at 26. Entry 0 is the upper corner and entry
        // 1 the lower.
        const float last = static_cast<float>(c.taken.back() + 1);
        EXPECT_EQ(env.BoundPoints_Limits[0], glm::vec3(last, 0.5f, 0)) << "the box always holds the origin";
        EXPECT_EQ(env.BoundPoints_Limits[1], glm::vec3(0, 0, -last));
        EXPECT_TRUE(env.puzzle_extracted);
    }
}

TEST_F(SectionWriters, BoundPointEdges) {
    pugi::xml_document d;
    auto env = d.append_child("ENVIRONMENT");
    const auto empty = CREATION::Add_BoundPointsDeComposicion(env, {{}});
    EXPECT_FALSE(empty.first_child()) << "no samples: an empty section";
    const auto origin = CREATION::Add_BoundPointsDeComposicion(env, {{{0, 0, 0}, {1.23456f, 2, 3}}});
    EXPECT_STREQ(origin.child("RANDOM").text().get(), "1.235,2,3") << "the origin is left out of the points";
    // The box keeps 1.23456 while the same vertex is rounded to 1.235 among the points, so a point
    // can lie slightly outside its own box.
    EXPECT_STREQ(origin.child("LIMITS").text().get(), "1.23456,2,3,0,0,0");

    // Points are read in whole triples, so five values give one point and the last two are
    // ignored. The box needs six readable values or stays empty, and a bad box does not cost the
    // points.
    struct Case {
        const char* what;
        const char* section;
        std::size_t points, limits;
    } cases[] = {
        {"five values give one point", "<RANDOM>1,2,3,4,5</RANDOM><LIMITS>1,2,3,0,0,0</LIMITS>", 1, 2},
        {"an unreadable box", "<RANDOM>1,2,3</RANDOM><LIMITS>1,2,x</LIMITS>", 1, 0},
        {"a short box", "<LIMITS>1,2,3</LIMITS>", 0, 0},
        {"an empty section", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KES::ENVIRONMENT_lib::ATLAS_Environment record;
        record.doc = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(record.doc->load_string(
            (std::string("<KEDATA><Datos><StageType>HtmlLayout</StageType></Datos><ENVIRONMENT><CamaraTarget>"
                         "<Posicion><x>1</x><y>2</y><z>3</z></Posicion></CamaraTarget><BOUNDPOINTS>") +
             c.section + "</BOUNDPOINTS></ENVIRONMENT></KEDATA>")
                .c_str()));
        record.Extract_PuzzleProperties();
        EXPECT_EQ(record.BoundPoints_Random.size(), c.points);
        EXPECT_EQ(record.BoundPoints_Limits.size(), c.limits);
        // The camera centre and stage type must be read in every row, so a damaged or empty
        // bound-point section does not stop the rest of the extraction.
        EXPECT_EQ(record.ShortCuts_CameraCenter, glm::vec3(1, 2, 3));
        EXPECT_EQ(record.StageType, KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout);
    }
}

} // namespace
} // namespace atlas::test
