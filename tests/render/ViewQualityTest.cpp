// View modes, isolation, quality presets, shadows of the main light, lights and stored settings.
#include "DriverFixture.h"

#include "dialogs/GUI_AJUSTES.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/ShaderGlobals.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Display.h"
#include "support/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace atlas::test {
namespace {

// The tests drive the view mode object and read the results from the global stage, the renderers
// and the settings store.
class ViewQuality : public DriverFixture {
  protected:
    // Drawable whenever the view mode lets it.
    std::shared_ptr<KES::ObjDat> shown(const std::string& id) {
        // Sets the other visibility conditions by hand, so that the view mode is what decides
        // whether the renderer is enabled.
        auto od = structure(id);
        od->AdA.EstructuraVisible = true;
        od->AdVSB.IsInFrustrum = true;
        return od;
    }
    // Counts the selected flags object by object, as an independent check on the running total in
    // n_selected.
    static int selectedCount() {
        int n = 0;
        for (const auto& od : inPlay().objs) {
            // The list is read up to its first empty slot; anything after it would not be counted.
            if (!od) break;
            n += od->AdH._selected ? 1 : 0;
        }
        return n;
    }
    static KES::ViewMODE mode() { return stage().VIEW.VIEWMODE; }
};

// The cycle runs from 0 through 1 and 2 to -1, the value of ISOLATION, and then back to 0.
TEST_F(ViewQuality, FourCyclesReturnToNormalThroughIsolationOnce) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        viewMode->CHANGE_VIewMODE();
        seen.push_back(static_cast<int>(mode()));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1, 0}));
}

TEST_F(ViewQuality, IsolationWithoutASelectionHidesEverythingAndLeavingShowsItAgain) {
    auto a = shown("A"), b = shown("B");
    viewMode->SETEAR_VIewMODE(-1);
    EXPECT_FALSE(rendererOf(*a).enabled);
    EXPECT_FALSE(rendererOf(*b).enabled);
    viewMode->SETEAR_VIewMODE(0);
    EXPECT_TRUE(rendererOf(*a).enabled);
    EXPECT_TRUE(rendererOf(*b).enabled);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(inPlay().n_selected, 0);
}

// Entering isolation turns the selection into the isolated set and clears it, and leaving turns
// the set back into a selection. At each stage n_selected has to agree with the flags on the
// objects.
TEST_F(ViewQuality, SelectedObjectsAreIsolatedAndSelectedAgainOnLeaving) {
    auto a = shown("A"), b = shown("B"), c = shown("C");
    a->AdH.Select();
    c->AdH.Select();
    ASSERT_EQ(inPlay().n_selected, 2);
    viewMode->SETEAR_VIewMODE(-1);
    EXPECT_TRUE(a->AdVM.Visible_AISLADO);
    EXPECT_FALSE(b->AdVM.Visible_AISLADO);
    EXPECT_TRUE(rendererOf(*a).enabled);
    EXPECT_FALSE(rendererOf(*b).enabled);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(inPlay().n_selected, selectedCount());
    EXPECT_EQ(a->AdH._ViewMODE, KES::ViewMODE::ISOLATION) << "the mode reaches the material record";

    // A load while isolating runs the isolation step again: the selection of that moment wins.
    b->AdH.Select();
    viewMode->Refrescar_ViewMODE(0);
    EXPECT_TRUE(b->AdVM.Visible_AISLADO);
    EXPECT_FALSE(a->AdVM.Visible_AISLADO);
    EXPECT_EQ(inPlay().n_selected, selectedCount());

    // Only b was isolated by the last run of the step, so only b comes back selected. The earlier
    // pair a and c is forgotten, and the count is 1, not 3.
    viewMode->SETEAR_VIewMODE(0);
    EXPECT_TRUE(b->AdH._selected);
    EXPECT_FALSE(a->AdH._selected);
    EXPECT_FALSE(c->AdH._selected);
    EXPECT_EQ(inPlay().n_selected, 1);
    EXPECT_EQ(inPlay().n_selected, selectedCount());
    EXPECT_EQ(b->AdH._ViewMODE, KES::ViewMODE::NORMAL);
}

// The level is stored exactly as given, even 7 or -2, but has no effect on the colours. Quality
// levels differ: they are clamped before they are stored.
TEST_F(ViewQuality, BackColoursAreTheSameForAnyLevel) {
    for (const int level : {0, 1, 7, -2}) {
        SCOPED_TRACE(level);
        viewMode->Load_BackColor(level);
        EXPECT_EQ(stage().CAMARA.backgroundColor, glm::vec4(0, 0, 0, 0));
        EXPECT_EQ(stage().CAMARA.fogColor, glm::vec4(0.04f, 0.04f, 0.04f, 0));
        EXPECT_EQ(stage().VIEW.LABELSColor, glm::vec4(0.8f, 0.8f, 0.8f, 1));
        // Compares red, green and blue only, leaving the camera's alpha open.
        EXPECT_EQ(glm::vec3(camera->backgroundColor), glm::vec3(0.0f));
        EXPECT_EQ(platform::SettingsStore::instance().getInt("BGColor", 99), level);
    }
}

// Under preset 3 the size 20 is a dead band: below it shadows go on, above it they go off, and at
// exactly 20 they stay as they were. That keeps them from flickering when the zoom rests on the
// limit.
TEST_F(ViewQuality, Preset3ShadowsByOrthographicSizeAndNeverInTheScanModes) {
    viewMode->Load_Quality(3);
    const struct {
        float ortho;
        platform::LightShadows before, after;
    } cases[] = {
        {19.9f, platform::LightShadows::None, platform::LightShadows::Hard},
        {20.0f, platform::LightShadows::None, platform::LightShadows::None},
        {20.0f, platform::LightShadows::Hard, platform::LightShadows::Hard},
        {20.1f, platform::LightShadows::Hard, platform::LightShadows::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ortho);
        stage().CAMARA.CurrentOrthoSize = c.ortho;
        // The starting state is part of each case, since at exactly 20 it decides the result.
        luz->shadows = c.before;
        viewMode->Actualizar_SOMBRAS();
        EXPECT_EQ(luz->shadows, c.after);
    }
    stage().CAMARA.CurrentOrthoSize = 100;
    // The light has to be casting for the strength to be worked out. At size 100, 50 / 100 = 0.5
    // lies under the 0.7 cap; at 60 the quotient would be about 0.83 and the cap would apply.
    luz->shadows = platform::LightShadows::Hard;
    viewMode->Actualizar_SOMBRAS();
    EXPECT_FLOAT_EQ(luz->shadowStrength, 0.5f) << "min(50 / S, 0.7) while it still casts";
    for (const auto scan : {KES::ViewMODE::COLORTAC, KES::ViewMODE::TAC}) {
        stage().VIEW.VIEWMODE = scan;
        // At size 5 the normal mode would cast under preset 3, so the scan mode alone accounts for
        // the None.
        stage().CAMARA.CurrentOrthoSize = 5;
        viewMode->Actualizar_SOMBRAS();
        EXPECT_EQ(luz->shadows, platform::LightShadows::None);
    }
    // Back to the normal mode with the size still at 5, so in the loop below only the preset can
    // keep the shadows off.
    stage().VIEW.VIEWMODE = KES::ViewMODE::NORMAL;
    for (const int level : {0, 1, 2}) {
        viewMode->Load_Quality(level);
        viewMode->Actualizar_SOMBRAS();
        EXPECT_EQ(luz->shadows, platform::LightShadows::None) << level;
    }
}

TEST_F(ViewQuality, TooManyObjectsDropTheShadows) {
    viewMode->Load_Quality(3);
    stage().CAMARA.CurrentOrthoSize = 5;
    // Preset 3 and size 5 would give shadows, so the vertex total of the objects in view is what
    // turns them off here.
    stage().GOs.InFrustrum.Vertices = 3000001;
    viewMode->Actualizar_SOMBRAS();
    EXPECT_EQ(luz->shadows, platform::LightShadows::None);
}

TEST_F(ViewQuality, LightIntensitiesAndTheRigSwitch) {
    illumination->Refresh();
    EXPECT_FLOAT_EQ(illumination->LightF->intensity, 0.75f);
    EXPECT_FLOAT_EQ(illumination->LightB->intensity, 0.75f);
    EXPECT_FLOAT_EQ(illumination->LightT->intensity, 1.875f);
    EXPECT_FLOAT_EQ(illumination->MainLight->intensity, 0.75f);
    // Preset 0 replaces the rig with the single constant light, and preset 2 swaps them back. The
    // two are never expected on together.
    viewMode->Load_Quality(0);
    EXPECT_FALSE(illumination->LightF->enabled);
    EXPECT_FALSE(illumination->MainLight->enabled);
    EXPECT_TRUE(illumination->ConstantLight->enabled);
    viewMode->Load_Quality(2);
    EXPECT_TRUE(illumination->LightT->enabled);
    EXPECT_FALSE(illumination->ConstantLight->enabled);
}

TEST_F(ViewQuality, QualityIsClampedStoredAndApplied) {
    // Load_Quality also writes the level into this panel, so one has to exist in the scene for the
    // check on its value.
    auto panel = platform::Scene::current().createObject("GUI")->addComponent<GUI_AJUSTES>();
    viewMode->onCreate();
    // An index outside 0 to 3 goes to the nearest end: -4 becomes 0 and 9 becomes 3. The LOD
    // column shows that the clamped preset is the one applied.
    const struct { int asked, applied, lod; } cases[] = {{1, 1, 200}, {-4, 0, 150}, {9, 3, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        viewMode->Load_Quality(c.asked);
        const auto& q = KES::GV::get().QUALITYs;
        EXPECT_EQ(q.Current_AQ_int, c.applied);
        EXPECT_EQ(q.Current_AQ.name, q.ATLAS_Qualities[static_cast<std::size_t>(c.applied)].name);
        EXPECT_EQ(platform::ShaderGlobals::maximumLOD(), c.lod);
        EXPECT_FLOAT_EQ(panel->quality, static_cast<float>(c.applied));
        EXPECT_EQ(loader->CheckStep, "SetQualityLevel... Step LQ (5)");
    }
    // Saved at every write: a reopened store has the last choice.
    platform::SettingsStore::resetInstance();
    // The last request was 9, so reading 3 shows that the clamped level was stored. The fallback
    // 99 matches no preset and would reveal a missing key.
    EXPECT_EQ(platform::SettingsStore::instance().getInt("Quality", 99), 3);
    const auto& presets = KES::GV::get().QUALITYs.ATLAS_Qualities;
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets[1].name, "Bajo consumo");
    EXPECT_FALSE(presets[3].optimize);
    EXPECT_TRUE(presets[2].optimize);
    EXPECT_EQ(presets[0].shader, KES::GV::get().SHADERs.shader_1PASS);
    EXPECT_EQ(presets[3].shader_CullBack, KES::GV::get().SHADERs.shader_SUPERSHADER_CullBack);
}

TEST_F(ViewQuality, CreationBuildsThePresetsAndNeitherAppliesNorStoresTheStoredChoices) {
    // Set up before the store is fetched, so the store starts without the keys that other tests
    // write.
    const TempDataFolder data;
    auto& store = platform::SettingsStore::instance();
    viewMode->onCreate();
    EXPECT_FALSE(store.hasKey("Quality")) << "a first run stays a first run for the start-up";
    EXPECT_FALSE(store.hasKey("BGColor"));
    // Preset 0 differs from the default 2 and has its own LOD of 150, so applying it by mistake
    // would show in both checks below.
    store.setInt("Quality", 0);
    viewMode->onCreate();
    const auto& q = KES::GV::get().QUALITYs;
    ASSERT_EQ(q.ATLAS_Qualities.size(), 4u);
    EXPECT_EQ(q.Current_AQ_int, 2);
    EXPECT_EQ(q.Current_AQ.name, "Aceptable");
    EXPECT_NE(platform::ShaderGlobals::maximumLOD(), 150) << "the stored preset is not applied";
    EXPECT_FALSE(store.hasKey("BGColor"));
}

// Without a light Actualizar_SOMBRAS logs the reason and returns normally, so Load_Quality still
// gets to its last step.
TEST_F(ViewQuality, ShadowRulesWithoutAMainLightNoteTheReasonAndGoOn) {
    viewMode->LUZ.reset();
    platform::LogCapture log;
    viewMode->Actualizar_SOMBRAS();
    EXPECT_TRUE(log.contains("no main light"));
    // CheckStep holds the last step reached, which here is the shadow step.
    EXPECT_EQ(loader->CheckStep, "SetQualityLevel... Step LQ (4) SHADOWS 3");
    viewMode->Load_Quality(3);
    EXPECT_EQ(loader->CheckStep, "SetQualityLevel... Step LQ (5)");
}

TEST_F(ViewQuality, FullScreenToggle) {
    // The display state is static and outlives a test, so it is cleared first.
    platform::Display::reset();
    viewMode->ToogleFullScreen({1920, 1080, 60});
    EXPECT_TRUE(platform::Display::fullScreen());
    EXPECT_EQ(platform::Display::fullScreenSize().width, 1920);
    // In full screen the call only switches back to the window. The size passed is dropped, which
    // is why the stored width is still 1920 below.
    viewMode->ToogleFullScreen({640, 480, 60}); // ignored while in full screen
    EXPECT_FALSE(platform::Display::fullScreen());
    EXPECT_EQ(platform::Display::fullScreenSize().width, 1920);
}

} // namespace
} // namespace atlas::test
