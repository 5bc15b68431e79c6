/*
 * Fills a structure record from the XML text held in Str. The whole text is parsed and checked for
 * its block of values before the first field is written, which is why a failure changes nothing.
 * Each known element then sets its own field, and the parsed tree is kept in `doc`.
 */
#include "composition/AtlasEstructure.h"

#include "core/NumberText.h"
#include "core/TextFields.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

namespace KES::ESTRUCTURES_lib {
namespace {

// Replaces every occurrence, not just a leading one: with "t_" and "*", "t_at_b" becomes "*a*b".
// Stepping on by the length of `to` keeps inserted text from being scanned again. `from` must not
// be empty, since an empty text matches at any position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

platform::Result<bool> ATLAS_Estructure::Deserializar_Str() {
    using Result = platform::Result<bool>;
    auto parsed = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = parsed->load_string(Str.c_str());
    if (!result) return Result::failure("structure " + ID() + " is not XML: " + result.description());
    pugi::xml_node values = parsed->document_element().child("COMPONENTES_PREDEFINIDOS");
    if (!values) return Result::failure("structure " + ID() + " has no COMPONENTES_PREDEFINIDOS");

    // An element that is absent leaves its field untouched, an unknown name is ignored, and of two
    // with the same name the later one wins.
    for (pugi::xml_node child : values.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        const std::string text = child.text().get();
        if (name == "Tejido")
            histology = HISTOLOGYS_lib::HistologyName2Number(text);
        else if (name == "mesh_ID")
            mesh_ID = text;
        else if (name == "invertir_simetria")
            invertir_simetria = NumberText::IsTrueText(text);
        else if (name == "CastShadows")
            CastShadows = NumberText::IsTrueText(text);
        else if (name == "MainTxt_ID")
            MainTxt_ID = text;
        else if (name == "BumpMap_ID")
            BumpMap_ID = text;
        else if (name == "AlphaTxt_ID")
            AlphaTxt_ID = text;
        else if (name == "RelatedUrl")
            RelatedUrl = text;
        else if (name == "ReplaceBy")
            ReplaceBy = TextFields::Split(text);
        else if (name == "FocusLevel" && !text.empty()) {
            // Text that is not a number gives 0, while an empty element never gets here and keeps
            // the earlier level.
            auto level = NumberText::ParseFloat(text);
            FocusLevel = level.ok() ? level.value : 0;
        } else if (name == "Translation_ID") {
            Translation_ID = replaceAll(text, "t_", "*");
            nameTRANSLATED.SetAllMsg(Translation_ID);
            nameLATIN.SetAllMsg(Translation_ID);
        }
    }
    doc = std::move(parsed);
    deserialized = true;
    return Result::success(true);
}

} // namespace KES::ESTRUCTURES_lib
