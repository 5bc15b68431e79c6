#pragma once
// The tissue of a structure and the opacity mode of one structure, with their text forms. Both
// travel in documents and records by member name, compared case-sensitively.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace KES::HISTOLOGYS_lib {

// The spelling "CRESTA_AMPUlAR" (lower-case l) is the text form documents carry; keep it.
enum class HISTOLOGY : int32_t {
    UNDEFINED = 0,
    HUESO = 1,
    DIENTE = 2,
    CARTILAGO = 3,
    MUSCULO_ESQUELETICO = 4,
    MUSCULO_LISO = 5,
    ARTERIA = 6,
    VENA = 7,
    NERVIO = 8,
    LIGAMENTO = 9,
    FASCIA_SIMPLE = 10,
    FASCIA_GRASIENTA = 11,
    FASCIA_FIBROSA = 12,
    FASCIA_VASCULOSA = 13,
    LIGAMENTOAMARILLO = 14,
    MUSCULO_CARDIACO = 15,
    ENDOCARDIO = 16,
    PERICARDIO_SEROSO = 17,
    PERICARDIO_FIBROSO = 18,
    VALVA = 19,
    GLANDULASALIVAR = 20,
    VISCERA = 21,
    PERITONEO = 22,
    VAINA = 23,
    AMIGDALA = 24,
    MUCOSA = 25,
    MUCOSA_DIGESTIVA = 26,
    MUCOSA_RESPIRATORIA = 27,
    MUCOSA_RENAL = 28,
    MUCOSA_GENITAL = 29,
    TIROIDES = 30,
    PARATIROIDES = 31,
    TRAQUEA = 32,
    BRONQUIOLO = 33,
    PULMON = 34,
    PLEURA = 35,
    HIGADO = 36,
    BILIAR = 37,
    BAZO = 38,
    PANCREAS = 39,
    RINON_CORTEZA = 40,
    RINON_PIRAMIDE = 41,
    SUPRARENAL = 42,
    URETER = 43,
    VEJIGA = 44,
    PROSTATA = 45,
    CUERPO_CAVERNOSO = 46,
    CUERPO_ESPONJOSO = 47,
    GLANDULA_COWPER = 48,
    TUBULO_SEMINAL = 49,
    TESTICULO = 50,
    TUNICA_ALBUGINEA = 51,
    TUNICA_ESPERMATICA = 52,
    DARTOS = 53,
    VALVULA = 54,
    GLOBO_OCULAR = 55,
    RETINA = 56,
    COROIDES = 57,
    CUERPO_CILIAR = 58,
    PROCESO_CILIAR = 59,
    IRIS = 60,
    ESCLERA = 61,
    CORNEA = 62,
    CRISTALINO = 63,
    HUMOR = 64,
    TRABECULA = 65,
    LABERINTO_MEMBRANOSO = 66,
    CRESTA_AMPUlAR = 67,
    SUSTANCIA_BLANCA = 68,
    SUSTANCIA_GRIS = 69,
    SUSTANCIA_NIGRA = 70,
    SUSTANCIA_ROJA = 71,
    EPENDIMO = 72,
    MENINGE = 73,
    PLEXO_COROIDEO = 74,
    VENTRICULO = 75,
    VOXEL_SLICE = 76,
    CADAVER_SECO = 77,
    CADAVER_HUMEDO = 78,
    CADAVER_JUGOSO = 79,
    METAL = 80,
    PORCELANA = 81,
    ESCAYOLA = 82,
    CRISTAL_TINTADO = 83,
    CAVIDAD_AEREA = 84,
    TRANSPARENT_FRL = 85,
    PIEL = 86,
};

inline constexpr int kHistologyCount = 87;

enum class OpacityMode : int32_t {
    pordefecto = 0,
    transparent25 = 1,
    transparent50 = 2,
    transparent75 = 3,
    opaque = 4
};

inline constexpr int kOpacityModeCount = 5;

// The member whose name equals `name` exactly; UNDEFINED when none does.
HISTOLOGY HistologyName2Number(std::string_view name);
// The member name; "" for a value outside the enumeration.
std::string_view HistologyName(HISTOLOGY tissue);
// The member for a stored number; none outside 0..86.
std::optional<HISTOLOGY> HistologyFromNumber(int64_t number);

// The member whose name equals `name` (tried in value order, case-sensitive); pordefecto when none.
OpacityMode OpacityMode_NameToOpacityMode(std::string_view name);
// The member name; "" for a value outside the enumeration.
std::string_view OpacityModeName(OpacityMode mode);

} // namespace KES::HISTOLOGYS_lib
