// The translation, composition header and mesh record readers, and the mesh export into the
// secure files of the data folder.
#include "net/ContentRecordReaders.h"
#include "composition/AtlasEnvironment.h"
#include "composition/AtlasMesh.h"
#include "core/AtlasTranslation.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace atlas::test {
namespace {

namespace D = KES::DESERIALIZER_lib;
using KES::ENVIRONMENT_lib::ATLAS_StageTypes;

// A parse failure is recorded but the document is still returned, because ASSERT macros cannot be
// used in a function that returns a value. load_string copies the text, so a temporary string may
// be passed.
std::shared_ptr<pugi::xml_document> Parse(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(text.c_str())) << text;
    return doc;
}

// Uses a real icon from the source tree, because the header reader needs a picture it can decode.
// If the file is missing, the failure is recorded and the text is empty.
std::string PreviewBase64() {
    const auto png = platform::Files::readAll(std::string(ATLAS_SOURCE_DIR) + "/data/gui/icons/gui_swap.png");
    EXPECT_TRUE(png);
    return png ? KES::ENC_lib::Base64Encode(*png) : std::string();
}

// A header with a readable preview picture and `datos` and `root` added.
std::shared_ptr<pugi::xml_document> Composition(const std::string& datos, const std::string& root = {}) {
    // `datos` lands inside Datos, behind the preview, while `root` becomes a sibling of Datos
    // directly under ENVIRONMENT. The cases below depend on this difference in level.
    return Parse("<ENVIRONMENT><Datos><preview_IMG>" + PreviewBase64() + "</preview_IMG>" + datos +
                 "</Datos>" + root + "</ENVIRONMENT>");
}

class ContentRecordReaders : public FreshGlobals {};

TEST_F(ContentRecordReaders, ATranslationWithOnlySpanishHasSixEmptyTexts) {
    const auto doc = Parse("<KEDATA><COMPONENTES_PREDEFINIDOS><trans_ES>hueso</trans_ES>"
                           "</COMPONENTES_PREDEFINIDOS></KEDATA>");
    // The record has no id of its own. The second argument becomes its VisualID.
    const auto read = D::Deserializar_TRANSLATION_SUBFUNCTION(doc, "TR_1");
    ASSERT_TRUE(read) << read.error;
    const auto& T = *read.value;
    EXPECT_EQ(T.VisualID, "TR_1");
    EXPECT_EQ(T.trans_ES, "hueso");
    // Languages that are missing from the record must give empty texts, not an error and not the
    // Spanish text.
    for (const auto* text : {&T.trans_LA, &T.trans_EN, &T.trans_PR, &T.trans_FR, &T.trans_IT, &T.trans_GR})
        EXPECT_EQ(*text, "");
    // The result shares the document it was read from instead of holding a copy.
    EXPECT_EQ(T.doc, doc);
    // The text must stand inside COMPONENTES_PREDEFINIDOS. Directly under the root it does not
    // count and the whole record is refused.
    EXPECT_FALSE(
        D::Deserializar_TRANSLATION_SUBFUNCTION(Parse("<KEDATA><trans_ES>x</trans_ES></KEDATA>"), "TR_2"));
    // A missing document comes back as a failed result, so callers may pass on what they got
    // without a check of their own.
    EXPECT_FALSE(D::Deserializar_TRANSLATION_SUBFUNCTION(nullptr, "TR_3"));
}

TEST_F(ContentRecordReaders, TheCompositionHeaderTable) {
    // Each row adds a little XML to a valid header and lists the fields it affects. RANDOM is read
    // in threes, so seven numbers give two points and the last is dropped. LIMITS needs six
    // numbers for its two corners, and with five there is no box at all.
    const struct {
        const char* what;
        std::string datos;
        std::string root;
        // A header without StageType gives undefined and is still accepted.
        ATLAS_StageTypes kind;
        std::size_t randomPoints;
        std::size_t limits;
        // ShortCuts_SCHEME_FOLDER wins over puzzle_alias when both are there, and only direct
        // children of the root are looked at.
        std::string alias;
        // Follows from the presence of IsTest. Its text is not read, so even "false" switches the
        // quiz on.
        bool test;
    } cases[] = {
        {"seven RANDOM numbers give two points", "<ID>C1</ID>",
         "<BOUNDPOINTS><RANDOM>1,2,3,4,5,6,7</RANDOM><LIMITS>0,0,0,1,1,1</LIMITS></BOUNDPOINTS>",
         ATLAS_StageTypes::undefined, 2, 2, "", false},
        {"the older kind name", "<ID>C1</ID><StageType>Basic3DVIewer</StageType>", "",
         ATLAS_StageTypes::Basic3DViewer, 0, 0, "", false},
        {"the older alias wins", "<ID>C1</ID><StageType>HtmlLayout</StageType>",
         "<ShortCuts_SCHEME_FOLDER>old</ShortCuts_SCHEME_FOLDER><puzzle_alias>new</puzzle_alias>",
         ATLAS_StageTypes::HtmlLayout, 0, 0, "old", false},
        {"an alias directly under the root", "<ID>C1</ID>", "<puzzle_alias>direct</puzzle_alias>",
         ATLAS_StageTypes::undefined, 0, 0, "direct", false},
        {"an alias inside ENVIRONMENT is the loader's, not the header's", "<ID>C1</ID>",
         "<ENVIRONMENT><puzzle_alias>inner</puzzle_alias>"
         "<ShortCuts_SCHEME_FOLDER>inner</ShortCuts_SCHEME_FOLDER></ENVIRONMENT>",
         ATLAS_StageTypes::undefined, 0, 0, "", false},
        {"IsTest with the text false still sets the quiz", "<ID>C1</ID><IsTest>false</IsTest>", "",
         ATLAS_StageTypes::undefined, 0, 0, "", true},
        {"five LIMITS numbers leave no box", "<ID>C1</ID>",
         "<BOUNDPOINTS><LIMITS>0,0,0,1,1</LIMITS></BOUNDPOINTS>", ATLAS_StageTypes::undefined, 0, 0, "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = Composition(c.datos, c.root);
        const auto read = D::Deserializar_COMP(doc);
        ASSERT_TRUE(read) << read.error;
        const auto& AE = *read.value;
        EXPECT_FALSE(AE.NULL_);
        // The record must keep the same document object, since parts the header skips can then
        // still be read from it.
        EXPECT_EQ(AE.doc, doc);
        EXPECT_EQ(AE.VisualID, "C1");
        EXPECT_EQ(AE.StageType, c.kind);
        EXPECT_EQ(AE.BoundPoints_Random.size(), c.randomPoints);
        EXPECT_EQ(AE.BoundPoints_Limits.size(), c.limits);
        EXPECT_EQ(AE.puzzle_alias, c.alias);
        EXPECT_EQ(AE.TestActivo, c.test);
        ASSERT_TRUE(AE.preview_IMG);
        EXPECT_EQ(AE.preview_IMG->wrapMode, platform::WrapMode::Clamp);
        // The base64 text is kept beside the decoded texture, unchanged.
        EXPECT_EQ(AE.preview_IMG_b64data, PreviewBase64());
    }
}

// Without an ID the composition's name serves as VisualID. The four flags are empty elements, so
// being present is enough to set them, while TestActivo stays false because IsTest is absent.
TEST_F(ContentRecordReaders, TheHeaderTakesTheNameWithoutIdAndFlagsByPresence) {
    const auto read =
        D::Deserializar_COMP(Composition("<Nombre_De_La_Composicion>Name</Nombre_De_La_Composicion>"
                                         "<IsTimelined/><IsMultilabel/><IsTable/><IsCommented/>"));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->VisualID, "Name");
    EXPECT_TRUE(read.value->TimeLined && read.value->IsMultilabel && read.value->IsTable &&
                read.value->IsCommented);
    EXPECT_FALSE(read.value->TestActivo);
}

// Each row breaks one requirement: the Datos block, the preview, a preview that decodes to a
// picture, and a known kind. A StageType that is missing is accepted, but one with an unknown name
// makes the reader refuse the header.
TEST_F(ContentRecordReaders, AHeaderTheRecordCannotBeMadeFromIsRefused) {
    const struct {
        const char* what;
        std::shared_ptr<pugi::xml_document> doc;
    } cases[] = {
        {"no header", Parse("<ENVIRONMENT><ID>C1</ID></ENVIRONMENT>")},
        {"no preview", Parse("<ENVIRONMENT><Datos><ID>C1</ID></Datos></ENVIRONMENT>")},
        {"a preview that is no picture",
         Parse("<ENVIRONMENT><Datos><preview_IMG>aGVsbG8=</preview_IMG><ID>C1</ID></Datos></ENVIRONMENT>")},
        {"a kind that names no member", Composition("<ID>C1</ID><StageType>Theatre</StageType>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(D::Deserializar_COMP(c.doc));
    }
}

// Writes a cube as record text and reads it back, so the writer and the reader are checked against
// each other and must be changed together.
TEST_F(ContentRecordReaders, AMeshRecordReadsBackTheMeshItWasWrittenFrom) {
    const auto cube = platform::Primitives::cube();
    const auto doc = Parse(KES::MESHES_lib::ATLAS_Mesh::BuildRecordText("M_CUBE", *cube, true));
    const auto read = D::Deserializar_MESH_SUBFUNCTION(*doc, "M_ITEM");
    ASSERT_TRUE(read) << read.error;
    // The id comes from the argument, not from the "M_CUBE" stored in the text.
    EXPECT_EQ(read.value->VisualID, "M_ITEM");
    ASSERT_TRUE(read.value->mesh);
    EXPECT_EQ(read.value->mesh->vertexCount(), cube->vertexCount());
    EXPECT_EQ(read.value->mesh->indices, cube->indices);
    // A record without MeshString and one whose string cannot be decoded are both refused, rather
    // than giving a record with an empty mesh.
    EXPECT_FALSE(D::Deserializar_MESH_SUBFUNCTION(*Parse("<MESH><Datos/><MESH/></MESH>"), "M"));
    EXPECT_FALSE(D::Deserializar_MESH_SUBFUNCTION(
        *Parse("<MESH><MESH><MeshString>@@</MeshString></MESH></MESH>"), "M"));
}

// The export encrypts what it writes, so these tests need the test keys as well as a temporary
// data folder.
class MeshExport : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        installTestSecrets();
    }
    // Undoes the set-up in reverse order, so that later tests do not find the keys still
    // installed.
    void TearDown() override {
        removeTestSecrets();
        FreshGlobals::TearDown();
    }
    // Builds the expected path independently of the export. The file name is the digest of the id,
    // so the plain id does not appear in the folder.
    std::string SecureFile(const std::string& id) const {
        return folder.path() + "/s/secureM/" + KES::ENC_lib::Md5Sum(id) + ".txt";
    }
    TempDataFolder folder;
};

TEST_F(MeshExport, TheEncryptedRecordUnderTheIdsDigestReadsBackTheMesh) {
    const auto cube = platform::Primitives::cube();
    platform::LogCapture log;
    const auto written = D::ExportMESH_to_3RB("M_CUBE", cube.get());
    ASSERT_TRUE(written) << written.error;
    // On success the result carries the full path of the file, which is then used to read it back.
    EXPECT_EQ(written.value, SecureFile("M_CUBE"));
    EXPECT_EQ(
        log.count(platform::LogLevel::Message, "Guardar_SECURE: " + SecureFile("M_CUBE") + "     M_CUBE"), 1);
    const auto bytes = platform::Files::readAll(written.value);
    ASSERT_TRUE(bytes);
    // Decryption gets nothing but the bytes, so the file must contain or imply all that is needed
    // to open it. The id is not passed in.
    const auto text = KES::ENC_lib::desencriptar_autokey(*bytes);
    ASSERT_TRUE(text) << text.error;
    const auto read = D::Deserializar_MESH_SUBFUNCTION(*Parse(text.value), "M_CUBE");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->mesh->indices, cube->indices);
}

TEST_F(MeshExport, WithoutIdOrMeshNothingIsWrittenOrLogged) {
    const auto cube = platform::Primitives::cube();
    platform::LogCapture log;
    EXPECT_FALSE(D::ExportMESH_to_3RB("", cube.get()));
    EXPECT_FALSE(D::ExportMESH_to_3RB("M", nullptr));
    EXPECT_TRUE(log.lines().empty());
    // Not even the top folder may appear, so both arguments must be checked before directories are
    // made.
    EXPECT_FALSE(platform::Files::exists(folder.path() + "/s"));
}

TEST_F(MeshExport, AMeshTheBinaryFormatCannotHoldIsRefusedAndSaysSo) {
    platform::Mesh big;
    // 64001 vertices and no triangles: the number of vertices alone has to cause the refusal.
    // Unlike the missing id or mesh above, this case must leave an error line that names the mesh.
    big.positions.assign(64001, glm::vec3(0.0f));
    platform::LogCapture log;
    const auto written = D::ExportMESH_to_3RB("M_BIG", &big);
    EXPECT_FALSE(written);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Mesh export refused: M_BIG"), 1);
    EXPECT_FALSE(platform::Files::exists(SecureFile("M_BIG")));
}

TEST_F(MeshExport, ADataFolderNamedAssetsWritesBesideIt) {
    const std::string assets = folder.path() + "/Assets";
    ASSERT_TRUE(platform::Files::createDirectories(assets));
    // Set only after the folder exists. The last part of the path, "Assets", is what changes the
    // place of writing.
    platform::DataFolder::setPath(assets);
    const std::uint8_t data[] = {1, 2, 3};
    const auto written = D::Guardar_SECURE("/s/secureM/", "name", ".txt", data);
    ASSERT_TRUE(written) << written.error;
    // The file belongs in the parent of Assets. For a data folder T/Assets the result is
    // T/s/secureM and not T/Assets/s/secureM.
    const std::string beside = folder.path() + "/s/secureM/" + KES::ENC_lib::Md5Sum("name") + ".txt";
    EXPECT_EQ(written.value, beside);
    EXPECT_TRUE(platform::Files::isFile(beside));
}

} // namespace
} // namespace atlas::test
