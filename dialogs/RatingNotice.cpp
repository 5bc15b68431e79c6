// The rating prompt: five growing buttons; a low rating closes it, a high one opens the store
// page and thanks the user. Either answer is the user's and is stored at once.
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/UrlOpener.h"

#include <string>

namespace {
using platform::Gui;
using platform::GuiRect;
namespace T = KES::TRANS_lib;

constexpr int kQuestion = 470, kNotNow = 471, kThanks = 472, kAdvice = 473;

// Writes the rating under its key and saves at once. The save's result is discarded, so a failed
// write goes unreported and the caller's flow carries on.
void StoreRating(const char* value) {
    auto& store = platform::SettingsStore::instance();
    store.setString("RATED_str", value);
    (void)store.save();
}

} // namespace

// The offline edition takes its link from the PRO pack, the other one from the run configuration,
// where a missing entry counts as an empty link.
void GUI_ADDS::OpenStorePage(bool offlineEdition) {
    const std::string link = offlineEdition ? KES::Pack::PRO().androidmarketlinkoff
                                            : platform::RunConfig::get("store_link").value_or("");
    if (!link.empty()) {
        (void)platform::openUrl(link);
        return;
    }
    // Static, so the warning is written once per run however often the page is asked for without a
    // link.
    static bool logged = false;
    if (!logged) platform::Log::warning("No store link is set; the store page is not opened");
    logged = true;
}

// Draws one of two pages, chosen by ShowAfterRating: the question with its buttons, or the thanks
// with a button to the store.
void GUI_ADDS::RatingPage(float W, float H) {
    if (!ShowAfterRating) {
        Gui::label({40, 20, W - 80, 32}, T::GuiText(kQuestion), Gui::style("h1_left"));
        Gui::label({40, 170, W - 80, 32}, T::GuiText(kAdvice), Gui::style("h4_center"));
        // The row spans W/2 - 160 to W/2 + 160. Each top edge rises as the size grows, which keeps
        // the centres nearly level: 96 + 14.4 = 110.4 for the first, 80 + 32 = 112 for the last.
        const GuiRect stars[] = {{W / 2 - 160, 96, 28.8f, 28.8f},
                                 {W / 2 - 106, 92.8f, 33.92f, 33.92f},
                                 {W / 2 - 52, 89.6f, 42.88f, 42.88f},
                                 {W / 2 + 17, 84.48f, 54.4f, 54.4f},
                                 {W / 2 + 96, 80, 64, 64}};
        for (int i = 0; i < 5; ++i) {
            if (!Gui::button(stars[i], std::to_string(i + 1), Gui::style(RatingButton))) continue;
            RATED = true;
            // Buttons 1 to 3 are stored as "0" and buttons 4 and 5 as "5"; the exact number
            // pressed is not kept.
            if (i < 3) {
                RATED_str_value = "0";
                StoreRating("0");
                CloseADD();
                return;
            }
            RATED_str_value = "5";
            StoreRating("5");
            OpenStorePage(LOADER_Script_ && LOADER_Script_->OFFLINEMODE);
            // The next pass draws the thanks page; this one ends here, with the question half
            // drawn.
            ShowAfterRating = true;
            return;
        }
        if (Gui::button({0, H - 20, W, 20}, T::GuiText(kNotNow), Gui::style("h4_center"))) CloseADD();
    } else {
        // Five 40-wide pictures side by side, from W/2 - 100 to W/2 + 100. They are drawn as
        // buttons, but presses on them are ignored.
        for (float x : {W / 2 - 100, W / 2 - 60, W / 2 - 20, W / 2 + 20, W / 2 + 60})
            (void)Gui::button({x, 30, 40, 40}, platform::GuiContent(RatingStar.get()),
                              Gui::style("b_transparent"));
        Gui::label({40, 80, W - 80, 40}, T::GuiText(kThanks), Gui::style(ShowAfterRating_RatingAdvice));
        if (Gui::button({W / 2 - 48, 130, 96, 96}, platform::GuiContent(GooglePlay.get())))
            OpenStorePage(LOADER_Script_ && LOADER_Script_->OFFLINEMODE);
    }
    // Lets a click outside the notice or ESC close it again; the passes that return after a rating
    // do not get here.
    Disable_AddClose = false;
}
