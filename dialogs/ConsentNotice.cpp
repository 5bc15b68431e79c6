// The privacy and ads consent: only its two answers close it; the answer is stored, and an
// acceptance starts the ad service.
#include "core/GuiTextTable.h"
#include "dialogs/GUI_ADDS.h"
#include "platform/gui/Gui.h"
#include "platform/storage/SettingsStore.h"

namespace {
using platform::Gui;
namespace T = KES::TRANS_lib;

constexpr int kTitle = 476, kText = 477, kRefuse = 478, kAccept = 479;

void StoreConsent(const char* answer) {
    auto& store = platform::SettingsStore::instance();
    if (store.hasKey("PrivacyPolicy")) store.deleteKey("PrivacyPolicy");
    store.setString("PrivacyPolicy", answer);
    (void)store.save();
}

} // namespace

void GUI_ADDS::ConsentPage(float W, float H) {
    Disable_AddClose = true;
    Gui::label({20, 20, W - 40, 32}, T::GuiText(kTitle), Gui::style("h1_left"));
    Gui::label({20, 90, W - 40, 60}, T::GuiText(kText), Gui::style("h4_left"));
    if (Gui::button({20, H - 90, W / 2 - 50, 50}, T::GuiText(kRefuse), Gui::style("h4_left"))) {
        StoreConsent("N");
        CloseADD();
        return;
    }
    if (Gui::button({W / 2 - 20, H - 90, W / 2 - 10, 50}, T::GuiText(kAccept), Gui::style("but_ppolicy"))) {
        StoreConsent("Y");
        CloseADD();
        Initialize_Advertisement();
    }
}
