// The histology editor panel driven by clicks: the tissue chooser's ends, the preset ids of the
// load and save buttons, a colour copied from the picker, and the texture picker by kind.
#include "GuiShellFrames.h"

#include "composition/AtlasTexture.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/GUI_HISTOLOGY.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/HistologyTable.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using platform::GuiControlKind;
using platform::GuiRecord;
namespace HL = KES::HISTOLOGYS_lib;

// Drives the GUI_HISTOLOGY panel in a 1280 by 720 scripted shell and checks two sides of it: the
// control records of the last pass and the histology table that the clicks change. Make builds the
// scene; a test then sets the selected index or Current_ID, runs a Frame where the panel must be
// redrawn with it, and clicks a record found by caption or by size. Lookups read the last pass, so
// a button that depends on changed state is found only after another frame. The preset id test
// calls a static function and needs no scene.
class HistologyEditor : public GuiShellFrames {
  public:
    ::GUI_HISTOLOGY* editor = nullptr;
    ::HISTOLOGYS_Script* histologies = nullptr;

    void Make() {
        Build(1280, 720, 96);
        HL::Create_GAME_HISTOLOGYS(HL::kHistologyCount);
        histologies =
            platform::Scene::current().createObject("ARRAYS")->addComponent<::HISTOLOGYS_Script>().get();
        editor = controller->sceneObject().addComponent<::GUI_HISTOLOGY>().get();
        drawer->draw = [this] { editor->MakeCONTENTS({}); };
        // This first pass gives Buttons records to search as soon as Make returns.
        Frame();
    }
    std::vector<GuiRecord> Buttons(const std::string& caption) {
        std::vector<GuiRecord> out;
        // Matches are copied in drawing order, so a record stays usable after later frames and nth
        // in Click counts from the top of the pass.
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.caption == caption) out.push_back(r);
        return out;
    }
    void Click(const GuiRecord& r) {
        // Record rectangles count y from the top and the script's pointer counts it from the
        // bottom, hence the flip: a centre at y 200 is sent as 520.
        const glm::vec2 c = r.screen.center();
        Play("click " + std::to_string(static_cast<int>(c.x)) + " " +
                 std::to_string(720 - static_cast<int>(c.y)) + "\n",
             {}, 1);
    }
    void Click(const std::string& caption, std::size_t nth = 0) {
        const auto found = Buttons(caption);
        // The check guards the index below. In a helper it leaves only Click, so the calling test
        // records the failure and carries on.
        ASSERT_GT(found.size(), nth) << caption;
        Click(found[nth]);
    }
    // Gives a live reference into the table at the selected index; moving the selection makes the
    // next call name another entry.
    HL::ATLAS_Histology& Edited() {
        return *HL::GAME_HISTOLOGYS()[histologies->Current_INT_selected_histology];
    }
};

TEST_F(HistologyEditor, TheChooserStopsAtBothEnds) {
    Make();
    Click("<");
    EXPECT_EQ(histologies->Current_INT_selected_histology, 0);
    Click(">");
    EXPECT_EQ(histologies->Current_INT_selected_histology, 1);
    histologies->Current_INT_selected_histology = HL::kHistologyCount - 1;
    // The panel is drawn once with the last index, so the click meets a pass that already stands
    // at the end.
    Frame();
    Click(">");
    EXPECT_EQ(histologies->Current_INT_selected_histology, HL::kHistologyCount - 1);
}

// Bare digits take the tissue passed in, while a complete id keeps its own: HIST#PIEL#12 stays
// PIEL although HUESO is given. Nine digits are accepted and ten are refused.
TEST_F(HistologyEditor, TypedNumbersBecomePresetIdsAndOtherTextIsRefused) {
    using T = HL::HISTOLOGY;
    struct Case {
        const char* typed;
        T tissue;
        const char* id; // "" when refused
    };
    const Case cases[] = {
        {"7", T::MUSCULO_ESQUELETICO, "HIST#MUSCULO_ESQUELETICO#7"},
        {"0", T::HUESO, "HIST#HUESO#0"},
        {"3", T::HUESO, "HIST#HUESO#3"},
        {"HIST#PIEL#12", T::HUESO, "HIST#PIEL#12"},
        {"123456789", T::HUESO, "HIST#HUESO#123456789"},
        {"1234567890", T::HUESO, ""},
        {"-2", T::HUESO, ""},
        {"../../secret", T::HUESO, ""},
        {"HIST#NOTATISSUE#1", T::HUESO, ""},
        {"", T::HUESO, ""},
    };
    for (const Case& c : cases) {
        const auto id = ::GUI_HISTOLOGY::PresetIdFor(c.typed, c.tissue);
        EXPECT_EQ(id.value, c.id) << c.typed;
        // The flag and the text must agree: for "-2" the expected id is empty, so ok() has to be
        // false as well.
        EXPECT_EQ(id.ok(), *c.id != '\0') << c.typed;
    }
}

TEST_F(HistologyEditor, LoadingAsksForTheFormedIdAndShowsIt) {
    Make();
    // The tissue's enum value doubles as its index in the table.
    histologies->Current_INT_selected_histology = static_cast<int>(HL::HISTOLOGY::MUSCULO_ESQUELETICO);
    editor->Current_ID = "7";
    Frame();
    platform::LogCapture log;
    Click("CARGAR");
    EXPECT_TRUE(log.contains("Cargar_Preset_de_Histologia   HIST#MUSCULO_ESQUELETICO#7"));
    EXPECT_EQ(editor->Current_ID, "HIST#MUSCULO_ESQUELETICO#7");
    editor->Current_ID = "-2";
    Frame();
    Click("GUARDAR");
    EXPECT_TRUE(log.contains("is not a preset id"));
    // The empty ID also shows that the earlier CARGAR click only asked for the preset and did not
    // rename the entry.
    EXPECT_EQ(Edited().ID(), "") << "nothing renamed or sent";
}

TEST_F(HistologyEditor, ANumberTheIdCannotHoldIsRefusedByBothButtonsBeforeAnyRequest) {
    Make();
    histologies->Current_INT_selected_histology = static_cast<int>(HL::HISTOLOGY::HUESO);
    for (const char* button : {"CARGAR", "GUARDAR"}) {
        SCOPED_TRACE(button);
        editor->Current_ID = "1234567890";
        Frame();
        // A new capture for each button keeps the messages of CARGAR from satisfying the checks
        // for GUARDAR.
        platform::LogCapture log;
        Click(button);
        EXPECT_TRUE(log.contains("\"1234567890\" is too long a number for a preset id"));
        EXPECT_FALSE(log.contains("Cargar_Preset_de_Histologia"));
        EXPECT_EQ(editor->Current_ID, "1234567890");
        EXPECT_EQ(Edited().ID(), "");
    }
}

TEST_F(HistologyEditor, SavingForgetsTheKeptCopySoTheNextLoadAsksTheServer) {
    Make();
    histologies->Current_INT_selected_histology = static_cast<int>(HL::HISTOLOGY::HUESO);
    // The kept copy has exactly the id that saving forms from "3" on HUESO, so a null Find
    // afterwards means that saving dropped it.
    auto kept = std::make_shared<HL::ATLAS_Histology>("HIST#HUESO#3");
    auto& registry = KES::Pack::RESOURCES().Resources_ARRAY;
    ASSERT_TRUE(registry.Anadir_O_Actualizar_ObjArray(kept, KES::AtlasType::ATLAS_Histology));
    editor->Current_ID = "3";
    Frame();
    Click("GUARDAR");
    EXPECT_EQ(registry.Find("HIST#HUESO#3"), nullptr);
    EXPECT_EQ(Edited().ID(), "HIST#HUESO#3");
    EXPECT_EQ(editor->Current_ID, "HIST#HUESO#3");
}

TEST_F(HistologyEditor, CopyOnFresnelChangesOnlyThatColour) {
    Make();
    // This must be a copy; a reference would follow the edit and the three unchanged colours would
    // compare equal whatever happened.
    const HL::ATLAS_Histology before = Edited();
    KES::Pack::STAGEs().main.ACT.CurrentColor = {0.25f, 0.5f, 1.0f, 1.0f};
    // The index counts from 0 in drawing order, so this is the seventh "Copiar"; a new one drawn
    // before it would shift the number.
    Click("Copiar", 6);
    EXPECT_EQ(Edited()._Fresnel_Color, glm::vec4(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(Edited()._Superficie_NORMAL, before._Superficie_NORMAL);
    EXPECT_EQ(Edited()._MatCapColor, before._MatCapColor);
    EXPECT_EQ(Edited()._MatCapOverlayColor, before._MatCapOverlayColor);
    // Channels are rounded to bytes: 0.25 * 255 = 63.75 gives 64 and 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(editor->Swatche_Fresnel_Color->getPixel32(0, 0), (platform::Color32{64, 128, 255, 255}));
}

TEST_F(HistologyEditor, TheBumpPickerListsBumpMapsOnly) {
    Make();
    // The texture boxes are recognised by position and height, and are looked up again for each
    // use because the picker changes the pass.
    const auto boxes = [this] {
        std::vector<GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.rect.y >= 165 && r.rect.height >= 75) out.push_back(r);
        return out;
    };
    ASSERT_EQ(boxes().size(), 4u);
    Click(boxes()[1]);
    Frame();
    auto cancel = Buttons("CANCEL");
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_FLOAT_EQ(cancel[0].rect.y, 5.0f) << "alone at the top";
    Click(cancel[0]);
    // Only the first element names std::pair; it fixes the list's element type, to which the
    // second pair of braces converts.
    for (auto [id, kind] : {std::pair{"x_A_DIFF_s32", KES::TEXTURES_lib::TextureTipe::Surface},
                            {"x_B_BM_s32", KES::TEXTURES_lib::TextureTipe::Bumpmap}}) {
        auto t = std::make_shared<KES::TEXTURES_lib::ATLAS_Texture>(id);
        t->texture = std::make_shared<platform::Texture>(4, 4);
        t->texture->name = id;
        t->textureTipe = kind;
        KES::Pack::RESOURCES().Resources_ARRAY.Anadir_O_Actualizar_ObjArray(t, KES::AtlasType::ATLAS_Texture);
    }
    Frame();
    Click(boxes()[1]);
    Frame();
    std::vector<std::string> pictured;
    for (const auto& r : LastPass().controls)
        if (r.kind == GuiControlKind::Button && !r.image.empty() && r.rect.width == 95 && r.rect.height == 95)
            pictured.push_back(r.image);
    EXPECT_EQ(pictured, std::vector<std::string>{"x_B_BM_s32"});
    // One picture row moves the button down by 100, from 5 to 105, which leaves room for the 95
    // high picture.
    EXPECT_FLOAT_EQ(Buttons("CANCEL").at(0).rect.y, 105.0f);
}

} // namespace
} // namespace atlas::test
