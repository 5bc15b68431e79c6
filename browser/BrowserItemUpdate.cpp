// Updating a composition item from the scene on screen, alone or for a whole section.
#include "browser/GUI_BROWSER.h"

#include "browser/BwDiv.h"
#include "composition/COMPS_Script.h"
#include "platform/base/Log.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

// The stage type a composition document names, with the old misspelling mended in place.
std::string StageTypeOf(pugi::xml_document& doc) {
    auto type = doc.document_element().child("Datos").child("StageType");
    if (!type) return {};
    if (std::strcmp(type.text().get(), "Basic3DVIewer") == 0) type.text().set("Basic3DViewer");
    return type.text().get();
}

} // namespace

platform::Routine GUI_BROWSER::Actualizar(std::shared_ptr<bw_item> item) {
    if (!item || interfaz == Interfaz::loading) co_return;
    const auto additemto = fw ? fw->additemto : KES::BROWSER_lib::bw_additemto::undefined;
    if (!TakesItems(additemto)) {
        // Nothing would be sent, and nothing would give the panel back: it stays as it is.
        platform::Log::warning("Actualizar: this page takes no items; nothing sent");
        co_return;
    }
    interfaz = Interfaz::loading;
    createitem_data = item;
    co_await startRoutine(Do_IMG(item));
    co_await startRoutine(Do_XML(item));
    co_await startRoutine(CreateITEM(createitem_data, true, additemto));
}

platform::Routine GUI_BROWSER::ActualizarItemsCorr() {
    const auto page = fw;
    if (!page || page->divs.empty() || !page->divs.front() || !COMPS_Script) co_return;
    const auto items = page->divs.front()->items; // the section may be reloaded meanwhile
    for (const auto& item : items) {
        if (!item || item->tipo != KES::BROWSER_lib::bw_item_tipo::F || !item->xml.xml_doc) continue;
        if (StageTypeOf(*item->xml.xml_doc) != "Basic3DViewer") continue;
        const int asked = COMPS_Script->LoadsAskedFor();
        startRoutine(COMPS_Script->Cargar_Environment(item->xml.xml_doc,
                                                      KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR, "",
                                                      KES::ENVIRONMENT_lib::AfterLoad::browser));
        co_await platform::wait::Until{
            [&] { return COMPS_Script->LoadsAskedFor() > asked && !COMPS_Script->Loading(); }};
        co_await platform::wait::Seconds{2.0};
        co_await startRoutine(Actualizar(item));
        co_await platform::wait::Seconds{2.0};
    }
}
