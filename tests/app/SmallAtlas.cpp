/*
 * Builds the catalogue's XML as plain strings, partly from templates written here and partly from
 * fixture files under the source tree. Pages are put together from the inside out: items first,
 * then the framework around them, with field values in Base64. Records take a fixture and swap its
 * id, or fill in the structure template with plain values. The ids tie everything together, so a
 * renamed id has to change wherever it is referred to. No state is kept, and the fixtures are read
 * again on every call.
 */
#include "SmallAtlas.h"

#include "core/EncBase64.h"
#include "peer/ReplyRecords.h"

#include <fstream>
#include <iterator>

namespace atlas::test::small_atlas {
namespace {

std::string B(const std::string& s) {
    return KES::ENC_lib::UTF8ToBase64(s);
}

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// later, as an empty record.
std::string Fixture(const std::string& relative) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/composition/fixtures/" + relative,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, and a text without a match comes back unchanged and
    // without a warning. The search strings must therefore fit the fixtures to the letter.
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string Structure(const std::string& id, const std::string& mesh, const std::string& texture) {
    // The id serves twice, as the record's ID and as the structure's ID. HUESO returns in the ids
    // X_HUESO and HIST#HUESO#0 of Records, and t_1 is the translation record there.
    return "<ESTRUCTURE><Datos><Tipo>ESTRUCTURE</Tipo><ID>" + id +
           "</ID></Datos><COMPONENTES_PREDEFINIDOS><ATLAS_Estructure_ID>" + id +
           "</ATLAS_Estructure_ID><Tejido>HUESO</Tejido><mesh_ID>" + mesh +
           "</mesh_ID><invertir_simetria>False</invertir_simetria><MainTxt_ID>" + texture +
           "</MainTxt_ID><Translation_ID>t_1</Translation_ID></COMPONENTES_PREDEFINIDOS></ESTRUCTURE>";
}

} // namespace

std::string Item(const std::string& id, const char* tipo, const std::string& title,
                 const std::string& onclick, bool ownXml) {
    // The title gets its English markers before it is encoded: Skull becomes #ENSkullEN#, and that
    // whole text goes into Base64.
    std::string xml = "<item><id>" + B(id) + "</id><tipo>" + B(tipo) + "</tipo><title>" +
                      B("#EN" + title + "EN#") + "</title><onclick>" + B(onclick) + "</onclick>";
    if (ownXml) xml += "<xml_id>" + B("self") + "</xml_id>";
    return xml + "</item>";
}

std::string Field(const std::string& name, const std::string& value) {
    // Only the value is encoded; the name becomes the tag as it stands, so it must be a valid XML
    // element name.
    return "<" + name + ">" + B(value) + "</" + name + ">";
}

std::string Framework(const std::string& url, const std::vector<std::string>& items,
                      const std::string& header) {
    std::string xml =
        "<framework><url>" + B(url) + "</url><interfaz>" + B("browser") + "</interfaz>" + header + "<divs>";
    // Without items no section is written, and the page ends in an empty divs element. The header
    // goes in unencoded, so it should be made of Field results.
    if (!items.empty()) {
        xml += "<div><style>" + B("grid") + "</style><items>";
        for (const auto& item : items)
            xml += item;
        xml += "</items></div>";
    }
    return xml + "</divs></framework>";
}

std::vector<std::pair<std::string, std::string>> Pages() {
    // The album's onclick is the second page's URL, which is how the home page leads there. The
    // link's target is encoded twice: once here and once more with the whole onclick in Item.
    return {
        {kHomeUrl, Framework(kHomeUrl, {Item("7", "G", kAlbumCaption, kAlbumUrl),
                                        Item("8", "A", "Help", "www=" + B("https://help.test.invalid"))})},
        {kAlbumUrl, Framework(kAlbumUrl, {Item("42", "F", kCompositionCaption, "lex=42", true)})}};
}

std::string CompositionWithPuzzle(const std::string& resource, const std::string& alias) {
    // The alias goes in directly after the literal text <LABELS />, space included; if the fixture
    // wrote that element differently, the alias would be left out without an error.
    std::string text =
        Replaced(Fixture("documents/composition_a.xml"), "<ID>Comp#A</ID>", "<ID>" + resource + "</ID>");
    return Replaced(text, "<LABELS />", "<LABELS /><puzzle_alias>" + alias + "</puzzle_alias>");
}

std::string PuzzlePage(const std::string& url) {
    return "<framework><url>" + B(url) + "</url><interfaz>" + B("puzzle") +
           "</interfaz><divs></divs></framework>";
}

std::vector<Record> Records() {
    // Both structures share one mesh text and all three textures share one image, so the records
    // differ in id but not in content.
    const std::string mesh = Fixture("mesh/cube_record.xml");
    const std::string texture = Fixture("records/texture_png.xml");
    // The chain runs from the composition to the structures E_A and E_B, and from E_A to M_A, X_A
    // and t_1. A record missing here would leave one of those references without a reply.
    return {
        {kCompositionResource, "DownloadENVIRONMENT",
         Replaced(Fixture("documents/composition_a.xml"), "<ID>Comp#A</ID>",
                  std::string("<ID>") + kCompositionResource + "</ID>")},
        {"E_A", "DownloadESTRUCTURE", Structure("E_A", "M_A", "X_A")},
        {"E_B", "DownloadESTRUCTURE", Structure("E_B", "M_B", "X_B")},
        {"M_A", "DownloadMESH", mesh},
        {"M_B", "DownloadMESH", mesh},
        {"X_A", "DownloadTEXTURE", texture},
        {"X_B", "DownloadTEXTURE", texture},
        {"X_HUESO", "DownloadTEXTURE", texture},
        {"HIST#HUESO#0", "DownloadHISTOLOGY",
         Replaced(Fixture("records/preset_hueso.xml"), "PRESET_ID", "HIST#HUESO#0")},
        {"t_1", "DownloadTRANSLATION",
         peer::ReplyRecords::translation(peer::ReplyRecords::numberedTexts("t_1"))},
    };
}

} // namespace atlas::test::small_atlas
