// Composition documents: what the builders write, byte for byte, and what the readers take back,
// from this layout, the older one and malformed documents.
#include "RecordFixtures.h"
#include "browser/AtlasTable.h"
#include "browser/HtmlPage.h"
#include "composition/AtlasEnvironment.h"
#include "composition/EnvironmentCreation.h"
#include "composition/EnvironmentReading.h"
#include "core/EncBase64.h"
#include "core/EncUniqueName.h"
#include "core/NumberText.h"
#include "core/XML_lib.h"
#include "platform/base/LogCapture.h"
#include "render/HistologySceneCheck.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using namespace KES;
using namespace KES::ENVIRONMENT_lib;
using atlas::test::readFixtureText;
using HISTOLOGYS_lib::HISTOLOGY;

class CompositionDocument : public atlas::test::FreshGlobals {};

// Builds one record per tissue in enum order, so a record's index equals its tissue's enum value;
// ATissueWithoutAPresetIsNotWritten relies on that to replace one. HUESO alone ends in #3: an id
// read back as #3 must have come from this table and not from the #0 a reader falls back on.
std::vector<std::shared_ptr<HISTOLOGYS_lib::ATLAS_Histology>> histologyTable() {
    std::vector<std::shared_ptr<HISTOLOGYS_lib::ATLAS_Histology>> table;
    for (int i = 0; i < HISTOLOGYS_lib::kHistologyCount; ++i) {
        auto tissue = static_cast<HISTOLOGY>(i);
        auto h = std::make_shared<HISTOLOGYS_lib::ATLAS_Histology>(
            "HIST#" + std::string(HISTOLOGYS_lib::HistologyName(tissue)) +
            (tissue == HISTOLOGY::HUESO ? "#3" : "#0"));
        h->Tejido = tissue;
        table.push_back(h);
    }
    return table;
}

// The least an object needs for the histology section: a structure record that names its tissue.
std::shared_ptr<ObjDat> objectOf(HISTOLOGY tissue) {
    auto od = std::make_shared<ObjDat>();
    od->informacion = std::make_shared<ESTRUCTURES_lib::ATLAS_Estructure>("E");
    od->informacion->histology = tissue;
    return od;
}

// Returns the document by shared pointer because pugixml documents cannot be copied and their
// nodes are handles into them. EXPECT is used since ASSERT cannot stand in a function that returns
// a value; after a failed parse the caller still gets a document.
std::shared_ptr<pugi::xml_document> parse(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(text.c_str()));
    return doc;
}

// Every header flag and every small section, as the save process would append them.
std::shared_ptr<pugi::xml_document> assembled() {
    // The order of the calls below is the order of the elements in the text, so moving one changes
    // the comparison with the golden file.
    auto doc = CREATION::NewDocument();
    pugi::xml_node root = doc->document_element();
    // The id is fixed and not generated, or the text would differ on each run.
    pugi::xml_node datos =
        CREATION::Add_EncabezadoDeComposicion(root, true, "Comp#638000000000000000001", "",
                                              ATLAS_StageTypes::Basic3DViewer, "ignored", 123456.789f);
    CREATION::Add_EncabezadoDeComposicion_IsCommented(datos);
    CREATION::Add_EncabezadoDeComposicion_IsTimelined(datos);
    CREATION::Add_EncabezadoDeComposicion_IsTest(datos);
    CREATION::Add_EncabezadoDeComposicion_IsMultilabel(datos);
    pugi::xml_node env = CREATION::Add_ENVIRONMENT_node(root);
    OnLoadMsg msg;
    // The two-byte letter, the '&' and the angle brackets check that text survives both UTF-8 and
    // XML escaping.
    msg.msg.SetAllMsg("Bienvenido: h\xC3\xBAmero & <radio>");
    msg.time = 12.5f;
    CREATION::Add_OnLoadMsg(env, msg);
    HTML_lib::html_fw page;
    page.items.push_back(std::make_shared<HTML_lib::html_item>(HTML_lib::html_type::text));
    page.items[0]->text.SetAllMsg("Hola");
    CREATION::Add_HtmlInformation(env, page);
    // Truncate drops the fraction and does not round: 1279.6 is stored as 1279. It cuts towards
    // zero, so the orbit angles 12.9 and -12.9 below become 12 and -12.
    CREATION::Add_EncabezadoDeComposicion_Resolution(env, NumberText::Truncate(1279.6f),
                                                     NumberText::Truncate(720.0f));
    // The last coordinate is small enough to be lost as 0 if the writer kept only a few decimals.
    CREATION::Add_CameraTargetDeComposicion(env, {0.1f, -2.5f, 0.00001f});
    // One third has no exact decimal form; it reads back equal only if the writer gives enough
    // digits to restore the same float.
    CREATION::Add_CameraOrbitacionDeComposicion(env, NumberText::Truncate(12.9f),
                                                NumberText::Truncate(-12.9f), 35.5f, 1.0f / 3.0f);
    CREATION::Add_ViewMODEDeComposicion(env, ViewMODE::COLORTAC, {0.2f, 0.2f, 0.2f, 1.0f});
    CREATION::Add_puzzle_alias(env, "arm & <hand>");
    // The empty slot ends the list for the writer: PIEL and HUESO are written, DIENTE after it is
    // not.
    std::vector<std::shared_ptr<ObjDat>> objects = {objectOf(HISTOLOGY::PIEL), objectOf(HISTOLOGY::HUESO),
                                                    nullptr, objectOf(HISTOLOGY::DIENTE)};
    CREATION::Add_HistologysInSceneDeComposicion(env, true, histologyTable(), objects);
    CREATION::Add_IsMultilabel(env);
    return doc;
}

// Compares the whole text, so a change in element order, number format or spacing fails here even
// where the readers would still accept the document.
TEST_F(CompositionDocument, AssembledDocumentMatchesItsGoldenText) {
    std::string text = XML_lib::XMLDocument_To_String(assembled());
    EXPECT_EQ(text, readFixtureText("documents/composition_golden.xml"));
}

// Goes through text and a fresh parse, so each value has to survive writing and reading. The
// floats are compared exactly and not within a tolerance.
TEST_F(CompositionDocument, AssembledDocumentReadsBackIntoTheSameValues) {
    auto doc = parse(XML_lib::XMLDocument_To_String(assembled()));
    DocumentCheck check = CheckDocument(*doc);
    ASSERT_TRUE(check.ok()) << check.reason;
    EXPECT_EQ(check.kind, ATLAS_StageTypes::Basic3DViewer);

    pugi::xml_node datos = HeaderOf(*doc);
    EXPECT_EQ(ReadCompositionId(datos), "Comp#638000000000000000001");
    // The id does not hold the user's name, so the restriction written as true stays in force.
    EXPECT_TRUE(ReadAnticopy(datos, ReadCompositionId(datos), "someone"));
    EXPECT_EQ(ReadDatasize(datos), 123456.789f);
    for (const char* flag : {"IsCommented", "IsTimelined", "IsTest", "IsMultilabel"})
        EXPECT_TRUE(HasFlag(datos, flag)) << flag;
    EXPECT_FALSE(HasFlag(datos, "IsTable"));

    auto msg = ReadOnLoadMsg(*doc);
    ASSERT_TRUE(msg.ok());
    // SetAllMsg stored the same text for both languages, each between its own marks, first ES and
    // then EN.
    EXPECT_EQ(msg.value.msg.FullMsg(),
              "#ESBienvenido: h\xC3\xBAmero & <radio>ES##ENBienvenido: h\xC3\xBAmero & <radio>EN#");
    EXPECT_EQ(msg.value.time, 12.5f);

    // The page is read in two steps: the reader hands back the page's own text, and html_fw
    // decodes that. A document without a page is also ok() but carries no value, hence the double
    // check.
    auto pageText = ReadHtmlInformation(*doc);
    ASSERT_TRUE(pageText.ok() && pageText.value);
    HTML_lib::html_fw page;
    ASSERT_TRUE(page.Deserialize(*pageText.value).ok());
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0]->type, HTML_lib::html_type::text);
    EXPECT_EQ(page.items[0]->text.GetTransMsg(), "Hola");

    EXPECT_EQ(ReadResolution(*doc), glm::vec2(1279, 720));
    EXPECT_EQ(ReadCameraTarget(*doc), glm::vec3(0.1f, -2.5f, 0.00001f));
    CameraOrbit orbit = ReadCameraOrbit(*doc);
    EXPECT_EQ(orbit.x, 12.0f);
    EXPECT_EQ(orbit.y, -12.0f);
    EXPECT_EQ(orbit.distance, 35.5f);
    EXPECT_EQ(orbit.OrtographicSize, 1.0f / 3.0f);
    EXPECT_EQ(ReadPuzzleAlias(*doc), "arm & <hand>");

    // The objects were given as PIEL, then HUESO; the entries come out the other way round because
    // the writer follows the table.
    std::vector<HistologyEntry> entries = ReadHistologyEntries(*doc);
    ASSERT_EQ(entries.size(), 2u) << "only the tissues before the first empty object, in table order";
    EXPECT_EQ(entries[0].tissue, HISTOLOGY::HUESO);
    EXPECT_EQ(entries[0].presetId, "HIST#HUESO#3");
    EXPECT_EQ(entries[1].tissue, HISTOLOGY::PIEL);
    EXPECT_EQ(entries[1].presetId, "HIST#PIEL#0");
}

// Fills the caller's document and returns a node inside it, so that document must outlive the
// node. It is passed in for this reason, and so that CheckDocument can run on it afterwards.
pugi::xml_node header(pugi::xml_document& doc, const std::string& children) {
    doc.load_string(("<KEDATA><Datos>" + children + "</Datos><ENVIRONMENT/></KEDATA>").c_str());
    return HeaderOf(doc);
}

TEST_F(CompositionDocument, SceneKinds) {
    struct Case {
        const char* children;
        std::optional<ATLAS_StageTypes> kind;
    };
    // An absent kind counts as the 3D viewer, but an element that is present and empty is unknown.
    // Two other spellings are accepted as the viewer and a number may stand for a kind, 2 for
    // HtmlLayout; otherwise the case of the letters matters. The word "undefined" is a known kind,
    // while nullopt stands for text that is refused.
    const Case cases[] = {
        {"<StageType>Basic3DViewer</StageType>", ATLAS_StageTypes::Basic3DViewer},
        {"<StageType>Basic3DVIewer</StageType>", ATLAS_StageTypes::Basic3DViewer},
        {"<StageType>Basic3DTest</StageType>", ATLAS_StageTypes::Basic3DViewer},
        {"", ATLAS_StageTypes::Basic3DViewer},
        {"<StageType>HtmlLayout</StageType>", ATLAS_StageTypes::HtmlLayout},
        {"<StageType>2</StageType>", ATLAS_StageTypes::HtmlLayout},
        {"<StageType>undefined</StageType>", ATLAS_StageTypes::undefined},
        {"<StageType>Basic2DTest</StageType>", std::nullopt},
        {"<StageType>htmllayout</StageType>", std::nullopt},
        {"<StageType>7</StageType>", std::nullopt},
        {"<StageType></StageType>", std::nullopt},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        StageKind kind = ReadStageType(header(doc, c.children));
        EXPECT_EQ(kind.kind, c.kind) << c.children;
        // A kind that cannot be read must also make the check of the whole document fail, not only
        // the reader.
        if (!c.kind) {
            EXPECT_EQ(CheckDocument(doc).fault, DocumentFault::UnknownKind) << c.children;
        }
    }
    pugi::xml_document doc;
    header(doc, "<StageType>Basic2DTest</StageType>");
    // The reason quotes the text that was not understood, so a log line shows what the document
    // held.
    EXPECT_NE(CheckDocument(doc).reason.find("Basic2DTest"), std::string::npos);
}

TEST_F(CompositionDocument, CopyRestriction) {
    struct Case {
        const char* children;
        const char* user;
        bool restricted;
        const char* log;
    };
    // The owner is exempt when the id holds the user name as a whole part: "ana" matches
    // Comp#ana#1 but not Comp#anabel#1. True and false are read in any case of letters. A missing
    // or unreadable value restricts copying and logs an error, so a damaged header does not lift
    // the restriction.
    const Case cases[] = {
        {"<anticopy>TRUE</anticopy>", "ana", true, nullptr},
        {"<ID>Comp#ana#1</ID><anticopy>true</anticopy>", "ana", false, nullptr},
        {"<ID>Comp#anabel#1</ID><anticopy>true</anticopy>", "ana", true, nullptr},
        {"<anticopy>False</anticopy>", "ana", false, nullptr},
        {"<anticopy>yes</anticopy>", "ana", true, "ANTICOPY [INCOHERENTE] ---  yes"},
        {"", "ana", true, "ANTICOPY [NOT FOUND] ---  setting on TRUE"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        pugi::xml_document doc;
        pugi::xml_node datos = header(doc, c.children);
        EXPECT_EQ(ReadAnticopy(datos, ReadCompositionId(datos), c.user), c.restricted) << c.children;
        // Rows without an expected message must log nothing, so the count is checked for each row.
        EXPECT_EQ(log.count(platform::LogLevel::Error, "ANTICOPY"), c.log ? 1 : 0) << c.children;
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.children;
        }
    }
}

// The fixture keeps its sections directly under the root. The readers for camera, alias and
// histology find them there, while the others give their defaults.
TEST_F(CompositionDocument, OlderLayoutIsReadFromTheRoot) {
    auto doc = parse(readFixtureText("documents/legacy_layout.xml"));
    ASSERT_TRUE(CheckDocument(*doc).ok());
    EXPECT_EQ(ReadCompositionId(HeaderOf(*doc)), "Comp#old");
    EXPECT_EQ(ReadCameraTarget(*doc), glm::vec3(1, 2, 3));
    EXPECT_EQ(ReadCameraOrbit(*doc).x, 45.0f);
    EXPECT_EQ(ReadPuzzleAlias(*doc), "OLDFOLDER");
    std::vector<HistologyEntry> entries = ReadHistologyEntries(*doc);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].presetId, "HIST#VENA#2");
    // These three are read only inside ENVIRONMENT.
    auto msg = ReadOnLoadMsg(*doc);
    // A missing message is no fault: the result is ok, with empty text and a time of 60.
    ASSERT_TRUE(msg.ok());
    EXPECT_TRUE(msg.value.msg.FullMsg().empty());
    EXPECT_EQ(msg.value.time, 60.0f);
    EXPECT_FALSE(ReadHtmlInformation(*doc).value);
    EXPECT_EQ(ReadResolution(*doc), glm::vec2(960, 720));

    // This document has no ENVIRONMENT, and a puzzle_alias directly under the root is not taken in
    // its place: the result is empty and the miss is logged.
    auto noAlias = parse("<KEDATA><Datos/><puzzle_alias>root</puzzle_alias></KEDATA>");
    platform::LogCapture log;
    EXPECT_EQ(ReadPuzzleAlias(*noAlias), "");
    EXPECT_TRUE(log.contains("PuzzleAliasNode not found    "));
}

// Three element names may carry the preset id, and the entry's own element name does not matter.
// An id that is not of the HIST form, like "5", or that is empty or missing gives preset 0 of the
// tissue. The tissue name is matched by case, so "hueso" becomes UNDEFINED. No entry is dropped.
TEST_F(CompositionDocument, HistologyPresetIds) {
    auto doc =
        parse("<KEDATA><Datos/><ENVIRONMENT><HISTOLOGYS>"
              "<H><histology>HUESO</histology><ID>5</ID></H>"
              "<H><histology>VENA</histology><ID>HIST#VENA#7</ID></H>"
              "<other><histology>PIEL</histology><ATLAS_Histology_ID>HIST#PIEL#1</ATLAS_Histology_ID></other>"
              "<H><histology>IRIS</histology><PRESET_FILE>HIST#IRIS#4</PRESET_FILE></H>"
              "<H><histology>RETINA</histology><ID></ID></H>"
              "<H><histology>hueso</histology></H>"
              "</HISTOLOGYS></ENVIRONMENT></KEDATA>");
    platform::LogCapture log;
    std::vector<HistologyEntry> entries = ReadHistologyEntries(*doc);
    std::vector<std::string> ids;
    for (const auto& e : entries)
        ids.push_back(e.presetId);
    EXPECT_EQ(ids, (std::vector<std::string>{"HIST#HUESO#0", "HIST#VENA#7", "HIST#PIEL#1", "HIST#IRIS#4",
                                             "HIST#RETINA#0", "HIST#UNDEFINED#0"}));
    EXPECT_TRUE(log.contains("EXISTEN HISTOLOGIAS SIN PRESETFILE!!!!!!    RETINA    56"));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "SIN PRESETFILE"), 2);
}

// A tissue that never received a preset is not written: read back, an entry without id would
// become the server's default preset and be fetched.
TEST_F(CompositionDocument, ATissueWithoutAPresetIsNotWritten) {
    // The replacement record has its tissue set but no id, so the missing id is the one thing that
    // sets it apart from the others.
    auto table = histologyTable();
    table[static_cast<std::size_t>(HISTOLOGY::HUESO)] = std::make_shared<HISTOLOGYS_lib::ATLAS_Histology>();
    table[static_cast<std::size_t>(HISTOLOGY::HUESO)]->Tejido = HISTOLOGY::HUESO;
    pugi::xml_document doc;
    auto root = doc.append_child("KEDATA");
    root.append_child("Datos");
    auto env = CREATION::Add_ENVIRONMENT_node(root);
    // Both tissues have an object in the scene, so HUESO can be left out only for its missing
    // preset.
    CREATION::Add_HistologysInSceneDeComposicion(env, true, table,
                                                 {objectOf(HISTOLOGY::HUESO), objectOf(HISTOLOGY::PIEL)});
    const auto entries = ReadHistologyEntries(doc);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].presetId, "HIST#PIEL#0");
}

// Each fixture is well-formed XML, as parse() checks, so the faults come from the content and not
// from the parser.
TEST_F(CompositionDocument, MalformedDocumentsGiveTheirFault) {
    const std::pair<const char*, DocumentFault> cases[] = {
        {"documents/no_header.xml", DocumentFault::NoHeader},
        {"documents/unknown_kind.xml", DocumentFault::UnknownKind},
        {"documents/bad_onloadmsg.xml", DocumentFault::BadOnLoadMsg},
        {"documents/bad_htmlinformation.xml", DocumentFault::BadHtmlInformation},
    };
    for (auto [fixture, fault] : cases) {
        auto doc = parse(readFixtureText(fixture));
        DocumentCheck check = CheckDocument(*doc);
        EXPECT_EQ(check.fault, fault) << fixture;
        EXPECT_FALSE(check.reason.empty());
    }
    // One document with an unreadable number in each of three places; the checks below show that
    // each reader answers in its own way.
    auto badTime = parse("<KEDATA><Datos/><ENVIRONMENT><OnLoadMsg><msg></msg><time>soon</time></OnLoadMsg>"
                         "<Resolution><resw>wide</resw></Resolution>"
                         "<CamaraTarget><Posicion><x>1</x><y>NaN</y><z>1</z></Posicion></CamaraTarget>"
                         "</ENVIRONMENT></KEDATA>");
    // A time that is present but not a number reads as 0, whereas a missing one gives 60.
    EXPECT_EQ(ReadOnLoadMsg(*badTime).value.time, 0.0f);
    // An unreadable width gives the default size as a whole.
    EXPECT_EQ(ReadResolution(*badTime), glm::vec2(960, 720));
    // One bad coordinate voids the whole target: the reader returns no value and does not put a
    // zero in place of y, which would move the camera.
    EXPECT_FALSE(ReadCameraTarget(*badTime));
}

// Covers the three states of a record: decoded, failing and without any text. The reader is handed
// over in SR, and the call below turns it into doc.
TEST_F(CompositionDocument, RecordParsesItsTextOnce) {
    ATLAS_Environment good("Comp#1");
    good.SR = std::make_shared<TextReader>(readFixtureText("documents/composition_golden.xml"));
    ASSERT_TRUE(good.Deserializar_Enviroment_SUBFUNCTION_SR().ok());
    EXPECT_TRUE(good.deserialized);
    EXPECT_TRUE(good.Deserializar_Enviroment_SUBFUNCTION_SR().ok()) << "a decoded record is left alone";
    EXPECT_TRUE(HeaderOf(*good.doc));

    ATLAS_Environment bad("Comp#2");
    bad.SR = std::make_shared<TextReader>(readFixtureText("documents/not_xml.xml"));
    auto read = bad.Deserializar_Enviroment_SUBFUNCTION_SR();
    // After a failure the flag stays false and doc stays null, so the record cannot be taken for a
    // decoded one.
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(bad.deserialized);
    EXPECT_EQ(bad.doc, nullptr);

    // A record without a reader reports failure, and its fields keep the values they start with.
    ATLAS_Environment state;
    EXPECT_FALSE(state.Deserializar_Enviroment_SUBFUNCTION_SR().ok());
    EXPECT_EQ(state.ShortCuts_CameraCenter, glm::vec3(0));
    EXPECT_EQ(state.StageType, ATLAS_StageTypes::undefined);
}

TEST_F(CompositionDocument, WrittenValues) {
    auto doc = CREATION::NewDocument();
    pugi::xml_node root = doc->document_element();
    // Two names asked for one right after the other must still differ.
    std::string first = ENC_lib::Generate_Unique_Name("Comp#");
    std::string second = ENC_lib::Generate_Unique_Name("Comp#");
    EXPECT_NE(first, second);
    pugi::xml_node datos =
        CREATION::Add_EncabezadoDeComposicion(root, false, first, "", ATLAS_StageTypes::HtmlLayout, "x", 0);
    // With an empty string passed after the id, the name element holds the id as well.
    EXPECT_STREQ(datos.child("ID").text().get(), datos.child("Nombre_De_La_Composicion").text().get());
    EXPECT_STREQ(datos.child("anticopy").text().get(), "false");
    EXPECT_STREQ(datos.child("StageType").text().get(), "HtmlLayout");

    platform::LogCapture log;
    // NaN and infinity are each written as 0 with one error logged. Written as they are, they
    // would make ReadCameraTarget drop the whole position.
    pugi::xml_node target = CREATION::Add_CameraTargetDeComposicion(
        root, {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1});
    EXPECT_STREQ(target.child("Posicion").child("x").text().get(), "0");
    EXPECT_STREQ(target.child("Posicion").child("y").text().get(), "0");
    EXPECT_EQ(log.count(platform::LogLevel::Error, "non-finite"), 2);
}

TEST_F(CompositionDocument, AfterLoadNames) {
    // Names match exactly, case included. Anything unknown, such as "table", "Timeline" or empty
    // text, becomes nothing; undefined is reached only by its own name.
    const std::pair<const char*, AfterLoad> cases[] = {
        {"undefined", AfterLoad::undefined}, {"nothing", AfterLoad::nothing},
        {"timeline", AfterLoad::timeline},   {"hotcomp", AfterLoad::hotcomp},
        {"slider", AfterLoad::slider},       {"browser", AfterLoad::browser},
        {"table", AfterLoad::nothing},       {"html", AfterLoad::nothing},
        {"Timeline", AfterLoad::nothing},    {"", AfterLoad::nothing},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(parseAfterLoad(text), expected) << text;
}

// The table travels as a complete XML document inside one base64 text node, so reading it takes a
// decode and a second parse.
TEST_F(CompositionDocument, TableInformationHoldsTheTablesOwnDocument) {
    auto doc = CREATION::NewDocument();
    TABLE_lib::ATLAS_Table table;
    CREATION::Add_EncabezadoDeComposicion_IsTable(doc->document_element());
    pugi::xml_node info = CREATION::Add_TableInformation(doc->document_element(), table);
    auto text = ENC_lib::Base64ToUTF8(info.text().get());
    ASSERT_TRUE(text.ok());
    auto tableDoc = parse(text.value);
    pugi::xml_node root = tableDoc->document_element();
    EXPECT_STREQ(root.name(), "table");
    // The cells inside are base64 again, hence the second decode. The values are those of a
    // default table: first column 0.2, row height factor 1 and two children in tr_data.
    EXPECT_EQ(ENC_lib::Base64ToUTF8(root.child("cols_data").first_child().text().get()).value, "0.2");
    EXPECT_EQ(ENC_lib::Base64ToUTF8(root.child("inf").child("RowH_multipler").text().get()).value, "1");
    EXPECT_EQ(std::distance(root.child("tr_data").begin(), root.child("tr_data").end()), 2);
}

} // namespace
