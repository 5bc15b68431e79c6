// The request path: from a browse URL to the page on screen, through the caches, the server or
// the offline pack.
#include "browser/GUI_BROWSER.h"

#include "composition/COMPS_Script.h"
#include "core/EncBase64.h"
#include "core/GV_packs.h"
#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "net/ComunicateWithSever.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

namespace {
using KES::BROWSER_lib::StepFrom;

std::string MultiIndex() {
    return std::to_string(KES::Pack::TASKS().MultiTASKS_index);
}

// Gives null when either the object or the component is absent, so callers must test the result
// before use.
std::shared_ptr<platform::Component> PeerOn(const char* object, const char* type) {
    auto* o = platform::Scene::current().find(object);
    return o ? o->getComponent(type) : nullptr;
}

} // namespace

void GUI_BROWSER::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent("GUI_CONTROLLER");
    // The lookup returns the base type, hence the cast, which passes a null through. The leading
    // :: is needed because the member of the same name hides the class here.
    COMPS_Script = std::dynamic_pointer_cast<::COMPS_Script>(PeerOn("ARRAYS", "COMPS_Script"));
    LOADER_Script = PeerOn("LOADER", "LOADER_Script");
    if (auto* camera = platform::Camera::main())
        AccionActual_Script = camera->sceneObject().getComponent<AccionActual>();
}

// Ordinary navigation: the page joins the back stack, a cached copy is good enough, and the scroll
// position is left for the cached page to supply.
void GUI_BROWSER::browserurl(const std::string& url) {
    browseurl_prams bup;
    bup.url = url;
    bup.addstep = true;
    browserurl(std::move(bup));
}

void GUI_BROWSER::browserurl(browseurl_prams bup) {
    platform::Log::message("browserurl" + bup.url);
    // Asking for the page already on screen does nothing unless the reload is forced.
    if (fw && fw->url == bup.url && !bup.forzar) return;
    auto cached = historial.FindCachedStep(bup.url);
    // A step that has lost its page counts as a miss, so the puzzle history is tried next and the
    // server or offline pack after that.
    if (!cached || !cached->fw) cached = historial_puzzle.FindCachedStep(bup.url);
    if (!cached || !cached->fw || bup.forzar) {
        bup.number = ++lastBrowseNumber_;
        // Saved before the next line overwrites it; a failed fetch needs it to restore the panel.
        bup.interfazBefore = interfaz;
        interfaz = Interfaz::loading;
        startRoutine(geturlcontents_corr(std::move(bup)));
        return;
    }
    // A page from the cache wins over any fetch still in flight.
    ++lastBrowseNumber_;
    // Both at -1 means the caller named no position, so the page returns to where it was last
    // scrolled.
    if (bup.TryScroll[0] == -1.f && bup.TryScroll[1] == -1.f) {
        bup.TryScroll[0] = cached->fw->ScrollV[0];
        bup.TryScroll[1] = cached->fw->ScrollV[1];
    }
    bup.interfazBefore = interfaz;
    LoadFW(cached->fw, bup);
}

// Makes the page current, whether it came from a cache or a fetch. The page's own interface
// decides which history records it and what the panel shows next.
void GUI_BROWSER::LoadFW(const std::shared_ptr<bw_framework>& new_fw, const browseurl_prams& bup) {
    fw = new_fw;
    ++pagesLoaded_;
    auto MT = KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>("browserurl_" + MultiIndex()));
    MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("main"))->Set_ITEM_Ready();
    GetInternals(MT);
    SetScroll(bup.TryScroll);
    KES::BROWSER_lib::bw_history* history = nullptr;
    // Pages of the other interfaces enter neither history, so browsing to them again fetches them
    // again.
    if (fw->interfaz == Interfaz::browser) history = &historial;
    if (fw->interfaz == Interfaz::puzzle) history = &historial_puzzle;
    if (history) {
        history->AddCachedStep(StepFrom(fw));
        if (bup.addstep) history->AddStep(StepFrom(fw));
        // Older steps of the same URL take this page too; otherwise, going back after a forced
        // reload would show the former one.
        history->UpdateSteps(StepFrom(fw));
    }
    switch (fw->interfaz) {
    case Interfaz::browser:
    case Interfaz::createitem:
    case Interfaz::offline_creations:
        interfaz = fw->interfaz;
        break;
    case Interfaz::puzzle:
        // The panel's interface is not changed here: after a fetch it is still loading when the
        // routine starts.
        startRoutine(GeneratePuzzleFromFramework(MT));
        break;
    case Interfaz::loading:
        // Such a page names no view of its own, so the panel returns to what it showed before.
        GiveInterfaceBack(bup);
        break;
    }
    if (AccionActual_Script) AccionActual_Script->Forzar_Visibilidad();
}

// With browses 4 and 5 under way, the arrival of 4 finds 5 as the newest and is stale. A page
// taken from the cache also raises the number. Paging and album-point fetches carry 0 and are
// never stale.
bool GUI_BROWSER::IsStale(const browseurl_prams& bup) const {
    return bup.number != 0 && bup.number != lastBrowseNumber_;
}

void GUI_BROWSER::GiveInterfaceBack(const browseurl_prams& bup) {
    // Before the fetch the panel was either showing something, which it shows again, or still
    // waiting over the empty page of start-up: then it shows the browser, so that whoever waits
    // for the panel to leave `loading` goes on.
    interfaz = bup.interfazBefore == Interfaz::loading ? Interfaz::browser : bup.interfazBefore;
}

void GUI_BROWSER::OnFetchFailed(const browseurl_prams& bup) {
    if (bup.fusionate_div) {
        // Releases the guard in grow, which would otherwise refuse this section for good.
        bup.fusionate_div->growing = false;
        bup.fusionate_div->growFailed = true;
    }
    // Fetches numbered 0 did not go through the loading state, so there is no interface to give
    // back.
    if (bup.number != 0) GiveInterfaceBack(bup);
}

// The parameters are taken by value because the routine outlives its caller, suspending until the
// task is done.
platform::Routine GUI_BROWSER::geturlcontents_corr(browseurl_prams bup) {
    auto MT =
        KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("BROWSE" + MultiIndex()));
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    const auto& off = KES::Pack::OFFMODE();
    if (off.offline) {
        const auto pair = off.PairsUrlFW.find(bup.url);
        // The offline pack maps a browse URL to its page in Base64. An unknown URL and undecodable
        // text both end as the same task error.
        auto text = pair != off.PairsUrlFW.end() ? KES::ENC_lib::Base64ToUTF8(pair->second)
                                                 : platform::Result<std::string>::failure("missing");
        if (text.ok()) {
            platform::Log::warning("From OFFLINETREE");
            TI->server_msg = text.value;
        } else {
            TI->error = true;
            TI->server_msg = "URL not found in OFFLINETREE";
        }
        // The offline answer is complete at once, but the item must still be marked ready, as the
        // wait below watches the task's progress.
        TI->Set_ITEM_Ready();
    } else {
        KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::BROWSE, {bup.url});
    }
    platform::Log::message("Browse: " + bup.url);
    while (MT->percent < 1)
        co_await platform::wait::NextFrame{};
    // Tested before the error, so that the failure of an outdated browse does not disturb the
    // panel either.
    if (IsStale(bup)) {
        platform::Log::warning("Browse: a newer browse is under way; dropped the page of " + bup.url);
        co_return;
    }
    if (TI->error) {
        platform::Log::error(TI->server_msg);
        OnFetchFailed(bup);
        co_return;
    }
    // Read into a new object, so a document that fails halfway never reaches the screen or the
    // histories.
    auto page = std::make_shared<bw_framework>();
    if (!page->deserialize(TI->server_msg, bup.url)) {
        OnFetchFailed(bup);
        co_return;
    }
    // Album points come first, then paging; only a plain browse replaces the current page.
    if (bup.createitem_data) {
        Fusionar_FW_on_CreateItem_for_GroupImg(page, bup);
        interfaz = bup.interfazBefore; // back to the form the points were fetched for
    } else if (bup.fusionate_div)
        startRoutine(FusionateFW(page, bup));
    else
        LoadFW(page, bup);
}

// The flag allows one fetch per section at a time. The request keeps number 0, so a later browse
// does not cancel it, and it holds the section alive until the items arrive.
void GUI_BROWSER::grow(const std::shared_ptr<bw_div>& div) {
    if (!div || div->growing) return;
    div->growing = true;
    browseurl_prams bup;
    bup.url = div->grow;
    bup.fusionate_div = div;
    bup.TryScroll[0] = fw->ScrollV[0];
    bup.TryScroll[1] = fw->ScrollV[1];
    startRoutine(geturlcontents_corr(std::move(bup)));
}

void GUI_BROWSER::browse_home() {
    browserurl("bwm=0");
}

// For a user whose id is 12 this browses "bwu=12,0".
void GUI_BROWSER::browse_myitems() {
    browserurl("bwu=" + KES::Pack::USER().CREDS.GetId() + ",0");
}
