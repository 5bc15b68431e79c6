// The offline pack builder: walks the browser as a user would, clicking every album and
// composition, and packs the pages it reached with the cache files the walk filled.
#include "browser/GUI_BROWSER.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/LOADER_Script.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "net/CacheFileSystem.h"
#include "net/CacheLayout.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/system/Application.h"

#include <algorithm>

namespace {

using KES::BROWSER_lib::bw_framework_interfaz;
using KES::BROWSER_lib::bw_item_tipo;
using Step = KES::GUI_lib::GUIStep;

// Seconds between two looks at the download queue. The deadline is tested only after each pause,
// so a wait can overrun its limit by about this much.
constexpr double kIdleCheck = 0.35;

// Idle means nothing waiting to download, nothing downloading and nothing still being processed.
// All three count, because a finished download may still have processing to do.
bool QueueIdle() {
    const auto& net = KES::Pack::ENLACER();
    return net.descargas_pendientes <= 0 && net.descargas_en_curso <= 0 && net.ProcessingPendientes <= 0;
}

// Gives the interface n frames to react to a click or to settle before its state is read.
platform::Routine Frames(int n) {
    for (int i = 0; i < n; ++i)
        co_await platform::wait::NextFrame{};
}

// The end of a wait of the walk, in frame time.
struct Deadline {
    // An absolute frame time fixed at construction. Each wait creates its own Deadline, so a slow
    // step does not use up the time of the next one.
    double at;
    explicit Deadline(double seconds) : at(platform::FrameClock::time() + seconds) {}
    bool passed() const { return platform::FrameClock::time() >= at; }
};

// An entry with neither an id nor an action: nothing to click.
bool EmptyEntry(const KES::BROWSER_lib::bw_item* item) {
    return !item || (item->id.empty() && item->onclick.empty());
}

std::string Title(const KES::BROWSER_lib::bw_item& item) {
    return item.title ? item.title->GetTransMsg() : std::string();
}

} // namespace

void LOADER_Script::update() {
    // The page on screen becomes the start page: a switch raised before the first scene waits.
    if (!simulate_users_clicks || !FirstSceneReady || !GUI_BROWSER_Script || !GUI_BROWSER_Script->fw) return;
    // One build at a time: a switch raised during a build waits for its end.
    if (GUI_BROWSER_Script->interfaz == bw_framework_interfaz::loading || !build_.done()) return;
    // Lowered before the build starts, so one raise of the switch gives one build.
    simulate_users_clicks = false;
    if (const auto limit = platform::RunConfig::get(kBuilderWaitSetting)) {
        const auto seconds = KES::NumberText::ParseFloat(*limit);
        // ParseFloat refuses "NaN" and "Infinity", so an accepted limit is finite and each wait of
        // the walk does end. A refused value leaves BuilderWaitLimit as it was.
        if (seconds.ok() && seconds.value > 0)
            BuilderWaitLimit = seconds.value;
        else
            platform::Log::warning(std::string(kBuilderWaitSetting) +
                                   " is not a positive number of seconds; " + "the walk waits " +
                                   std::to_string(BuilderWaitLimit) + " s");
    }
    build_ = startRoutine(simulate_users_clicks_COR(GUI_BROWSER_Script->fw));
}

void LOADER_Script::AddPair(PageMap& PairUrlFW, const std::string& new_url, const std::string& new_xml) {
    // emplace leaves an existing key alone, so a page reached a second time keeps the XML stored
    // first.
    PairUrlFW.emplace(new_url, new_xml);
}

platform::Routine LOADER_Script::simulate_users_clicks_COR(FrameworkPtr rootfw) {
    // Frame pacing is the display's here; only running in the background is ours to set.
    platform::Application::setRunInBackground(true);
    BuilderSkipped = 0;
    BuilderWrote = false;
    // The path of open pages must start empty, or the start page could be taken for one that leads
    // back to itself.
    walking_.clear();
    // The previous pack stays until the new one replaces it whole.
    auto pages = std::make_shared<PageMap>();
    // The start page is added here because the walk adds only the pages it opens by clicking.
    AddPair(*pages, rootfw->url, rootfw->xml_serverresponse);
    co_await startRoutine(simulate_users_clicks_SUB(rootfw, pages));
    // Runs only after the whole walk has ended, since the cache files it packs are filled by the
    // walk's downloads.
    BuilderWrote = WriteBuiltPack(*pages);
    platform::Log::message("Offline pack build ended: " + std::to_string(pages->size()) + " pages, " +
                           std::to_string(BuilderSkipped) + " items skipped");
    platform::Application::setRunInBackground(false);
    if (QuitAfterBuild) platform::Application::requestQuit();
}

// Writes the pack and the translators' list, each with its own log line. The result tells only
// about the pack: a list that cannot be written does not turn it false.
bool LOADER_Script::WriteBuiltPack(const PageMap& pages) {
    // A walk that downloaded nothing leaves no cache files: the pack then holds empty ones.
    const auto whole = [](const std::string& path) -> std::optional<KES::ENC_lib::Bytes> {
        auto& disk = KES::CACHE_lib::Disk();
        // A missing file and an unreadable one differ: the first gives empty bytes and the pack is
        // still written, the second gives no value and stops the pack.
        if (!disk.fileExists(path)) return KES::ENC_lib::Bytes{};
        return disk.read(path, 0, 0);
    };
    const std::string packPath = platform::DataFolder::path() + "/" + kBuiltPackFile;
    const auto dat = whole(KES::CACHE_lib::DatPath());
    const auto inf = whole(KES::CACHE_lib::InfPath());
    bool packWritten = false;
    if (!dat || !inf) {
        platform::Log::error("Offline pack not written: " + packPath + ": the cache files cannot be read");
    } else if (const auto pack = KES::GV_packs::OFFMODE::Serialize(pages, *dat, *inf);
               !pack || !platform::Files::writeWhole(kBuiltPackFile, *pack)) {
        platform::Log::error("Offline pack not written: " + packPath);
    } else {
        platform::Log::message("Offline pack written: " + packPath);
        packWritten = true;
    }
    // The translators' list stands alone: it is written whatever became of the pack.
    std::string list;
    for (const auto& line : KES::Pack::TRANS().toTranslateList)
        list += line + "\n";
    const std::string listPath = platform::DataFolder::path() + "/" + kToTranslateFile;
    if (platform::Files::writeWhole(kToTranslateFile, list))
        platform::Log::message("ToTranslateList " + listPath);
    else
        platform::Log::error("ToTranslateList not written: " + listPath);
    return packWritten;
}

// Walks one page depth first: each album or composition is opened and finished before the next
// item is clicked, since all of them share the one browser on screen. Albums and puzzles call back
// into this routine for the pages they open.
platform::Routine LOADER_Script::simulate_users_clicks_SUB(FrameworkPtr rootfw,
                                                           std::shared_ptr<PageMap> PairUrlFw) {
    platform::Log::message("simulate_users_clicks_COR");
    if (!rootfw) co_return;
    // walking_ holds the pages on the current path, not all pages seen. If A opens B and B links
    // to A, the list is A, B when A comes up again, and the walk turns back. A page reached
    // through two separate branches is walked in both.
    if (std::find(walking_.begin(), walking_.end(), rootfw->url) != walking_.end()) {
        platform::Log::warning("Offline pack build: " + rootfw->url +
                               " leads back to itself; not walked again");
        co_return;
    }
    walking_.push_back(rootfw->url);
    const auto divs = rootfw->divs; // the page may change under the walk
    for (std::size_t d = 0; d < divs.size(); ++d) {
        if (!divs[d]) continue;
        platform::Log::message("div " + std::to_string(d) + " of " + rootfw->url);
        const auto items = divs[d]->items;
        for (const auto& item : items) {
            if (EmptyEntry(item.get())) continue;
            platform::Log::message("item " + Title(*item));
            if (item->tipo == bw_item_tipo::G)
                co_await startRoutine(WalkAlbum(rootfw, item, PairUrlFw));
            else if (item->tipo == bw_item_tipo::F)
                co_await startRoutine(WalkComposition(rootfw, item, PairUrlFw));
        }
    }
    // Matches the push above; the early returns happen before that push, so the path stays
    // balanced.
    walking_.pop_back();
}

// Opens an album by clicking it, waits for its page, stores that page and walks it. An album that
// does not come up within the limit is counted as skipped, and the walk goes on with the next
// item.
platform::Routine LOADER_Script::WalkAlbum(FrameworkPtr rootfw,
                                           std::shared_ptr<KES::BROWSER_lib::bw_item> item,
                                           std::shared_ptr<PageMap> pages) {
    auto* browser = GUI_BROWSER_Script;
    if (!browser) co_return;
    // After an earlier item's walk the screen may still show a page other than rootfw, so that
    // address is remembered too. With A being walked and B on screen, neither A nor B counts as
    // the arrival of C.
    const std::string before = browser->fw ? browser->fw->url : std::string();
    browser->EvaluateClick(item);
    co_await startRoutine(Frames(9));
    // The clicked page is on screen: it is the item's own, or at least no longer the one shown
    // before the click nor the page being walked.
    const auto arrived = [&] {
        if (browser->interfaz == bw_framework_interfaz::loading || !browser->fw) return false;
        const std::string& now = browser->fw->url;
        return now == item->onclick || (now != rootfw->url && now != before);
    };
    const Deadline limit(BuilderWaitLimit);
    // Waits for both the page and an idle queue, but only the page decides success below: once it
    // is up, downloads still running at the limit do not make the album skipped.
    while (!(arrived() && QueueIdle()) && !limit.passed())
        co_await platform::wait::Seconds{kIdleCheck};
    if (!arrived()) {
        ++BuilderSkipped;
        platform::Log::error("Offline pack build: album " + item->onclick + " never came up; skipped");
        co_return;
    }
    co_await startRoutine(Frames(2));
    // Links the item to the page it opened; the store and the walk below go through this link, not
    // through the browser, whose page changes during the walk.
    item->subfw = browser->fw;
    platform::Log::message("subfw url   " + item->subfw->url);
    AddPair(*pages, item->subfw->url, item->subfw->xml_serverresponse);
    co_await startRoutine(simulate_users_clicks_SUB(item->subfw, pages));
    co_await startRoutine(Frames(2));
}

// Opens a composition, waits until the scene shows it, and from there tries its puzzle. Only the
// final check decides on a skip; the earlier waits for the header and the queue just go on when
// their time is up.
platform::Routine LOADER_Script::WalkComposition(FrameworkPtr rootfw,
                                                 std::shared_ptr<KES::BROWSER_lib::bw_item> item,
                                                 std::shared_ptr<PageMap> pages) {
    auto* browser = GUI_BROWSER_Script;
    if (!browser) co_return;
    // On a page that creates puzzles the composition is loaded directly instead of clicked; an
    // item with id 12 is requested as "ITEM#12_xml".
    if (rootfw->createpuzzle) {
        co_await browser->startRoutine(browser->DownloadAndLoadEnviroment(
            "ITEM#" + item->id + "_xml", KES::ENVIRONMENT_lib::LoadMode::ANADIR, ""));
        co_await startRoutine(Frames(2));
    } else {
        // A card opens only once its composition header has arrived.
        const Deadline header(BuilderWaitLimit);
        while (item->waiting2xml && !header.passed())
            co_await platform::wait::NextFrame{};
        browser->EvaluateClick(item);
        co_await startRoutine(Frames(8));
        const Deadline idle(BuilderWaitLimit);
        while (!QueueIdle() && !idle.passed())
            co_await platform::wait::Seconds{kIdleCheck};
        co_await startRoutine(Frames(4));
    }
    // The composition is in the scene once the loader is done and the interface shows it.
    const auto* gui = GUI_CONTROLLER_Script;
    const auto* comps = COMPS_Script_;
    const auto shown = [gui, comps] {
        // A busy loader overrules the interface step, so a step left over from before the click
        // does not count while loading. Without a GUI controller, the loader's state alone
        // decides.
        if (comps && comps->Loading()) return false;
        if (!gui) return true;
        const Step s = gui->GetCurrentStep();
        return s == Step::dissection || s == Step::initializring_test || s == Step::puzzle;
    };
    const Deadline limit(BuilderWaitLimit);
    while (!shown() && !limit.passed())
        co_await platform::wait::NextFrame{};
    if (!shown()) {
        ++BuilderSkipped;
        platform::Log::error("Offline pack build: composition " + item->id + " never opened; skipped");
        co_return;
    }
    co_await startRoutine(Frames(4));
    // The puzzle is opened only from the dissection step; a composition already in the puzzle or
    // ring test step is left as it is.
    if (!gui || gui->GetCurrentStep() == Step::dissection) co_await startRoutine(WalkPuzzle(pages));
    platform::Log::message(item->id);
}

// Opens the current composition's puzzle, stores its page and walks that page's items. It does
// nothing when the stage has no puzzle alias.
platform::Routine LOADER_Script::WalkPuzzle(std::shared_ptr<PageMap> pages) {
    auto* browser = GUI_BROWSER_Script;
    const std::string alias = KES::Pack::STAGEs().main.PUZZLE.puzzle_alias;
    if (!browser || !GUI_BAR_Script || alias.empty()) co_return;
    const std::string url = "lpa=" + alias;
    // A puzzle already stored is not opened again, which also ends the recursion when a
    // composition inside the puzzle leads to the same alias.
    if (pages->contains(url)) co_return;
    platform::Log::error("STARTING PUZZZLE URL  " + url);
    GUI_BAR_Script->TOOGLE_GUI_PUZZLE(KES::FxArgs{});
    co_await platform::wait::Seconds{1.0};
    co_await startRoutine(Frames(4));
    const auto inPuzzle = [browser] { return browser->interfaz == bw_framework_interfaz::puzzle; };
    const Deadline limit(BuilderWaitLimit);
    while (!(QueueIdle() && inPuzzle()) && !limit.passed())
        co_await platform::wait::NextFrame{};
    // As with albums, the limit may pass with downloads still running; only a puzzle interface
    // that is missing, or has no page, counts as a skip.
    if (!inPuzzle() || !browser->fw) {
        ++BuilderSkipped;
        platform::Log::error("Offline pack build: the puzzle " + url + " never opened; skipped");
        co_return;
    }
    co_await startRoutine(Frames(2));
    // Stored under the "lpa=" address built from the alias, not the page's own url, so that the
    // check at the top finds it. It must come before the walk below, which may reach this routine
    // again.
    AddPair(*pages, url, browser->fw->xml_serverresponse);
    co_await startRoutine(simulate_users_clicks_SUB(browser->fw, pages));
    const Deadline back(BuilderWaitLimit);
    // The nested walk may leave another interface on screen, so the puzzle is given time to
    // return. Running out of time here is no failure; the page is already stored.
    while (!inPuzzle() && !back.passed())
        co_await platform::wait::NextFrame{};
    platform::Log::error("FINISHING PUZZZLE URL  " + url);
}
