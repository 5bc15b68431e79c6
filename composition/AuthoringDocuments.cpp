/*
 * Builds the XML text of structure and translation records from plain field values. Both kinds
 * share one layout: a root, a Datos block with type and id, then a COMPONENTES_PREDEFINIDOS block
 * with the values. For structures, the element names in that block must match those
 * ATLAS_Estructure::Deserializar_Str compares against.
 */
#include "composition/AuthoringDocuments.h"

#include "net/XmlText.h"

#include <pugixml.hpp>

namespace {

// The element is created even for an empty text. Callers pass raw text, since pugixml escapes
// markup characters when it saves.
void Add(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

namespace KES::ESTRUCTURES_lib {

std::string EstructureDocText(const EstructureFields& f) {
    pugi::xml_document doc;
    auto root = doc.append_child("ESTRUCTURE");
    auto datos = root.append_child("Datos");
    Add(datos, "Tipo", "ESTRUCTURE");
    Add(datos, "ID", f.id);
    auto v = root.append_child("COMPONENTES_PREDEFINIDOS");
    Add(v, "ATLAS_Estructure_ID", f.id);
    Add(v, "Tejido", std::string(HISTOLOGYS_lib::HistologyName(f.histology)));
    Add(v, "mesh_ID", f.meshId);
    Add(v, "invertir_simetria", f.mirrored ? "True" : "False");
    Add(v, "CastShadows", f.castShadows ? "True" : "False");
    Add(v, "MainTxt_ID", f.mainTxtId);
    Add(v, "BumpMap_ID", f.bumpMapId);
    Add(v, "AlphaTxt_ID", f.alphaTxtId);
    Add(v, "Translation_ID", f.translationId);
    Add(v, "FocusLevel", f.focusLevel);
    // The last two elements are optional and left out when empty, unlike those above, which are
    // written regardless.
    if (!f.relatedUrl.empty()) Add(v, "RelatedUrl", f.relatedUrl);
    if (!f.replaceBy.empty()) {
        std::string joined;
        // The comma goes before each item but the first, and empty items keep their place: "a",
        // "", "b" gives "a,,b".
        for (std::size_t i = 0; i < f.replaceBy.size(); ++i)
            joined += (i ? "," : "") + f.replaceBy[i];
        Add(v, "ReplaceBy", joined);
    }
    return ENLACER_lib::DocToString(doc);
}

} // namespace KES::ESTRUCTURES_lib

namespace KES::TRANS_lib {

std::string TranslationDocText(const std::string& id, const TranslationTexts& texts) {
    // Paired with `texts` by index, so the order must match TranslationTexts and there must be a
    // name for each entry.
    static const char* const kNames[] = {"trans_LA", "trans_ES", "trans_EN", "trans_PR",
                                         "trans_FR", "trans_IT", "trans_GR"};
    pugi::xml_document doc;
    auto root = doc.append_child("KEDATA");
    auto datos = root.append_child("Datos");
    Add(datos, "Tipo", "TRANSLATION");
    Add(datos, "ID", id);
    datos.append_child("PerteneceAlModelo");
    auto v = root.append_child("COMPONENTES_PREDEFINIDOS");
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!Blank(texts[i])) Add(v, kNames[i], texts[i]);
    return ENLACER_lib::DocToString(doc);
}

} // namespace KES::TRANS_lib
