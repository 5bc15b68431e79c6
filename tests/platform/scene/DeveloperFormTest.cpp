// The developer form: fields and entries declared by name, set from text by kind.
#include "platform/scene/DeveloperForm.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace atlas::test {
namespace {

using platform::DeveloperForm;

// A component that declares fields of six kinds and one entry. The form reaches them by class name
// and declared name, as in Probe.flag, and the starting values are what a refused call must leave
// in place.
class Probe : public platform::Component {
  public:
    bool flag = false;
    int count = 4;
    float quality = 60;
    std::string text = "kept";
    int member = -1;
    std::string resource;
    int runs = 0;
    void onCreate() override {
        DeveloperForm::declareBool(*this, "flag", flag);
        DeveloperForm::declareInt(*this, "count", count);
        DeveloperForm::declareFloat(*this, "quality", quality);
        DeveloperForm::declareText(*this, "text", text);
        // The callback gets the position in the list, so x2 gives 2; the starting -1 is no
        // position and shows that it has not run.
        DeveloperForm::declareMember(*this, "member", {"undefined", "x1", "x2"},
                                     [this](int i) { member = i; });
        // The value set here is a path, and the field receives the file's text.
        DeveloperForm::declareTextFile(*this, "resource", resource);
        DeveloperForm::declareEntry(*this, "Go", [this] { ++runs; });
    }
};

class DeveloperFormTest : public FreshPlatform {
  protected:
    void SetUp() override {
        FreshPlatform::SetUp();
        probe = platform::Scene::current().createObject("P")->addComponent<Probe>();
        platform::Scene::current().start();
    }
    std::shared_ptr<Probe> probe;
};

TEST_F(DeveloperFormTest, ValuesOfEachKindReachTheirFields) {
    const auto file = std::filesystem::temp_directory_path() / "atlas-form-resource.txt";
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before the form reads the file.
    std::ofstream(file) << "a$$$$b";
    EXPECT_TRUE(DeveloperForm::set("Probe.flag", "true"));
    EXPECT_TRUE(DeveloperForm::set("Probe.count", "-7"));
    EXPECT_TRUE(DeveloperForm::set("Probe.quality", "72.5"));
    EXPECT_TRUE(DeveloperForm::set("Probe.text", "two words"));
    EXPECT_TRUE(DeveloperForm::set("Probe.member", "x2"));
    EXPECT_TRUE(DeveloperForm::set("Probe.resource", file.string()));
    EXPECT_TRUE(DeveloperForm::run("Probe.Go"));
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->quality, 72.5f);
    EXPECT_EQ(probe->text, "two words");
    EXPECT_EQ(probe->member, 2);
    EXPECT_EQ(probe->resource, "a$$$$b");
    EXPECT_EQ(probe->runs, 1);
    std::filesystem::remove(file);
}

TEST_F(DeveloperFormTest, AnUnknownNameOrAnUnreadableValueChangesNothing) {
    struct Case {
        const char* name;
        const char* value;
        const char* why;
    };
    // A whole-number field refuses 3.5 instead of cutting it to 3, and the float field refuses inf
    // as not finite. Go is an entry, so set finds no field of that name.
    const Case cases[] = {
        {"Probe.nothing", "1", "Probe.nothing: no such field"},
        {"Other.flag", "true", "Other.flag: no such field"},
        {"Probe.flag", "yes", "not true or false"},
        {"Probe.count", "3.5", "not a number"},
        {"Probe.count", "", "not a number"},
        {"Probe.quality", "inf", "not a finite number"},
        {"Probe.member", "x9", "names no member"},
        {"Probe.resource", "/no/such/file", "Probe.resource"},
        {"Probe.Go", "1", "Probe.Go: no such field"},
    };
    for (const Case& c : cases) {
        const auto r = DeveloperForm::set(c.name, c.value);
        EXPECT_FALSE(r) << c.name << "=" << c.value;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
    // The other way round, run does not take a field's name. The values below are the starting
    // ones, so none of the refusals left a trace.
    EXPECT_FALSE(DeveloperForm::run("Probe.flag"));
    EXPECT_FALSE(probe->flag);
    EXPECT_EQ(probe->count, 4);
    EXPECT_FLOAT_EQ(probe->quality, 60);
    EXPECT_EQ(probe->member, -1);
    EXPECT_EQ(probe->resource, "");
    EXPECT_EQ(probe->runs, 0);
}

TEST_F(DeveloperFormTest, ADestroyedComponentIsNoLongerReached) {
    platform::Scene::reset();
    // The test's own pointer has to go as well, so that nothing here keeps the Probe alive; its
    // declarations go with it.
    probe.reset();
    EXPECT_FALSE(DeveloperForm::set("Probe.flag", "true"));
    EXPECT_TRUE(DeveloperForm::names().empty());
}

} // namespace
} // namespace atlas::test
