/*
 * Turns an atlas region code into an English and a Spanish name. ReadableRegionName strips the
 * side, then tries the table of whole names, the cerebellar rule and the gyrus rule in that order,
 * and falls back to the code's own words. Each step hands on a Phrase whose empty `en` means no
 * match, which lets the next one try. The side is put back last, because Spanish places its
 * adjective inside the name and bends it to the noun's gender.
 */
#include "RegionNames.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <vector>

// A code is words joined by "_", ending in "_L" or "_R" for the side when it has one. Gyri are
// "<lobe>_<position>[_<part>]" ("Frontal_Inf_Tri"); cerebellar codes name lobules by number;
// everything else is a whole name looked up as written.
namespace sample {
namespace {

struct Word {
    std::string_view code;
    std::string_view en;
    std::string_view es;
};

// A name in both languages; the Spanish side's adjective goes between `es` and `esTail`.
struct Phrase {
    // Empty `en` marks a failed lookup; empty `es` with a filled `en` means that no Spanish name
    // is given.
    std::string en;
    std::string es;
    std::string esTail;
    bool feminine = false;
};

// Lobe words that name a gyrus together with a position word.
constexpr std::array<Word, 5> kLobes{{{"Frontal", "frontal", "frontal"},
                                      {"Occipital", "occipital", "occipital"},
                                      {"Parietal", "parietal", "parietal"},
                                      {"Temporal", "temporal", "temporal"},
                                      {"Cingulum", "cingulate", "cingulado"}}};

constexpr std::array<Word, 6> kPositions{{{"Sup", "superior", "superior"},
                                          {"Mid", "middle", "medio"},
                                          {"Inf", "inferior", "inferior"},
                                          {"Med", "medial", "medial"},
                                          {"Ant", "anterior", "anterior"},
                                          {"Post", "posterior", "posterior"}}};

// Lookups are exact, so "Medial" here and "Med" among the positions stay apart:
// "Frontal_Sup_Medial" ends in a part, while "Frontal_Med_Orb" has its position in "Med".
constexpr std::array<Word, 4> kParts{{{"Orb", "orbital part", "parte orbitaria"},
                                      {"Oper", "opercular part", "parte opercular"},
                                      {"Tri", "triangular part", "parte triangular"},
                                      {"Medial", "medial part", "parte medial"}}};

struct WholeName {
    std::string_view code;
    std::string_view en;
    std::string_view es;   // empty when not given
    bool feminine = false; // the Spanish noun's gender, for the side's adjective
};

// These win over the gyrus rule. "Parietal_Inf" would otherwise come out as "inferior parietal
// gyrus" instead of the lobule. Codes are written without the side suffix, which is gone before
// the comparison.
constexpr std::array<WholeName, 26> kWholeNames{{
    {"Precentral", "precentral gyrus", "Giro precentral"},
    {"Postcentral", "postcentral gyrus", "Giro postcentral"},
    {"Rolandic_Oper", "rolandic operculum", "Opérculo rolándico"},
    {"Supp_Motor_Area", "supplementary motor area", "Área motora suplementaria", true},
    {"Olfactory", "olfactory cortex", "Corteza olfativa", true},
    {"Rectus", "gyrus rectus", "Giro recto"},
    {"Insula", "insula", "Ínsula", true},
    {"Hippocampus", "hippocampus", "Hipocampo"},
    {"ParaHippocampal", "parahippocampal gyrus", "Giro parahipocampal"},
    {"Amygdala", "amygdala", "Amígdala", true},
    {"Calcarine", "calcarine fissure and surrounding cortex", ""},
    {"Cuneus", "cuneus", "Cúneo"},
    {"Lingual", "lingual gyrus", "Giro lingual"},
    {"Fusiform", "fusiform gyrus", "Giro fusiforme"},
    {"SupraMarginal", "supramarginal gyrus", "Giro supramarginal"},
    {"Angular", "angular gyrus", "Giro angular"},
    {"Precuneus", "precuneus", "Precúneo"},
    {"Paracentral_Lobule", "paracentral lobule", "Lobulillo paracentral"},
    {"Caudate", "caudate nucleus", "Núcleo caudado"},
    {"Putamen", "putamen", "Putamen"},
    {"Pallidum", "pallidum", "Globo pálido"},
    {"Thalamus", "thalamus", "Tálamo"},
    {"Heschl", "Heschl's gyrus", "Giro de Heschl"},
    {"Parietal_Inf", "inferior parietal lobule", "Lobulillo parietal inferior"},
    {"Temporal_Pole_Sup", "temporal pole, superior temporal gyrus", ""},
    {"Temporal_Pole_Mid", "temporal pole, middle temporal gyrus", ""},
}};

// The words are views into the caller's text and must not outlive it. Empty words are dropped, so
// doubled or trailing underscores add nothing.
std::vector<std::string_view> Split(std::string_view code) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= code.size()) {
        std::size_t end = code.find('_', start);
        if (end == std::string_view::npos) end = code.size();
        if (end > start) words.push_back(code.substr(start, end - start));
        // Steps past the underscore; after the last word this lands at size + 1 and ends the loop.
        start = end + 1;
    }
    return words;
}

// Returns a pointer into the table, or null when no code matches exactly.
template <std::size_t N> const Word* Find(const std::array<Word, N>& table, std::string_view code) {
    for (const Word& w : table)
        if (w.code == code) return &w;
    return nullptr;
}

// Splits trailing letters off the number and puts them back in upper case: "7b" gives "VII" + "B"
// = "VIIB".
std::string Roman(std::string_view number) {
    static constexpr std::array<std::string_view, 11> kRoman{"",   "I",   "II",   "III", "IV", "V",
                                                             "VI", "VII", "VIII", "IX",  "X"};
    std::string suffix;
    while (!number.empty() && std::isalpha(static_cast<unsigned char>(number.back()))) {
        suffix.insert(suffix.begin(),
                      static_cast<char>(std::toupper(static_cast<unsigned char>(number.back()))));
        number.remove_suffix(1);
    }
    std::size_t n = 0;
    // A character that is not a digit sets 99, beyond the table, so that the text is kept as
    // written below.
    for (char c : number)
        n = std::isdigit(static_cast<unsigned char>(c)) ? n * 10 + static_cast<std::size_t>(c - '0') : 99;
    // Only 1 to 10 have a numeral here; 0, 11 and the like stay in digits.
    return (n < kRoman.size() && n > 0 ? std::string(kRoman[n]) : std::string(number)) + suffix;
}

// "Cerebelum_Crus1" -> "cerebellum, crus I"; "Vermis_4_5" -> "vermis, lobules IV–V".
Phrase Cerebellar(const std::vector<std::string_view>& words) {
    const bool vermis = words[0] == "Vermis";
    Phrase p{vermis ? "vermis" : "cerebellum", vermis ? "Vermis" : "Cerebelo", {}, false};
    // The digits follow "Crus" within the same word, so such a code has two words. The text ",
    // crus I" serves both languages, but in Spanish it goes to the tail, so that the side can
    // precede it: "Cerebelo izquierdo, crus I".
    if (words.size() == 2 && words[1].substr(0, 4) == "Crus") {
        std::string crus = ", crus " + Roman(words[1].substr(4));
        return {p.en + crus, p.es, crus, false};
    }
    std::string numbers;
    // Every word after the first is a lobule, and an en dash goes before each but the first of
    // them: "4", "5" become "IV–V".
    for (std::size_t i = 1; i < words.size(); ++i)
        numbers += (i > 1 ? "–" : "") + Roman(words[i]);
    const bool several = words.size() > 2;
    p.en += (several ? ", lobules " : ", lobule ") + numbers;
    p.esTail = (several ? ", lóbulos " : ", lóbulo ") + numbers;
    return p;
}

// "Frontal_Sup_Orb" -> "superior frontal gyrus, orbital part" ("Giro frontal superior", ", parte
// orbitaria"); empty when it is not a gyrus code.
Phrase Gyrus(const std::vector<std::string_view>& words) {
    const Word* lobe = Find(kLobes, words[0]);
    if (lobe == nullptr || words.size() < 2) return {};
    const Word* position = Find(kPositions, words[1]);
    if (position == nullptr) return {};
    // The word order differs: "Cingulum_Ant" gives "anterior cingulate gyrus" but "Giro cingulado
    // anterior". "Giro" is masculine, hence the false at the end.
    Phrase p{std::string(position->en) + " " + std::string(lobe->en) + " gyrus",
             "Giro " + std::string(lobe->es) + " " + std::string(position->es),
             {},
             false};
    for (std::size_t i = 2; i < words.size(); ++i) {
        const Word* part = Find(kParts, words[i]);
        // One unknown part rejects the whole code, so that no word is silently lost from the name.
        if (part == nullptr) return {};
        p.en += ", " + std::string(part->en);
        p.esTail += ", " + std::string(part->es);
    }
    return p;
}

std::string Lowercase(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only the first byte is changed, which suits the English names here; the Spanish ones are stored
// with their capital.
std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

} // namespace

ReadableName ReadableRegionName(std::string_view code) {
    enum class Side { None, Left, Right } side = Side::None;
    // The size test keeps a bare "_L" from being stripped to nothing.
    if (code.size() > 2 && (code.ends_with("_L") || code.ends_with("_R"))) {
        side = code.back() == 'L' ? Side::Left : Side::Right;
        code.remove_suffix(2);
    }
    std::vector<std::string_view> words = Split(code);
    // A code with no words, empty or made of underscores, goes back without a Spanish name; the
    // lookups below read words[0] and need at least one.
    if (words.empty()) return {std::string(code), {}};
    Phrase p;
    // Compares the whole code rather than its words, since entries such as "Supp_Motor_Area"
    // contain underscores themselves.
    for (const WholeName& whole : kWholeNames)
        if (whole.code == code) p = {std::string(whole.en), std::string(whole.es), {}, whole.feminine};
    if (p.en.empty() && (words[0] == "Cerebelum" || words[0] == "Vermis")) p = Cerebellar(words);
    if (p.en.empty()) p = Gyrus(words);
    if (p.en.empty()) { // an unknown code still reads as words, with no Spanish
        for (std::string_view w : words)
            p.en += (p.en.empty() ? "" : " ") + Lowercase(w);
    }
    if (side == Side::None) return {Capitalised(p.en), p.es.empty() ? std::string() : p.es + p.esTail};
    const bool left = side == Side::Left;
    std::string adjective =
        left ? (p.feminine ? " izquierda" : " izquierdo") : (p.feminine ? " derecha" : " derecho");
    // "Frontal_Inf_Tri_L" becomes "Left inferior frontal gyrus, triangular part" and "Giro frontal
    // inferior izquierdo, parte triangular". Without a Spanish noun the result stays empty, or the
    // adjective would stand alone.
    return {(left ? "Left " : "Right ") + p.en, p.es.empty() ? std::string() : p.es + adjective + p.esTail};
}

} // namespace sample
