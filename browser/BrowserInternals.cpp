// Page internals, paging merges and item operations.
#include "browser/GUI_BROWSER.h"

#include "browser/TextTranslation.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TextFields.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_SHORTCUTS.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace {
using KES::BROWSER_lib::bw_div;
using KES::BROWSER_lib::bw_item;
using KES::BROWSER_lib::bw_item_tipo;
using TaskPtr = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;

// The item's version goes with the resource id, so the picture and the composition of an item are
// both requested under the same version.
std::shared_ptr<KES::ENLACER_lib::ResourceInf> Described(const std::string& resource, const bw_item& item) {
    return std::make_shared<KES::ENLACER_lib::ResourceInf>(resource, item.version, false,
                                                           KES::ENLACER_lib::SourceServer::assetserver);
}

// The local creations open without any page of the pack.
bool LeadsToCreations(const std::string& onclick) {
    return onclick.rfind("pan=creations", 0) == 0 || onclick.rfind("pan=addselfcreation", 0) == 0;
}

// Albums and links lead nowhere offline unless the pack holds their page.
void DropUnreachable(std::vector<std::shared_ptr<bw_div>>& divs) {
    const auto& pairs = KES::Pack::OFFMODE().PairsUrlFW;
    for (auto& div : divs) {
        if (!div) continue;
        auto& items = div->items;
        // Walks from the back, so erasing an entry does not shift those still to be visited. Null
        // entries are left in place here.
        for (auto i = items.size(); i-- > 0;) {
            if (!items[i]) continue;
            const auto& item = *items[i];
            platform::Log::warning("div.items[i].tipo " + std::string(KES::BROWSER_lib::Name(item.tipo)));
            // Items of type F stay whatever their action is; any other type needs its action, as
            // written, to be a key of PairsUrlFW.
            if (item.tipo == bw_item_tipo::F || LeadsToCreations(item.onclick)) continue;
            if (pairs.find(item.onclick) == pairs.end()) {
                platform::Log::warning("URL not found in OFFLINETREE  " + item.onclick);
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                platform::Log::message("URL FOUND found in OFFLINETREE   " + item.onclick);
            }
        }
    }
    // Comes after the items, since dropping them may have emptied a section. Sections that arrived
    // null or without items go as well.
    for (auto i = divs.size(); i-- > 0;)
        if (!divs[i] || divs[i]->items.empty()) divs.erase(divs.begin() + static_cast<std::ptrdiff_t>(i));
}

// Shortest form: 900 rather than 900.000000.
std::string Decimal(float value) {
    // The classic locale keeps the point as decimal sign and adds no thousands separators,
    // whatever the global locale is.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

// Prepares the whole current page: translations, pictures and compositions. Each download becomes
// an item of MT, so the percent of MT tells GeneratePuzzleFromFramework when the page is complete.
// FusionateFW calls it again after appending, and it then goes over the older items too.
void GUI_BROWSER::GetInternals(const MultiPtr& MT) {
    if (!fw || !MT) return;
    // Pruning comes first so that nothing is translated or requested for entries that are about to
    // disappear.
    if (KES::Pack::OFFMODE().offline) DropUnreachable(fw->divs);
    auto& resources = KES::Pack::RESOURCES();
    const auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script);
    for (const auto& div : fw->divs) {
        if (!div) continue;
        const std::string n = div->identity.text();
        KES::BROWSER_lib::TranslateText(*MT, n + "_titulo", div->title);
        KES::BROWSER_lib::TranslateText(*MT, n + "_desc", div->desc);
        for (const auto& item : div->items) {
            if (!item) continue;
            const std::string m = item->identity.text();
            KES::BROWSER_lib::TranslateText(*MT, m + "_titulo", item->title);
            KES::BROWSER_lib::TranslateText(*MT, m + "_desc", item->desc);
            std::string img_id(KES::TextFields::Trimmed(item->img.img_id));
            const std::string xml_id(KES::TextFields::Trimmed(item->xml.xml_id));
            // An item with a composition but no picture gets the built-in logo. The id is written
            // back to the item, so a later pass finds it already set.
            if (img_id.empty() && !xml_id.empty()) {
                platform::Log::error("pimg:logo128" + xml_id);
                img_id = item->img.img_id = "pimg:logo128";
            }
            // The texture comes straight from the thumbnails without a task: "pimg:logo128" looks
            // up "logo128". Without a controller the texture is null.
            if (img_id.starts_with("pimg:")) {
                item->img.img_texture =
                    controller ? controller->GUI_FOLDERthumbs.SharedPIMG(img_id.substr(5)) : nullptr;
            } else if (img_id == "self_offline") {
                platform::Log::error("SELF OFFLINE");
            } else if (!img_id.empty()) {
                const std::string resource = img_id == "self" ? "ITEM#" + item->id + "_img" : img_id;
                item->waiting2img = true;
                item->img.img_texture = logo;
                auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(m + "_img", resource));
                resources.Buscar_RECURSO_O_DESCARGAR(
                    TI, Described(resource, *item),
                    KES::ENLACER_lib::Recipiente(std::vector<std::string>{"browser", "item", "img", n, m}),
                    KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
            }
            // Only "self" is fetched ahead. The recipient holds the item itself, while the
            // picture's recipient names section and item by their identities.
            if (xml_id == "self") {
                const std::string resource = "ITEM#" + item->id + "_xml";
                item->waiting2xml = true;
                auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(m + "_xml", resource));
                resources.Buscar_RECURSO_O_DESCARGAR(
                    TI, Described(resource, *item), KES::ENLACER_lib::Recipiente(item),
                    KES::ENLACER_lib::ATLAS_Instruction::DownloadENVIRONMENT);
            }
        }
    }
}

void GUI_BROWSER::SetScroll(const float TryScroll[2]) {
    // A fetched page keeps (-1, -1): the top of the list.
    glm::vec2 target{TryScroll[0], TryScroll[1]};
    if (target == glm::vec2(-1.f)) target = glm::vec2(0.f);
    startRoutine(SetScroll_corr(target));
}

// Holds the list at the target over several frames, because a list that is still too short cannot
// stand there yet.
platform::Routine GUI_BROWSER::SetScroll_corr(glm::vec2 target) {
    // Each run takes a new number and remembers the page count, so an older run sees at its next
    // frame that it has been replaced and stops.
    const long number = ++scrollNumber_;
    const long page = pagesLoaded_;
    scrolling_ = number;
    listTouched_ = false;
    const auto pin = [&] {
        DH_Browser.ScrollV2_searched = target;
        DH_Browser.ScrollV2 = target;
    };
    pin();
    // The page holds the target until the drawing writes back where the list really is.
    if (fw) {
        fw->ScrollV[0] = target.x;
        fw->ScrollV[1] = target.y;
    }
    // Stops at a newer scroll, a new page or the user's hand; and after 10 frames in which no
    // further page is on its way, so a failing fetch cannot pin the list for ever.
    const auto superseded = [&] { return scrollNumber_ != number || pagesLoaded_ != page || listTouched_; };
    int tries = 0;
    while (true) {
        co_await platform::wait::NextFrame{};
        // Only the height is compared. With a target of 900 and a list that reaches 600, the
        // drawing writes back less than 900 and the target is pinned again, until enough items
        // have arrived.
        if (superseded() || !fw || fw->ScrollV[1] >= target.y) break;
        pin();
        platform::Log::message("Scrolling to " + Decimal(target.y));
        // Looks at the last section only. Frames in which it is growing do not use up tries, so a
        // slow page does not end the scroll.
        const bool fetching = !fw->divs.empty() && fw->divs.back() && fw->divs.back()->growing;
        if (!fetching && ++tries > 9) break;
    }
    // Only the newest run clears the mark; a replaced one would otherwise wipe out the number of
    // its successor.
    if (scrolling_ == number) scrolling_ = 0;
}

// Appends the first section of a fetched page to the section that asked for it; further sections
// of that page are not used. Both arguments are held by value and so stay alive across the waits.
platform::Routine GUI_BROWSER::FusionateFW(std::shared_ptr<bw_framework> page, browseurl_prams bup) {
    const auto div = bup.fusionate_div;
    if (!div || !page) co_return;
    platform::Log::message("FusionateFW");
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "browserurl_" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("main"))->Set_ITEM_Ready();
    std::size_t appended = 0;
    if (page->divs.empty() || !page->divs.front()) {
        // A reply without sections: the section is complete.
        platform::Log::warning("FusionateFW: the next page of " + bup.url + " has no section");
        // With grow empty, PagingTrigger returns at once and asks for no more pages.
        div->grow.clear();
    } else {
        const auto& first = *page->divs.front();
        // Taking over the new page's grow lets PagingTrigger go on to the page after it; an empty
        // one ends the paging.
        div->grow = first.grow;
        for (const auto& item : first.items)
            if (item) {
                // The items are shared with the fetched page, not copied, and null ones are left
                // out.
                div->items.push_back(item);
                ++appended;
            }
    }
    // The section may belong to a page that is no longer on screen: then only it changes.
    const bool onScreen = fw && std::find(fw->divs.begin(), fw->divs.end(), div) != fw->divs.end();
    if (onScreen) {
        // An empty reply adds nothing to translate or download, so the pass over the page is
        // spared.
        if (appended > 0) GetInternals(MT);
        interfaz = fw->interfaz;
        SetScroll(bup.TryScroll);
    }
    // While growing is set, PagingTrigger starts no further fetch for this section. The four
    // frames give the list time to be drawn with its new items before its end is judged again.
    for (int i = 0; i < 4; ++i)
        co_await platform::wait::NextFrame{};
    div->growing = false;
    if (onScreen) startRoutine(GeneratePuzzleFromFramework(MT));
}

// Starts the next page when the end of a section comes into view. The result is true only when a
// fetch was already under way; the call that starts one still returns false.
bool GUI_BROWSER::PagingTrigger(const std::shared_ptr<bw_div>& div, bool endVisible) {
    if (!div || div->grow.empty()) return false;
    if (!endVisible) {
        // A failed fetch is not repeated while the end stays in view. Scrolling away clears the
        // mark, so coming back tries once more.
        div->growFailed = false;
        return false;
    }
    if (div->growing) return true;
    if (!div->growFailed && (interfaz == Interfaz::browser || interfaz == Interfaz::puzzle)) grow(div);
    return false;
}

// Ties the items of a fetched page to the points of a group image: existing points are linked by
// id or alias, and items without a point get a new one.
void GUI_BROWSER::Fusionar_FW_on_CreateItem_for_GroupImg(const std::shared_ptr<bw_framework>& page,
                                                         const browseurl_prams& bup) {
    if (!page || !bup.createitem_data) return;
    if (bup.createitem_data == createitem_data) last_group_img_point.reset(); // the list grows
    auto& points = bup.createitem_data->group_img.points;
    for (const auto& div : page->divs) {
        if (!div) continue;
        for (const auto& item : div->items) {
            if (!item) continue;
            bool matched = false;
            // There is no early exit, so two points that name the same item are both linked to it.
            for (auto& point : points)
                if (point.identificador == item->id || point.identificador == item->alias) {
                    point.linked_item = item;
                    matched = true;
                }
            // The new point is added after the loop over the points has ended, since growing the
            // vector inside it would invalidate the iteration. A later item with the same id finds
            // this point and relinks it instead of adding another.
            if (!matched) {
                KES::BROWSER_lib::bw_group_img_point point;
                point.identificador = item->id;
                point.linked_item = item;
                points.push_back(std::move(point));
            }
        }
    }
}

platform::Routine GUI_BROWSER::GeneratePuzzleFromFramework(MultiPtr MT) {
    auto& puzzle = KES::Pack::STAGEs().main.PUZZLE;
    // Cleared before any return, so a page that builds no puzzle does not leave the previous one's
    // section behind.
    puzzle.puzzle_div = nullptr;
    // This copy keeps the page alive and the same across the waits, even if fw is replaced
    // meanwhile.
    const auto page = fw;
    if (!page) co_return;
    platform::Log::message(std::string("GeneratePuzzleFromFramework  ") +
                           (page->createpuzzle ? "True" : "False") + "   " + page->url);
    auto* gui = sceneObject().getComponent<GUI_CONTROLLER>().get();
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    if (!page->createpuzzle) {
        // A puzzle-view page that builds no puzzle still leaves `loading`: it shows as a list.
        if (page->interfaz == Interfaz::puzzle) interfaz = Interfaz::puzzle;
        if (bar) bar->CheckVisibilities();
        co_await platform::wait::NextFrame{};
        if (bar) bar->CheckVisibilities();
        co_return;
    }
    if (gui) gui->SetCurrentStep(KES::GUI_lib::GUIStep::puzzle);
    // The puzzle is built from the first section alone; a page without sections leaves it null.
    puzzle.puzzle_div = page->divs.empty() ? nullptr : page->divs.front();
    // The address and the position advance together, one step for each puzzle page opened.
    puzzle.puzzle_tree_urls.push_back(page->url);
    ++puzzle.puzzle_tree_pos;
    // Each task item completes, with its error when its download failed, so a piece that never
    // arrives does not hold the page: it only draws no icon.
    while (MT && MT->percent < 1)
        co_await platform::wait::NextFrame{};
    if (auto* shortcuts = sceneObject().getComponent<GUI_SHORTCUTS>().get()) {
        shortcuts->forzarChequeoDeDistancia = true;
        shortcuts->CheckearCercania();
    }
    platform::Log::message("fw.interfaz " + std::string(KES::BROWSER_lib::Name(page->interfaz)));
    // Set only after the downloads are over, so a newly loaded page keeps its earlier state while
    // its pieces arrive.
    interfaz = page->interfaz;
    if (bar) bar->CheckVisibilities();
    co_await platform::wait::NextFrame{};
    if (bar) bar->CheckVisibilities();
}
