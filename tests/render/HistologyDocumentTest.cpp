// The preset document: what the writer writes, what the reader makes of it, and presets that
// must fail.
#include "core/NumberText.h"
#include "net/XmlText.h"
#include "render/AtlasHistology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <regex>
#include <string>

namespace {
using KES::HISTOLOGYS_lib::ATLAS_Histology;
using KES::HISTOLOGYS_lib::HISTOLOGY;

// Checks the XML form of a histology preset in both directions: CrearDocDeHistologia builds a
// document from a record, and Deserializar_HISTOLOGY_Str fills a record from the text in Str. One
// golden file anchors the tests: the full preset must produce exactly its text, its element order
// is the order expected of a nearly empty record, and the reader's edge cases are small edits of
// it. A failed read reports an error but may leave the record partly filled, so some cases also
// check which fields were reached.
std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as stored, which matters because the golden text is compared
    // character by character. A file that can't be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A preset with every written value away from its default, some of them awkward to write.
ATLAS_Histology FullPreset() {
    ATLAS_Histology h("HIST#HUESO#0");
    // The angle brackets and the ampersand must be escaped in XML and come back unchanged.
    h.name = "Hueso <cortical> & esponjoso";
    h.Tejido = HISTOLOGY::HUESO;
    h._Shader = "FragTRANS";
    h._Superficie_NORMAL = {0.9f, 0.85f, 0.7f, 1.0f};
    h._Trasero_NORMAL = {0.5f, 0.1f, 0.1f, 1.0f};
    // One third has no finite decimal form, so it comes back only approximately, while 0.25, 0.125
    // and 0.5 are exact.
    h._Trasero_ColorTAC = {1.0f / 3.0f, 0.25f, 0.125f, 0.5f};
    h._Trasero_TAC = {0.2f, 0.2f, 0.2f, 1.0f};
    h._MatCapColor = {0.6f, 0.55f, 0.5f, 1.0f};
    h._MatCapOverlayColor = {0.4f, 0.45f, 0.5f, 0.75f};
    h.Default_MainTex_NAME = "X_HUESO";
    h.Default_MainTex_uv = {2.0f, 3.5f};
    // The flag has to be false here: the reader takes the normal map's name and scale only when
    // the document says False, so otherwise those two values could not make the round trip.
    h.Default_BumpMap_FROM_MINATEXTURE = false;
    h.Default_BumpMap_FROM_MINATEXTURE_Fuerza = 0.75f;
    h.Default_BumpMap_NAME = "B_HUESO";
    h.Default_BumpMap_uv = {4.0f, 4.0f};
    h.Default_AlphaTxT_NAME = "A_HUESO";
    h.Default_AlphaTxT_uv = {0.5f, 0.25f};
    h._Specular = 0.00001234f;
    // Eight digits, one more than the document keeps: rounding to seven gives 12345680, which is 2
    // away and inside the tolerance of about 12 that ExpectNear7 allows.
    h._Gloss = 12345678.0f;
    h._MatCap2_NAME = "MC_HUESO";
    h._Potencia_reflections = 0.3f;
    h._Brillo = -0.15f;
    h._Contraste = 1.2f;
    h._Fresnel_Negro = 0.8f;
    h._Fresnel_Color = {0.1f, 0.2f, 0.3f, 1.0f};
    h._Alpha = 0.95f;
    h._Saturacion = 1.1f;
    return h;
}

// The fixtures are found from the source tree, whatever folder the program runs in.
std::string PresetFixture(const std::string& relative) {
    return std::string(ATLAS_SOURCE_DIR) + "/tests/render/fixtures/presets/" + relative;
}

std::string GoldenText() {
    return ReadFile(PresetFixture("HIST_HUESO_0.xml"));
}

// Within the 7 significant digits the document keeps.
void ExpectNear7(float actual, float expected, const char* what) {
    // Rounding to seven significant digits shifts a value by at most 5e-7 of its size, so 1e-6
    // leaves a factor of two. For 1/3, written as 0.3333333, the error is about 3e-8 against an
    // allowed 3e-7. The tiny constant keeps the bound above zero when the expected value is 0.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-6f + 1e-30f) << what;
}
void ExpectNear7(const glm::vec4& a, const glm::vec4& e, const char* what) {
    // Each channel gets a tolerance from its own size, so a small channel is not hidden behind a
    // large one.
    for (int i = 0; i < 4; ++i)
        ExpectNear7(a[i], e[i], what);
}

TEST(HistologyDocument, AFullPresetWritesTheGoldenTextAndReadsBackIntoEqualValues) {
    auto written = FullPreset();
    // This fills doc, which is empty until then, so it must run before DocToString.
    written.CrearDocDeHistologia();
    ASSERT_TRUE(written.doc);
    const std::string text = KES::ENLACER_lib::DocToString(*written.doc);
    // The whole text has to match, so any change to element order, number format or indentation in
    // the writer also means changing the golden file.
    EXPECT_EQ(text, GoldenText());

    ATLAS_Histology read("HIST#HUESO#0");
    read.Str = text;
    const auto r = read.Deserializar_HISTOLOGY_Str();
    ASSERT_TRUE(r.ok()) << r.error;
    // On success the result points at the record that was read into, not at a copy.
    EXPECT_EQ(r.value, &read);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.Tejido, written.Tejido);
    EXPECT_EQ(read._Shader, written._Shader);
    ExpectNear7(read._Superficie_NORMAL, written._Superficie_NORMAL, "_Superficie_NORMAL");
    ExpectNear7(read._Trasero_NORMAL, written._Trasero_NORMAL, "_Trasero_NORMAL");
    ExpectNear7(read._Trasero_ColorTAC, written._Trasero_ColorTAC, "_Trasero_ColorTAC");
    ExpectNear7(read._Trasero_TAC, written._Trasero_TAC, "_Trasero_TAC");
    ExpectNear7(read._MatCapColor, written._MatCapColor, "_MatCapColor");
    ExpectNear7(read._MatCapOverlayColor, written._MatCapOverlayColor, "_MatCapOverlayColor");
    EXPECT_EQ(read.Default_MainTex_NAME, written.Default_MainTex_NAME);
    // Plain equality is enough for the texture scales: 2, 3.5, 4, 0.5 and 0.25 are exact in binary
    // and need few decimal digits.
    EXPECT_EQ(read.Default_MainTex_uv, written.Default_MainTex_uv);
    EXPECT_EQ(read.Default_BumpMap_FROM_MINATEXTURE, false);
    ExpectNear7(read.Default_BumpMap_FROM_MINATEXTURE_Fuerza, 0.75f, "Fuerza");
    EXPECT_EQ(read.Default_BumpMap_NAME, written.Default_BumpMap_NAME);
    EXPECT_EQ(read.Default_BumpMap_uv, written.Default_BumpMap_uv);
    EXPECT_EQ(read.Default_AlphaTxT_NAME, written.Default_AlphaTxT_NAME);
    EXPECT_EQ(read.Default_AlphaTxT_uv, written.Default_AlphaTxT_uv);
    ExpectNear7(read._Specular, written._Specular, "_Specular");
    ExpectNear7(read._Gloss, written._Gloss, "_Gloss");
    EXPECT_EQ(read._MatCap2_NAME, written._MatCap2_NAME);
    ExpectNear7(read._Potencia_reflections, written._Potencia_reflections, "_Potencia_reflections");
    ExpectNear7(read._Brillo, written._Brillo, "_Brillo");
    ExpectNear7(read._Contraste, written._Contraste, "_Contraste");
    ExpectNear7(read._Fresnel_Negro, written._Fresnel_Negro, "_Fresnel_Negro");
    ExpectNear7(read._Fresnel_Color, written._Fresnel_Color, "_Fresnel_Color");
    ExpectNear7(read._Alpha, written._Alpha, "_Alpha");
    ExpectNear7(read._Saturacion, written._Saturacion, "_Saturacion");
    EXPECT_FALSE(read.Default_MainTex) << "textures are asked for afterwards";
    EXPECT_FALSE(read.MatCap2);
}

TEST(HistologyDocument, EmptyTextureIdsStillGiveAll48ElementsInOrder) {
    ATLAS_Histology h("HIST#PIEL#2");
    h.Tejido = HISTOLOGY::PIEL;
    // No texture id has been set on this record, so the writer must still emit the elements that
    // would hold one.
    h.CrearDocDeHistologia();
    const auto root = h.doc->document_element();
    EXPECT_STREQ(root.name(), "HISTOLOGY");
    const auto datos = root.first_child();
    EXPECT_STREQ(datos.name(), "Datos");
    EXPECT_STREQ(datos.child("Tipo").text().get(), "HISTOLOGY");
    EXPECT_STREQ(datos.child("ID").text().get(), "HIST#PIEL#2");
    // pugixml returns an empty string for a missing element as well, so the next check alone could
    // not tell an empty element from an absent one.
    ASSERT_TRUE(datos.child("PerteneceAlModelo"));
    EXPECT_STREQ(datos.child("PerteneceAlModelo").text().get(), "");
    const auto material = datos.next_sibling();
    EXPECT_STREQ(material.name(), "HISTOLOGY_MATERIAL");
    // The order of the golden document is the order of every document.
    pugi::xml_document golden;
    ASSERT_TRUE(golden.load_string(GoldenText().c_str()));
    // Walks the golden elements in step with the written ones, so a swapped, added or dropped
    // element shows up at its position.
    auto expected = golden.document_element().child("HISTOLOGY_MATERIAL").first_child();
    int n = 0;
    for (const auto& e : material.children()) {
        // Past the last golden element next_sibling gives a null node, which tests false; stopping
        // here avoids a run of useless name mismatches.
        ASSERT_TRUE(expected) << "more elements than the golden document";
        EXPECT_STREQ(e.name(), expected.name()) << n;
        expected = expected.next_sibling();
        ++n;
    }
    // The loop only sees elements that were written, so a document ending early would pass it; the
    // count catches that.
    EXPECT_EQ(n, 48);
    for (const char* id :
         {"Default_MainTex_NAME", "Default_BumpMap_NAME", "Default_AlphaTxT_NAME", "_MatCap2_NAME"})
        EXPECT_STREQ(material.child(id).text().get(), "") << id;
    EXPECT_STREQ(material.child("Tejido").text().get(), "PIEL");
    // The capital letter matters: the reader does not take a lower-case "false" as False and would
    // skip the normal map.
    EXPECT_STREQ(material.child("Default_BumpMap_FROM_MINATEXTURE").text().get(), "False");
    // This colour is a single element with comma-separated channels, whereas the matcap colours
    // use one element per channel with the suffixes _R, _G, _B and _A.
    EXPECT_STREQ(material.child("_Fresnel_Color").text().get(), "0,0,0,1");
}

// The golden text with `element`'s text replaced, or the element removed when `text` is null.
std::string Edited(const std::vector<std::pair<std::string, const char*>>& edits) {
    // Parsed afresh on every call, so the edits of one case never carry over into the next.
    pugi::xml_document doc;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
    // function that returns a string.
    EXPECT_TRUE(doc.load_string(GoldenText().c_str()));
    auto material = doc.document_element().child("HISTOLOGY_MATERIAL");
    for (const auto& [element, text] : edits) {
        auto node = material.child(element.c_str());
        // Catches a misspelt element name, which would otherwise leave the golden text unedited
        // and the case testing nothing.
        EXPECT_TRUE(node) << element;
        // Null and "" are different edits: null removes the element, while "" keeps it with empty
        // text. The reader cases use both.
        if (text)
            node.text().set(text);
        else
            material.remove_child(node);
    }
    return KES::ENLACER_lib::DocToString(doc);
}

std::vector<std::pair<std::string, const char*>> Without(const std::string& colour) {
    // For "_MatCapColor" this gives four removals, _MatCapColor_R to _MatCapColor_A, so the whole
    // colour is gone and not just one channel.
    std::vector<std::pair<std::string, const char*>> edits;
    for (const char* c : {"_R", "_G", "_B", "_A"})
        edits.emplace_back(colour + c, nullptr);
    return edits;
}

TEST(HistologyDocument, EdgeCasesOfTheReader) {
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, const char*>> edits;
        // Whether the read should succeed. The check below runs in either case if it is set, so a
        // failing case can also look at what was read before the failure.
        bool ok;
        std::function<void(const ATLAS_Histology&)> check;
    };
    auto without = [](std::vector<std::pair<std::string, const char*>> a,
                      std::vector<std::pair<std::string, const char*>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The cases show two ways of reading numbers. _Alpha and _Fresnel_Negro are lenient: text that
    // is not a plain number gives 0 and the read goes on. Fields such as _Brillo, _Gloss and
    // _Specular are strict: they accept group separators, blanks and exponents, but NaN, Infinity
    // or empty text fails the whole read. So "1,000.5" gives 0 in _Alpha and 1000.5 in _Brillo.
    const Case cases[] = {
        {"no matcap colours give grey", without(Without("_MatCapColor"), Without("_MatCapOverlayColor")),
         true,
         [&](const ATLAS_Histology& h) {
             // The record starts with a red _MatCapColor, so grey proves that the reader assigns a
             // fallback and doesn't just leave the old value.
             EXPECT_EQ(h._MatCapColor, grey);
             EXPECT_EQ(h._MatCapOverlayColor, grey);
         }},
        {"no fresnel keeps the record's values",
         {{"_Fresnel_Negro", nullptr}, {"_Fresnel_Color", nullptr}},
         true,
         [](const ATLAS_Histology& h) {
             // Unlike the matcap colours, a missing fresnel gets no fallback: these are the values
             // the loop below puts in the record before reading.
             EXPECT_FLOAT_EQ(h._Fresnel_Negro, 0.4f);
             EXPECT_EQ(h._Fresnel_Color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
         }},
        {"bump flag True: the normal map is not read",
         {{"Default_BumpMap_FROM_MINATEXTURE", "True"}},
         true,
         [](const ATLAS_Histology& h) {
             EXPECT_FALSE(h.Default_BumpMap_FROM_MINATEXTURE);
             EXPECT_EQ(h.Default_BumpMap_NAME, "");
             EXPECT_EQ(h.Default_BumpMap_uv, glm::vec2(1.0f));
             // The strength is read whatever the flag says; only the normal map's name and scale
             // are skipped.
             EXPECT_FLOAT_EQ(h.Default_BumpMap_FROM_MINATEXTURE_Fuerza, 0.75f);
         }},
        {"bump flag false in lower case: not read either",
         {{"Default_BumpMap_FROM_MINATEXTURE", "false"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h.Default_BumpMap_NAME, ""); }},
        {"CONSEGUIDO reads as SUPERSHADER",
         {{"_Shader", "CONSEGUIDO"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Shader, "SUPERSHADER"); }},
        {"another shader is taken unchanged",
         {{"_Shader", "conseguido"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Shader, "conseguido"); }},
        {"_Alpha not a number gives 0",
         {{"_Alpha", "opaco"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Alpha, 0.0f); }},
        {"_Alpha NaN gives 0",
         {{"_Alpha", "NaN"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Alpha, 0.0f); }},
        {"_Alpha with a group separator gives 0",
         {{"_Alpha", "1,000.5"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Alpha, 0.0f); }},
        {"_Fresnel_Negro not a number gives 0",
         {{"_Fresnel_Negro", "x"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Fresnel_Negro, 0.0f); }},
        {"fresnel 1,0,0,1 is opaque red",
         {{"_Fresnel_Color", "1,0,0,1"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Fresnel_Color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)); }},
        {"fresnel with five parts takes the first four",
         {{"_Fresnel_Color", "0, 1 ,0,1,7"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h._Fresnel_Color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)); }},
        {"a strict 1,000.5 reads 1000.5",
         {{"_Brillo", "1,000.5"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_FLOAT_EQ(h._Brillo, 1000.5f); }},
        {"a strict number with blanks, sign and exponent",
         {{"_Gloss", "  -1.5E+02 "}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_FLOAT_EQ(h._Gloss, -150.0f); }},
        {"no alpha texture: empty id, scale 1",
         {{"Default_AlphaTxT_NAME", nullptr},
          {"Default_AlphaTxT_uv_X", nullptr},
          {"Default_AlphaTxT_uv_Y", nullptr}},
         true,
         [](const ATLAS_Histology& h) {
             // All three elements are removed together here, and that is accepted as a preset
             // without an alpha texture.
             EXPECT_EQ(h.Default_AlphaTxT_NAME, "");
             EXPECT_EQ(h.Default_AlphaTxT_uv, glm::vec2(1.0f));
         }},
        {"an unknown tissue reads UNDEFINED",
         {{"Tejido", "hueso"}},
         true,
         [](const ATLAS_Histology& h) { EXPECT_EQ(h.Tejido, HISTOLOGY::UNDEFINED); }},
        {"fresnel with three parts fails",
         {{"_Fresnel_Color", "1,0,0"}},
         false,
         [](const ATLAS_Histology& h) { EXPECT_FLOAT_EQ(h._Brillo, -0.15f) << "read before the failure"; }},
        {"a strict NaN fails", {{"_Brillo", "NaN"}}, false, nullptr},
        {"a strict Infinity fails", {{"_Specular", "Infinity"}}, false, nullptr},
        {"a strict empty number fails",
         {{"_Trasero_TAC_G", ""}},
         false,
         [](const ATLAS_Histology& h) {
             // Fields are assigned as they are read, so a failure in the middle leaves a mix: the
             // name comes before _Trasero_TAC_G and is set, the main texture id comes after it and
             // is not.
             EXPECT_EQ(h.name, "Hueso <cortical> & esponjoso") << "read before the failure";
             EXPECT_EQ(h.Default_MainTex_NAME, "") << "not reached";
         }},
        {"a missing required element fails", {{"_MatCap2_NAME", nullptr}}, false, nullptr},
        {"a missing matcap channel fails when the first is there",
         {{"_MatCapColor_B", nullptr}},
         false,
         nullptr},
        {"with bump flag False the normal map is required",
         {{"Default_BumpMap_uv_Y", nullptr}},
         false,
         nullptr},
        {"a missing _Alpha fails", {{"_Alpha", nullptr}}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ATLAS_Histology h("HIST#HUESO#0");
        // These three values differ from what the document or a fallback would give, so the checks
        // can tell a field that was overwritten from one left alone.
        h._MatCapColor = {1.0f, 0.0f, 0.0f, 1.0f};
        h._Fresnel_Negro = 0.4f;
        h._Fresnel_Color = {0.0f, 1.0f, 0.0f, 1.0f};
        h.Str = Edited(c.edits);
        const auto r = h.Deserializar_HISTOLOGY_Str();
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        // A failure must come with a reason, as the error text is all that tells one cause from
        // another.
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty());
        }
        if (c.check) c.check(h);
    }
}

TEST(HistologyDocument, MalformedPresetsFailWithAReason) {
    int n = 0;
    // Each file in the folder becomes a case, so a new malformed preset is covered by adding it
    // there. A missing folder makes the iterator throw, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(PresetFixture("malformed"))) {
        SCOPED_TRACE(entry.path().filename().string());
        ATLAS_Histology h("HIST#HUESO#9");
        h.Str = ReadFile(entry.path().string());
        const auto r = h.Deserializar_HISTOLOGY_Str();
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        // The flag must stay false after a failed read, so it can tell a loaded record from a
        // partly filled one.
        EXPECT_FALSE(h.deserialized);
        ++n;
    }
    // An empty or thinned-out folder would pass the loop without testing much, so at least eight
    // files are required.
    EXPECT_GE(n, 8);
}

} // namespace
