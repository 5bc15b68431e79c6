/*
 * Chooses the current notice and draws it inside the central area. SelectAdd sets the type and
 * hands GUI_BAR a renderer, or the empty one when no notice is left. MakeCONTENTS then draws the
 * frame, prepares the shared scroll state and passes it to the controller's scroll view, whose
 * handler leads to Make_DragableArea and the page for the current type. Closing is a selection of
 * `undefined`, so the renderer is exchanged in one place only.
 */
#include "dialogs/GUI_ADDS.h"

#include "core/GV_packs.h"
#include "core/LOADER_Script.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Random.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <memory>

namespace {
using platform::Gui;
using platform::GuiRect;

// Both are seconds of running time, compared with FrameClock::time().
constexpr double kRatingPause = 600, kFirstSessionWait = 1200;
constexpr float kRatingChance = 0.1f;

} // namespace

void GUI_ADDS::onCreate() {
    auto& store = platform::SettingsStore::instance();
    // The key's existence decides, so a stored but empty answer also counts as rated.
    RATED = store.hasKey("RATED_str");
    RATED_str_value = store.getString("RATED_str");
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    LOADER_Script_ = platform::Scene::current().findComponent<LOADER_Script>().get();
}

GUI_BAR* GUI_ADDS::bar() {
    // Looked up on first use and kept; while the bar is not found, the next call tries again.
    if (!bar_) bar_ = sceneObject().getComponent<GUI_BAR>().get();
    return bar_;
}

// The random draw is made only when the tests before it have passed. A user with 2 logins must
// wait until 1200 seconds have run, one with 3 need not. `LastShowedRating` starts far below zero,
// so the pause cannot hold back the first prompt.
bool GUI_ADDS::RatingChosenAtRandom() const {
    const auto& user = KES::Pack::USER();
    const auto& gui = KES::Pack::GUIs();
    const double now = platform::FrameClock::time();
    const auto kind = platform::SystemInfo::platform();
    return gui.show_ADDS_MINCOMPS <= static_cast<float>(user.CompCount) && user.CompCount_thissession >= 1 &&
           gui.show_InAppRating && (user.LoginCount > 2 || now > kFirstSessionWait) &&
           LastShowedRating < now - kRatingPause && platform::Random::value() < kRatingChance && !RATED &&
           (kind == platform::PlatformKind::Android || kind == platform::PlatformKind::Editor);
}

// A random request that does not yield the rating prompt leaves the current type as it was, and
// the renderer is set again to match it.
void GUI_ADDS::SelectAdd(AddType t) {
    if (t != AddType::RANDOM) {
        CurrentAddType = t;
    } else if (RatingChosenAtRandom()) {
        CurrentAddType = AddType::Rating;
        LastShowedRating = static_cast<float>(platform::FrameClock::time());
    }
    if (CurrentAddType == AddType::Translate) GetNewComTransObject();
    auto* b = bar();
    if (!b) return;
    if (CurrentAddType != AddType::undefined)
        b->SetAddsFX([b](const KES::FxArgs& e) { b->ADDS_main(e); });
    else
        b->SetAddsFX(GUI_BAR::NOTHING_ADDS);
}

void GUI_ADDS::CloseADD() {
    Disable_AddClose = false;
    SelectAdd(AddType::undefined);
}

void GUI_ADDS::MakeCONTENTS() {
    // MakeCONTENTS may run several times in a frame; the flag, cleared by update(), lets the
    // frame's time be added only once.
    if (AddTime_controller == 0) {
        AddTime += platform::FrameClock::deltaTime();
        AddTime_controller = 1;
    }
    const GuiRect A = AddCentralArea;
    const float w = A.width, h = A.height;
    Gui::beginGroup(A);
    if (CurrentAddType == AddType::Rating)
        Gui::box({0, 0, w, h - 25}, {}, Gui::style("w_adds_central"));
    else if (CurrentAddType == AddType::Translate || CurrentAddType == AddType::PrivacyPolicy)
        Gui::box({0, 0, w, h}, {}, Gui::style("w_adds_central"));
    DragHelper& DH = DH_adds;
    DH.RECT_EXT = {0, 0, w + 20, h + 20};
    DH.RECT_int = DH.RECT_EXT;
    // The translation page can be taller than the view: an `h_transadd` of 500 gives a content
    // height of at least 600, and the excess is scrolled.
    if (CurrentAddType == AddType::Translate)
        DH.RECT_int.height = std::max(DH.RECT_int.height, h_transadd + 100);
    DH.RECT_ACTIVE = {A.x, A.y, DH.RECT_EXT.width - 20, DH.RECT_EXT.height};
    if (!DH.FxH)
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { Make_DragableArea(e); });
    if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->DraggableScrollView(DH);
    auto* modal = sceneObject().getComponent<GUI_MODALWINDOW>().get();
    const bool loading = GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->GetCurrentStep() ==
                                                      KES::GUI_lib::GUIStep::loading_composition;
    // A task that does not exist yet counts as unfinished, so the bar shows until `percent`
    // reaches 1.
    if (loading && CurrentAddType == AddType::OFF && modal &&
        (!modal->LoadingComp_MT || modal->LoadingComp_MT->percent < 1)) {
        Gui::beginGroup({0, h - 20, w, 20});
        modal->CreateLoadingBar({0, 0, w, 20});
        Gui::endGroup();
    }
    Gui::endGroup();
}

// Relies on the content size MakeCONTENTS has put into `DH_adds` for this draw.
void GUI_ADDS::Make_DragableArea(const KES::FxArgs&) {
    const float W = DH_adds.RECT_int.width, H = DH_adds.RECT_int.height;
    switch (CurrentAddType) {
    case AddType::Rating:
        RatingPage(W, H);
        break;
    case AddType::Translate:
        TranslationPage(W);
        break;
    case AddType::PrivacyPolicy:
        ConsentPage(W, H);
        break;
    case AddType::OFF:
        OfflinePage(W, H);
        break;
    default:
        break;
    }
}
