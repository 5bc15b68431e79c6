// The composition receiver: a browser card waiting for its composition gets the document and
// the badges that tell what the composition holds.
#include "browser/BwItem.h"
#include "browser/GUI_BROWSER.h"
#include "composition/AtlasEnvironment.h"
#include "composition/TRANSFORMER_Script.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace {

int ChildElements(const pugi::xml_node& node) {
    int n = 0;
    for (const auto& child : node.children())
        n += child.type() == pugi::node_element ? 1 : 0;
    return n;
}

// Labels win over a timeline for the first badge; an on-load message is the second badge.
void ChooseBadges(KES::BROWSER_lib::bw_item& item, const pugi::xml_document& doc) {
    const auto root = doc.document_element();
    const auto environment = root.child("ENVIRONMENT");
    if (!environment) return;
    const auto browser = platform::Scene::current().findComponent<GUI_BROWSER>();
    if (!browser) return;
    const bool timed = ChildElements(environment.child("TIMELINE").child("TIMEKEYS")) > 1;
    const bool labelled = ChildElements(environment.child("LABELS")) > 1;
    const bool quiz = static_cast<bool>(root.child("Datos").child("IsTest"));
    if (timed) item.miniimg = browser->TX_timed;
    if (labelled) item.miniimg = quiz ? browser->TX_quiz : browser->TX_labeled;
    if (environment.child("OnLoadMsg")) item.miniimg2 = browser->TX_onloadmsg;
}

} // namespace

void TRANSFORMER_Script::Cargar_Environment_en_RECIPIENTE(
    const TaskPtr& TI, const std::shared_ptr<KES::ENVIRONMENT_lib::ATLAS_Environment>& AE,
    const KES::ENLACER_lib::Recipiente& recipiente) {
    const auto* held = recipiente.get<std::shared_ptr<KES::BROWSER_lib::bw_item>>();
    if (!AE || !held || !*held) return HandOverRecord(TI, AE);
    if (const auto read = AE->Deserializar_Enviroment_SUBFUNCTION_SR(); !read) {
        // The card keeps waiting for nothing else: it shows without its document.
        platform::Log::error("Composition " + AE->ID() + " does not read: " + read.error);
        (*held)->waiting2xml = false;
        if (TI) {
            TI->error = true;
            TI->server_msg = "Composition " + AE->ID() + ": " + read.error;
        }
        return HandOverRecord(TI, AE);
    }
    auto& item = **held;
    item.xml.xml_doc = AE->doc;
    item.AE = AE;
    item.waiting2xml = false;
    if (AE->doc) ChooseBadges(item, *AE->doc);
    HandOverRecord(TI, AE);
}
