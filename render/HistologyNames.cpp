/*
 * Converts tissues and opacity modes to and from their text through two constant tables in which
 * the position of a name is its enum value. Name to value is a linear scan of the table; value to
 * name is a range check and an index. Bad input never throws: an unknown name falls back to the
 * member with value 0, an outside value gives empty text, and an outside number gives no member.
 * The order of both tables must therefore follow the enums exactly, since a swapped pair would
 * compile and silently rename two members. Nothing here changes after compilation, so calls need
 * no order.
 */
#include "render/HistologyNames.h"

namespace KES::HISTOLOGYS_lib {
namespace {

// Indexed by member value.
constexpr std::array<std::string_view, kHistologyCount> kHistologyNames = {"UNDEFINED",
                                                                           "HUESO",
                                                                           "DIENTE",
                                                                           "CARTILAGO",
                                                                           "MUSCULO_ESQUELETICO",
                                                                           "MUSCULO_LISO",
                                                                           "ARTERIA",
                                                                           "VENA",
                                                                           "NERVIO",
                                                                           "LIGAMENTO",
                                                                           "FASCIA_SIMPLE",
                                                                           "FASCIA_GRASIENTA",
                                                                           "FASCIA_FIBROSA",
                                                                           "FASCIA_VASCULOSA",
                                                                           "LIGAMENTOAMARILLO",
                                                                           "MUSCULO_CARDIACO",
                                                                           "ENDOCARDIO",
                                                                           "PERICARDIO_SEROSO",
                                                                           "PERICARDIO_FIBROSO",
                                                                           "VALVA",
                                                                           "GLANDULASALIVAR",
                                                                           "VISCERA",
                                                                           "PERITONEO",
                                                                           "VAINA",
                                                                           "AMIGDALA",
                                                                           "MUCOSA",
                                                                           "MUCOSA_DIGESTIVA",
                                                                           "MUCOSA_RESPIRATORIA",
                                                                           "MUCOSA_RENAL",
                                                                           "MUCOSA_GENITAL",
                                                                           "TIROIDES",
                                                                           "PARATIROIDES",
                                                                           "TRAQUEA",
                                                                           "BRONQUIOLO",
                                                                           "PULMON",
                                                                           "PLEURA",
                                                                           "HIGADO",
                                                                           "BILIAR",
                                                                           "BAZO",
                                                                           "PANCREAS",
                                                                           "RINON_CORTEZA",
                                                                           "RINON_PIRAMIDE",
                                                                           "SUPRARENAL",
                                                                           "URETER",
                                                                           "VEJIGA",
                                                                           "PROSTATA",
                                                                           "CUERPO_CAVERNOSO",
                                                                           "CUERPO_ESPONJOSO",
                                                                           "GLANDULA_COWPER",
                                                                           "TUBULO_SEMINAL",
                                                                           "TESTICULO",
                                                                           "TUNICA_ALBUGINEA",
                                                                           "TUNICA_ESPERMATICA",
                                                                           "DARTOS",
                                                                           "VALVULA",
                                                                           "GLOBO_OCULAR",
                                                                           "RETINA",
                                                                           "COROIDES",
                                                                           "CUERPO_CILIAR",
                                                                           "PROCESO_CILIAR",
                                                                           "IRIS",
                                                                           "ESCLERA",
                                                                           "CORNEA",
                                                                           "CRISTALINO",
                                                                           "HUMOR",
                                                                           "TRABECULA",
                                                                           "LABERINTO_MEMBRANOSO",
                                                                           "CRESTA_AMPUlAR",
                                                                           "SUSTANCIA_BLANCA",
                                                                           "SUSTANCIA_GRIS",
                                                                           "SUSTANCIA_NIGRA",
                                                                           "SUSTANCIA_ROJA",
                                                                           "EPENDIMO",
                                                                           "MENINGE",
                                                                           "PLEXO_COROIDEO",
                                                                           "VENTRICULO",
                                                                           "VOXEL_SLICE",
                                                                           "CADAVER_SECO",
                                                                           "CADAVER_HUMEDO",
                                                                           "CADAVER_JUGOSO",
                                                                           "METAL",
                                                                           "PORCELANA",
                                                                           "ESCAYOLA",
                                                                           "CRISTAL_TINTADO",
                                                                           "CAVIDAD_AEREA",
                                                                           "TRANSPARENT_FRL",
                                                                           "PIEL"};

// Indexed by member value like the tissue names: "opaque" sits at index 4, the value of
// OpacityMode::opaque. The array size comes from kOpacityModeCount, so a surplus name fails to
// compile, but a forgotten one leaves an empty entry at the end.
constexpr std::array<std::string_view, kOpacityModeCount> kOpacityModeNames = {
    "pordefecto", "transparent25", "transparent50", "transparent75", "opaque"};

} // namespace

// Compares length and characters, so "VENA" is found at index 7 and returns VENA, while "vena" or
// "VENA " returns UNDEFINED. The result alone can't tell an unknown name from the text
// "UNDEFINED", which matches at index 0; a caller that cares must compare the text.
HISTOLOGY HistologyName2Number(std::string_view name) {
    // The scan covers kHistologyCount entries. With each entry filled, an empty name matches
    // nothing; if the count grew without a new name, the blank last entry would match it and
    // return the new number.
    for (int i = 0; i < kHistologyCount; ++i)
        if (kHistologyNames[i] == name) return static_cast<HISTOLOGY>(i);
    return HISTOLOGY::UNDEFINED;
}

// Inverse of HistologyName2Number for values 0 to 86. The view points at a string literal, so it
// stays valid for the whole run and the caller has nothing to free.
std::string_view HistologyName(HISTOLOGY tissue) {
    int i = static_cast<int>(tissue);
    // An enum with a fixed underlying type can hold any int32_t, for instance after a cast from a
    // loop counter, so the range is tested before indexing. The value 87 gives an empty view
    // rather than a read past the table.
    return i >= 0 && i < kHistologyCount ? kHistologyNames[i] : std::string_view();
}

// Takes 64 bits so that a stored number is judged before it is narrowed. The empty optional keeps
// a bad number apart from a stored 0, which is a valid UNDEFINED.
std::optional<HISTOLOGY> HistologyFromNumber(int64_t number) {
    // Must stay ahead of the cast: 4294967297 narrowed to 32 bits would be 1 and pass for HUESO,
    // whereas here it is refused. 86 is the largest number accepted.
    if (number < 0 || number >= kHistologyCount) return std::nullopt;
    return static_cast<HISTOLOGY>(number);
}

// Same scan as for tissues: "transparent50" matches at index 2, while "Opaque" with a capital
// matches nothing.
OpacityMode OpacityMode_NameToOpacityMode(std::string_view name) {
    for (int i = 0; i < kOpacityModeCount; ++i)
        if (kOpacityModeNames[i] == name) return static_cast<OpacityMode>(i);
    // The fallback is also the member with value 0, so an unknown or empty text reads the same as
    // a stored "pordefecto".
    return OpacityMode::pordefecto;
}

// Like HistologyName, returns a view of a literal that outlives any caller; values 0 to 4 convert
// back through OpacityMode_NameToOpacityMode to the same mode.
std::string_view OpacityModeName(OpacityMode mode) {
    int i = static_cast<int>(mode);
    // Guards the index against values cast from outside the enum: 5 or -1 gives empty text.
    return i >= 0 && i < kOpacityModeCount ? kOpacityModeNames[i] : std::string_view();
}

} // namespace KES::HISTOLOGYS_lib
