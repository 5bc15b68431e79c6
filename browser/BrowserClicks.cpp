// Clicks on section headings and item cards: the action string picks the first matching prefix.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"
#include "core/TextFields.h"

#include "composition/COMPS_Script.h"
#include "core/EncBase64.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/UrlOpener.h"

namespace {

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is never scanned.
bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

using KES::TextFields::ReplaceAll;

} // namespace

void GUI_BROWSER::EvaluateClick(const std::shared_ptr<bw_item>& item) {
    if (!item) return;
    platform::Log::message("EvaluateClick  bw_item " + item->onclick);
    EvaluateAction(item, nullptr, item->onclick);
}

// A heading passes no item, so the actions that work on one (lex=, loadxml, lpex=) do nothing when
// they stand on a section.
void GUI_BROWSER::EvaluateClick(const std::shared_ptr<bw_div>& div) {
    if (!div) return;
    platform::Log::message("EvaluateClick  bw_div " + div->onclick);
    EvaluateAction(nullptr, div, div->onclick);
}

// The item wins when both are set; with neither, the section overload returns on its null check.
void GUI_BROWSER::EvaluateClick(const KES::BROWSER_lib::bw_arg& arg) {
    if (arg.item)
        EvaluateClick(arg.item);
    else
        EvaluateClick(arg.div);
}

// The branches are tried in order and an action with no known prefix is ignored. The prefix stays
// in the string given to browserurl, while the other branches strip it or need only the prefix.
void GUI_BROWSER::EvaluateAction(const std::shared_ptr<bw_item>& item, const std::shared_ptr<bw_div>&,
                                 const std::string& onclick) {
    using KES::ENVIRONMENT_lib::LoadMode;
    if (StartsWith(onclick, "lex=")) {
        // GetInternals raises waiting2xml when it requests the same composition, so a click is
        // ignored until that flag is down again. "lex=12" asks for "ITEM#12_xml", the form of
        // resource id GetInternals builds for item 12.
        if (item && !item->waiting2xml && item->xml.xml_id == "self")
            startRoutine(DownloadAndLoadEnviroment(ReplaceAll(onclick, "lex=", "ITEM#") + "_xml",
                                                   LoadMode::ACTUALIZAR, "ResetStates"));
    } else if (StartsWith(onclick, "loadxml")) {
        // Uses the document the item already holds, so there is no download and nothing happens
        // before it has arrived.
        if (item && item->xml.xml_doc && COMPS_Script)
            startRoutine(COMPS_Script->Cargar_Environment(item->xml.xml_doc, LoadMode::ACTUALIZAR,
                                                          "ResetStates",
                                                          KES::ENVIRONMENT_lib::AfterLoad::nothing));
    } else if (StartsWith(onclick, "bwtm=")) {
        browseurl_prams bup;
        bup.url = onclick;
        bup.forzar = true;
        browserurl(std::move(bup));
    } else if (StartsWith(onclick, "bwg=") || StartsWith(onclick, "bwm=") || StartsWith(onclick, "lpi=")) {
        browserurl(onclick);
    } else if (StartsWith(onclick, "lpex=")) {
        if (!item) return;
        // Each click flips the selection, and the title flashes both when the item is chosen and
        // when it is dropped.
        item->puzzle_selected = !item->puzzle_selected;
        if (auto flash = sceneObject().getComponent<GUI_FLASH>())
            flash->RefreshFlashMsg(item->title ? item->title->GetTransMsg() : std::string(), 5.f);
    } else if (StartsWith(onclick, "moveitem=")) {
        const std::string rest = onclick.substr(9);
        // "moveitem=12,30" gives "12" and "30". Without a second comma the length computed from
        // npos is huge and substr stops at the end of the text; with one, whatever follows it is
        // left out. No comma at all means no move.
        const auto comma = rest.find(',');
        if (comma != std::string::npos)
            startRoutine(MoveITEM(rest.substr(0, comma),
                                  rest.substr(comma + 1, rest.find(',', comma + 1) - comma - 1)));
    } else if (StartsWith(onclick, "pan=creations")) {
        if (auto* hotcomp = Hotcomp()) hotcomp->OpenCreations();
    } else if (StartsWith(onclick, "pan=addselfcreation")) {
        PrepararCrear_item();
    } else if (StartsWith(onclick, "www=")) {
        OpenWebAddress(onclick);
    }
}

void GUI_BROWSER::OpenWebAddress(const std::string& onclick) {
    auto address = KES::ENC_lib::Base64ToUTF8(ReplaceAll(onclick, "www=", ""));
    // The address came from a server: it is never repeated in the log.
    if (!address.ok()) {
        platform::Log::warning("EvaluateClick: the web address is not Base64; nothing opened");
        return;
    }
    // The test needs the decoded text, because the scheme cannot be seen in the Base64 form.
    if (!platform::UrlOpener::isOpenable(address.value)) {
        platform::Log::warning("EvaluateClick: only an absolute http or https address opens; nothing opened");
        return;
    }
    platform::openUrl(address.value);
}
