// The cache synchronisation page and routine: two plain downloads of a ready-made cache pair
// replace the local cache. Only two complete replies (status 200, not empty) whose cache ids
// agree replace it; anything else keeps the cache and returns the page to its start.
#include "core/FlashMsg.h"
#include "core/GuiTextTable.h"
#include "dialogs/GUI_AJUSTES.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "net/CacheMaintenance.h"
#include "net/CacheStatics.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/http/Http.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <memory>
#include <string>

namespace {
using platform::Gui;
namespace T = KES::TRANS_lib;

// Numbers of the texts that T::GuiText looks up: the page draws 265 to 268, while the routine's
// messages use 264 and 269.
constexpr int kFailed = 264, kExplanation = 265, kStart = 266, kRunning = 267, kDone = 268, kWorking = 269;
// Part of the progress given to inf.php; dat.php fills the remaining 0.95. With dat.php at 0.2 the
// total is 0.05 + 0.2 * 0.95 = 0.24, shown as 24%.
constexpr float kIndexShare = 0.05f;

platform::HttpRequestSpec Get(const std::string& file) {
    platform::HttpRequestSpec asked;
    // The identity encoding asks the server for an uncompressed body, so the reply holds the
    // file's own bytes.
    asked.url = KES::CACHE_lib::SyncCacheURL + "/" + file;
    asked.headers = {{"User-Agent", "KestrovaUserAgent"}, {"Accept-Encoding", "identity"}};
    return asked;
}

// Why a download cannot serve as a cache file; empty when it can.
std::string Unusable(const platform::HttpRequest& r, const std::string& file) {
    // The first reason found wins, so a transport error is reported ahead of the status and an
    // empty body.
    if (!r.error().empty()) return file + ": " + r.error();
    if (r.status() != 200) return file + ": status " + std::to_string(r.status());
    if (r.body().empty()) return file + ": empty reply";
    return {};
}

} // namespace

// Picks what to draw from SyncCache_percent alone, which SyncCache_Routine moves along: 0 or less
// offers the start button, values below 1 show progress, and 1 shows the finished text.
void GUI_AJUSTES::SyncPage(float W) {
    Gui::label({5, 70, W, 50}, T::GuiText(kExplanation));
    const float p = SyncCache_percent;
    const platform::GuiRect row{0, 140, W, 50};
    if (p <= 0) {
        // The button is tested first so that it is drawn during a drag too; a press that belongs
        // to scrolling the options does not start a download.
        if (Gui::button(row, platform::GuiContent("     " + T::GuiText(kStart), CacheSync.get()),
                        Gui::style(SettingButton)) &&
            !DH_Opciones.dragging)
            SyncCache_Corr();
    } else if (p < 1) {
        // Rounds to the nearest whole number, so 0.996 already reads 100% while the routine is
        // still running. The button's result is dropped, so pressing it here does nothing.
        const int shown = static_cast<int>(std::nearbyint(p * 100));
        (void)Gui::button(row, "         " + T::GuiText(kRunning) + " " + std::to_string(shown) + "%",
                          Gui::style(SettingButton));
        if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->CreateDownloader({9, 149, 32, 32});
    } else {
        (void)Gui::button(row, "    " + T::GuiText(kDone), Gui::style(SettingButton));
    }
}

void GUI_AJUSTES::SyncCache_Corr() {
    startRoutine(SyncCache_Routine());
}

platform::Routine GUI_AJUSTES::SyncCache_Routine() {
    using GUIStep = KES::GUI_lib::GUIStep;
    FindPeers();
    auto* gui = GUI_CONTROLLER_Script;
    auto* flash = sceneObject().getComponent<GUI_FLASH>().get();
    if (gui) gui->SetCurrentStep(GUIStep::SyncCache);
    if (flash)
        flash->RefreshFlashMsg(
            std::make_shared<FlashMsg>("\n\n" + T::GuiText(kWorking) + "\n\n", 180.0f, flashtype::inf));
    // Gives up the rest of this frame before the first request is sent, after the step and message
    // have been set.
    co_await platform::wait::EndOfFrame{};
    auto inf = platform::Http::send(Get("inf.php"));
    while (!inf->done()) {
        SyncCache_percent = inf->progress() * kIndexShare;
        co_await platform::wait::NextFrame{};
    }
    // Sets the exact share, whatever progress was polled last. A failed inf.php is not noticed
    // yet: dat.php is still fetched, and both replies are judged together afterwards.
    SyncCache_percent = kIndexShare;
    auto dat = platform::Http::send(Get("dat.php"));
    while (!dat->done()) {
        SyncCache_percent = kIndexShare + dat->progress() * (1 - kIndexShare);
        co_await platform::wait::NextFrame{};
    }
    // Only the first reason is kept, and PairAgrees is reached only with two non-empty bodies.
    std::string why = Unusable(*inf, "inf.php");
    if (why.empty()) why = Unusable(*dat, "dat.php");
    if (why.empty() && !KES::CACHE_lib::PairAgrees(inf->body(), dat->body()))
        why = "the two files belong to different caches";
    if (!why.empty()) {
        platform::Log::error("Cache synchronisation failed, the cache is kept: " + why);
        SyncCache_percent = 0;
        if (flash)
            flash->RefreshFlashMsg(std::make_shared<FlashMsg>(T::GuiText(kFailed), 10.0f, flashtype::error));
    } else {
        // Waits for the replacement routine to end before the page is told that the work is done.
        co_await startRoutine(KES::CACHE_lib::SustituirCache_CORR(inf->body(), dat->body()));
        SyncCache_percent = 1;
    }
    // Success and failure both arrive here, so the step set at the start is left either way.
    if (gui) gui->SetCurrentStep(GUIStep::dissection);
}
