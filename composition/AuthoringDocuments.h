#pragma once
// The documents the authoring export writes: the structure record and the translation document,
// as the readers of the server link take them back.
#include "render/HistologyNames.h"

#include <array>

#include <string>
#include <vector>

namespace KES::ESTRUCTURES_lib {

struct EstructureFields {
    std::string id;
    HISTOLOGYS_lib::HISTOLOGY histology = HISTOLOGYS_lib::HISTOLOGY::UNDEFINED;
    std::string meshId, mainTxtId, bumpMapId, alphaTxtId, translationId, focusLevel, relatedUrl;
    bool mirrored = false, castShadows = false;
    std::vector<std::string> replaceBy;
};

// ESTRUCTURE / Datos (Tipo, ID) / COMPONENTES_PREDEFINIDOS; RelatedUrl and ReplaceBy only when
// not empty.
std::string EstructureDocText(const EstructureFields& f);

} // namespace KES::ESTRUCTURES_lib

namespace KES::TRANS_lib {

// The seven texts in the order LA, ES, EN, PR, FR, IT, GR.
using TranslationTexts = std::array<std::string, 7>;

// KEDATA / Datos (Tipo "TRANSLATION", ID, PerteneceAlModelo) / COMPONENTES_PREDEFINIDOS with each
// text that is not blank.
std::string TranslationDocText(const std::string& id, const TranslationTexts& texts);

} // namespace KES::TRANS_lib
