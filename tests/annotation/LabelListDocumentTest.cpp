// The label list document: header, one element per label with text, the cloud up to its first
// missing, empty or transform-less point (all 40 of a full cloud), colours at 3 decimals.
#include "annotation/LabelRecords.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>

namespace {

using namespace KES::LABELS_lib;

// Each test builds a list, calls RefreshXMLDocument and then reads the pugixml tree back through
// Labels and Count.
class LabelListDocument : public atlas::test::FreshGlobals {
  protected:
    // Fills the first `points` of the 40 cloud slots and leaves the rest null, so `points` may be
    // at most 40. The x coordinate starts at 1, which keeps each V away from zero; a zero V would
    // end the written cloud.
    LabelPtr Label(const std::string& id, int points) {
        auto L = std::make_shared<ATLAS_Labels>();
        // A new record starts with NULL_ set, so it is cleared by hand here.
        L->NULL_ = false;
        L->SetID(id);
        L->texto.SetAllMsg("text " + id);
        L->Initilize_clouds(40);
        for (int i = 0; i < points; ++i) {
            auto P = std::make_shared<CloudPoint>();
            P->V = {static_cast<float>(i + 1), 0.5f, -2};
            P->TriangleHitted = i;
            P->Transform = bone;
            L->multiple_surface_POINTARRAY[static_cast<std::size_t>(i)] = P;
        }
        return L;
    }
    // The node is only a handle into list.doc, so it must not be used after the list rebuilds or
    // drops its document. RefreshXMLDocument has to run first, because doc is dereferenced
    // unchecked.
    static pugi::xml_node Labels(const ATLAS_LabelList& list) {
        return list.doc->child("LABELLIST").child("LABELS");
    }
    // Counts direct children only. A null node has no children in pugixml, so it gives 0 instead
    // of failing.
    static int Count(pugi::xml_node node, const char* name) {
        int n = 0;
        for (auto c = node.child(name); c; c = c.next_sibling(name))
            ++n;
        return n;
    }
    // Created with the fixture, before the test body runs. Its name becomes the fourth field of
    // each written V.
    std::shared_ptr<platform::SceneObject> bone = platform::Scene::current().createObject("E_Talus");
};

TEST_F(LabelListDocument, HeaderLabelsAndTheirValues) {
    ATLAS_LabelList list(8);
    list.SetID("LL_1");
    auto plain = Label("a", 2);
    auto halves = Label("b", 1);
    // 0.0625 and 0.4375 are exact in binary, so they lie precisely halfway between two 3-decimal
    // values: 0.0625 goes to 0.062 and 0.4375 to 0.438.
    halves->color = {0.0625f, 0.4375f, 1, 1};
    halves->FromAutoLabeling = "l123";
    list.Labels[0] = plain;
    list.Labels[2] = std::make_shared<ATLAS_Labels>(); // no text: not written
    list.Labels[5] = halves;                           // behind empty slots
    list.RefreshXMLDocument();
    ASSERT_TRUE(list.doc);
    const auto datos = list.doc->child("LABELLIST").child("Datos");
    EXPECT_STREQ(datos.child("Tipo").text().get(), "LABELLIST");
    EXPECT_STREQ(datos.child("ID").text().get(), "LL_1");
    ASSERT_EQ(Count(Labels(list), "L"), 2);
    const auto first = Labels(list).child("L");
    const auto second = first.next_sibling("L");
    EXPECT_STREQ(first.child("id").text().get(), "a");
    EXPECT_STREQ(first.child("color").text().get(), "0,0.91,0.97,1");
    EXPECT_STREQ(first.child("type").text().get(), "multiple_surface");
    EXPECT_FALSE(first.child("sim")) << "the symmetry flag is the composition's";
    // The fields are x, y, z, the name of the transform's object and TriangleHitted, which is 0
    // for the first point.
    EXPECT_STREQ(first.child("multiple_surface_POINTARRAY").child("V").text().get(), "1,0.5,-2,E_Talus,0");
    EXPECT_STREQ(second.child("id").text().get(), "b");
    EXPECT_STREQ(second.child("color").text().get(), "0.062,0.438,1,1") << "halves go to the even digit";
    EXPECT_STREQ(second.child("FromAutoLabeling").text().get(), "l123");
    std::string order;
    for (auto c : first.children())
        order += std::string(c.name()) + " ";
    // Comparing the joined names catches a moved, added or repeated element; the trailing space
    // comes from the loop above.
    EXPECT_EQ(order,
              "id FromAutoLabeling texto subtexto associated_ATLAS_Estructure_ID WorldPosition active type "
              "minOpacidad maxOpacidad dist HullZoom FontSize cavity color multiple_surface_POINTARRAY ");
}

TEST_F(LabelListDocument, TheCloudEndsAtItsFirstMissingEmptyOrTransformlessPoint) {
    struct Case {
        const char* what;
        int points;
        // The index of the spoilt point equals the number of points written before it: with 10
        // points and index 4, points 0 to 3 are written and the intact 5 to 9 are not.
        int broken; // -1: none
        int how;    // 0 missing, 1 empty, 2 transform gone
        int written;
    } cases[] = {
        {"a full cloud", 40, -1, 0, 40},       {"a missing point", 10, 4, 0, 4},
        {"an empty point", 10, 6, 1, 6},       {"a gone transform", 10, 3, 2, 3},
        {"the first point gone", 10, 0, 2, 0},
    };
    auto other = platform::Scene::current().createObject("E_Gone");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto L = Label("c", c.points);
        auto& cloud = L->multiple_surface_POINTARRAY;
        if (c.broken >= 0) {
            auto& P = cloud[static_cast<std::size_t>(c.broken)];
            if (c.how == 0) P.reset();
            // A zero position alone makes the point count as empty; its transform is still set.
            if (c.how == 1) P->V = glm::vec3(0.0f);
            if (c.how == 2) P->Transform = platform::Ref<platform::SceneObject>();
        }
        ATLAS_LabelList list(2);
        list.Anadir_Label(L);
        list.RefreshXMLDocument();
        EXPECT_EQ(Count(Labels(list).child("L").child("multiple_surface_POINTARRAY"), "V"), c.written);
    }
}

TEST_F(LabelListDocument, AnEmptyListGivesAnEmptyLabelsElementAndAnEmptyId) {
    ATLAS_LabelList list(3);
    list.RefreshXMLDocument();
    ASSERT_TRUE(list.doc);
    EXPECT_TRUE(Labels(list));
    // All three slots are null, so the LABELS element must exist without children.
    EXPECT_FALSE(Labels(list).first_child());
    EXPECT_STREQ(list.doc->child("LABELLIST").child("Datos").child("ID").text().get(), "");
}

} // namespace
