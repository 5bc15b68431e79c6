// The settings panel's locale page: which translation locales are offered. At least one stays
// enabled, and with one left it becomes the current locale.
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/TransLocales.h"
#include "dialogs/GUI_AJUSTES.h"
#include "platform/gui/Gui.h"
#include "platform/storage/SettingsStore.h"

#include <string>

void GUI_AJUSTES::LocalePage(float W) {
    namespace T = KES::TRANS_lib;
    using platform::Gui;
    auto& list = T::locales();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& L = list[i];
        if (!L) continue;
        const std::string caption = L->langname + "    " + (L->available ? "True" : "False");
        const float y = 40 + 30 * static_cast<float>(i);
        if (!Gui::button({5, y, W, 20}, caption, Gui::style(L->available ? "bw_greenbutt" : "bw_redbutt")))
            continue;
        T::ToggleLocale(*L, !L->available);
        const int enabled = T::CountEnabledLocales();
        if (enabled == 0) T::ToggleLocale(*L, true);
        if (T::CountEnabledLocales() == 1)
            if (auto next = T::FindNextLocale()) KES::Pack::TRANS().locale = next;
        auto& store = platform::SettingsStore::instance();
        store.setString("AvailableLocales", T::LocalesToString());
        (void)store.save();
    }
}
