#include "dialogs/GUI_ADDS.h"

#include "gui/GUI_BAR.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"

void GUI_ADDS::onCreate() {
    auto& store = platform::SettingsStore::instance();
    RATED = store.hasKey("RATED_str");
    RATED_str_value = store.getString("RATED_str");
}

GUI_BAR* GUI_ADDS::bar() {
    if (!bar_) bar_ = sceneObject().getComponent<GUI_BAR>().get();
    return bar_;
}

void GUI_ADDS::SelectAdd(AddType t) {
    if (t != AddType::RANDOM) CurrentAddType = t;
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
    if (AddTime_controller != 0) return;
    AddTime += platform::FrameClock::deltaTime();
    AddTime_controller = 1;
}
