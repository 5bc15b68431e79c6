// Structure and texture records as they arrive, well formed or not.
#include "RecordFixtures.h"
#include "composition/AtlasEstructure.h"
#include "composition/AtlasMovie.h"
#include "composition/AtlasTexture.h"
#include "core/EncBase64.h"
#include "core/TransLocales.h"
#include "platform/base/Result.h"
#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using namespace KES;
using atlas::test::readFixtureText;
using ESTRUCTURES_lib::ATLAS_Estructure;
using HISTOLOGYS_lib::HISTOLOGY;
using TEXTURES_lib::ATLAS_Texture;
using TEXTURES_lib::TextureTipe;

// Feeds XML record text to the structure and texture readers and checks what each field becomes,
// from full fixtures down to single odd values. A structure record takes its text in Str, while a
// texture record takes it through a text reader placed in SR that can be read only once. Both
// return a result to check for ok and set deserialized on success, and on a failed read the tests
// expect the decoded object to stay null. The last tests write a texture record out and read it
// back, decode a bare Base64 picture and switch a movie's play state.
std::string structureText(const std::string& children) {
    return "<ESTRUCTURE><Datos><Tipo>ESTRUCTURE</Tipo><ID>E</ID></Datos><COMPONENTES_PREDEFINIDOS>" +
           children + "</COMPONENTES_PREDEFINIDOS></ESTRUCTURE>";
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void.
// After a failed read the caller still gets the object, so its own checks go on and report too.
ATLAS_Estructure readStructure(const std::string& text) {
    ATLAS_Estructure e("E");
    e.Str = text;
    EXPECT_TRUE(e.Deserializar_Str().ok());
    return e;
}

TEST(StructureRecord, ReadsTheFixtures) {
    // The name checks below expect exactly an ES and an EN text, in that order, so the locale
    // table is reset before the first record is read.
    TRANS_lib::ResetLocales();
    ATLAS_Estructure a = readStructure(readFixtureText("records/structure_a.xml"));
    EXPECT_TRUE(a.deserialized);
    EXPECT_EQ(a.histology, HISTOLOGY::HUESO);
    EXPECT_EQ(a.mesh_ID, "M_A");
    EXPECT_EQ(a.MainTxt_ID, "X_A");
    EXPECT_FALSE(a.invertir_simetria);
    EXPECT_TRUE(a.CastShadows) << "absent CastShadows keeps the default";
    EXPECT_EQ(a.FocusLevel, 0.0f) << "an empty FocusLevel keeps the default";
    EXPECT_TRUE(a.RelatedUrl.empty());
    EXPECT_TRUE(a.ReplaceBy.empty());
    EXPECT_EQ(a.Translation_ID, "*000000000001");
    EXPECT_EQ(a.nameTRANSLATED.TransMsg, "*000000000001");
    EXPECT_EQ(a.nameLATIN.FullMsg(), "#ES*000000000001ES##EN*000000000001EN#");
    EXPECT_EQ(a.nameLATIN.OverrrideCode, "LA");
    EXPECT_TRUE(a.ATLAS_Estructure_ID.empty()) << "the loader sets it, not the reader";

    ATLAS_Estructure b = readStructure(readFixtureText("records/structure_b.xml"));
    EXPECT_EQ(b.histology, HISTOLOGY::MUSCULO_ESQUELETICO);
    EXPECT_TRUE(b.invertir_simetria);
    EXPECT_FALSE(b.CastShadows);
    EXPECT_EQ(b.FocusLevel, 2.5f);
    EXPECT_EQ(b.RelatedUrl, "https://example.org/e_b");
    // The empty middle entry is kept, so the list has three items and E_D stays at index 2.
    EXPECT_EQ(b.ReplaceBy, (std::vector<std::string>{"E_C", "", "E_D"}));
    EXPECT_EQ(b.mesh_ID, "M_B2") << "the later of two elements wins";
}

TEST(StructureRecord, ValueRules) {
    struct Case {
        const char* child;
        bool mirrored;
        bool shadows;
        float focus;
    };
    // Each row sets one element, and the other columns hold the defaults: not mirrored, shadows
    // on, focus 0. TRUE in capitals counts as true, but 1 and yes do not. An empty CastShadows
    // gives false, unlike an absent one, which keeps true. Focus accepts surrounding spaces and
    // exponents, so 1e1 gives 10, while abc, NaN and 1e40, which is beyond the range of a float,
    // leave 0.
    const Case cases[] = {
        {"<invertir_simetria>TRUE</invertir_simetria>", true, true, 0},
        {"<invertir_simetria>1</invertir_simetria>", false, true, 0},
        {"<invertir_simetria>yes</invertir_simetria>", false, true, 0},
        {"<invertir_simetria></invertir_simetria>", false, true, 0},
        {"<CastShadows>False</CastShadows>", false, false, 0},
        {"<CastShadows>true</CastShadows>", false, true, 0},
        {"<CastShadows></CastShadows>", false, false, 0},
        {"<FocusLevel> 2.5 </FocusLevel>", false, true, 2.5f},
        {"<FocusLevel>1e1</FocusLevel>", false, true, 10},
        {"<FocusLevel>abc</FocusLevel>", false, true, 0},
        {"<FocusLevel>NaN</FocusLevel>", false, true, 0},
        {"<FocusLevel>1e40</FocusLevel>", false, true, 0},
    };
    for (const Case& c : cases) {
        ATLAS_Estructure e = readStructure(structureText(c.child));
        EXPECT_EQ(e.invertir_simetria, c.mirrored) << c.child;
        EXPECT_EQ(e.CastShadows, c.shadows) << c.child;
        // Exact comparison works because 2.5 and 10 have exact float values. It also catches a
        // stored NaN, which compares unequal to 0.
        EXPECT_EQ(e.FocusLevel, c.focus) << c.child;
    }
    // An unknown tissue name does not fail the read, since readStructure expects success; the
    // tissue just becomes UNDEFINED.
    EXPECT_EQ(readStructure(structureText("<Tejido>CRESTA_AMPULAR</Tejido>")).histology,
              HISTOLOGY::UNDEFINED);
    // Every t_ in the id turns into an asterisk, not only the leading one.
    EXPECT_EQ(readStructure(structureText("<Translation_ID>t_123t_4</Translation_ID>")).Translation_ID,
              "*123*4");
}

TEST(StructureRecord, MalformedRecordsFailAndStayUndecoded) {
    for (const char* name : {"records/structure_no_components.xml", "records/structure_truncated.xml"}) {
        ATLAS_Estructure e("E");
        e.Str = readFixtureText(name);
        auto read = e.Deserializar_Str();
        EXPECT_FALSE(read.ok()) << name;
        EXPECT_FALSE(read.error.empty());
        EXPECT_FALSE(e.deserialized);
        // No partly parsed tree may remain, so a null doc goes together with deserialized being
        // false.
        EXPECT_EQ(e.doc, nullptr);
    }
    // A record whose Str was never assigned must fail too, rather than read as a structure with
    // default values.
    ATLAS_Estructure empty("E");
    EXPECT_FALSE(empty.Deserializar_Str().ok());
}

std::string tinyPngBase64() {
    std::string png = readFixtureText("records/tiny.png");
    return ENC_lib::Base64Encode(ENC_lib::Bytes(png.begin(), png.end()));
}

// Puts a new reader into SR on each call, because a reader is spent after one read. The record is
// passed by reference so that the caller can inspect its fields after success or failure.
platform::Result<bool> readTexture(ATLAS_Texture& t, const std::string& text) {
    t.SR = std::make_shared<TextReader>(text);
    return t.Deserializar_Textura_SUBFUNCTION_SR(false);
}

TEST(TextureRecord, DecodesPngAndJpegWithTheirKind) {
    struct Case {
        const char* fixture;
        TextureTipe kind;
    };
    const Case cases[] = {
        {"records/texture_png.xml", TextureTipe::Surface},
        {"records/texture_jpeg_matcap.xml", TextureTipe::MatCap},
        {"records/texture_jpeg_lowercase_kind.xml", TextureTipe::Surface},
    };
    for (const Case& c : cases) {
        ATLAS_Texture t("X_A");
        auto read = readTexture(t, readFixtureText(c.fixture));
        // Stops the test here on failure, since the lines below dereference the decoded texture.
        ASSERT_TRUE(read.ok()) << c.fixture << ": " << read.error;
        EXPECT_TRUE(t.deserialized);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_EQ(t.texture->width(), 4);
        EXPECT_EQ(t.texture->height(), 4);
        EXPECT_TRUE(t.texture->mipmaps());
        EXPECT_EQ(t.texture->filterMode, platform::FilterMode::Bilinear);
        EXPECT_EQ(t.textureTipe, c.kind) << c.fixture;
        EXPECT_FALSE(t.b64data.empty());
    }
}

TEST(TextureRecord, KindTexts) {
    const std::string png = tinyPngBase64();
    // Kind texts match exactly, with no trimming or case folding: 1 and MatCap both give MatCap,
    // while matcap and a 1 with a leading space leave the Alpha set beforehand. This is stricter
    // than the structure reader, which takes TRUE in capitals and a focus value with spaces around
    // it.
    const std::pair<const char*, TextureTipe> cases[] = {
        {"1", TextureTipe::MatCap},  {"MatCap", TextureTipe::MatCap},   {"matcap", TextureTipe::Alpha},
        {"2", TextureTipe::Bumpmap}, {"Alpha", TextureTipe::Alpha},     {"4", TextureTipe::Alpha},
        {" 1", TextureTipe::Alpha},  {"Surface", TextureTipe::Surface},
    };
    for (auto [kind, expected] : cases) {
        ATLAS_Texture t("X");
        t.textureTipe = TextureTipe::Alpha; // an unknown text leaves the kind as it was
        // The record needs a picture that really decodes, because a bad AssetBundle would fail the
        // read before the kind could be checked.
        ASSERT_TRUE(readTexture(t, "<TEXTURE><TEXTURE><AssetBundle>" + png + "</AssetBundle><tipo>" + kind +
                                       "</tipo></TEXTURE></TEXTURE>")
                        .ok());
        EXPECT_EQ(t.textureTipe, expected) << kind;
    }
}

TEST(TextureRecord, MalformedRecordsFailWithTheirReason) {
    // Each fixture is paired with a fragment of the error it must give. Only the fragment is
    // searched for, so the wording around it may change, but each cause must stay recognisable.
    const std::pair<const char*, const char*> cases[] = {
        {"records/texture_no_assetbundle.xml", "no AssetBundle"},
        {"records/texture_no_tipo.xml", "no tipo"},
        {"records/texture_bad_base64.xml", "Base64"},
        {"records/texture_undecodable.xml", "does not decode"},
        {"records/texture_not_an_image.xml", "neither PNG nor JPEG"},
        {"records/texture_oversized.xml", "exceeds 8192"},
    };
    for (auto [fixture, reason] : cases) {
        ATLAS_Texture t("X_A");
        auto read = readTexture(t, readFixtureText(fixture));
        EXPECT_FALSE(read.ok()) << fixture;
        EXPECT_NE(read.error.find(reason), std::string::npos) << fixture << ": " << read.error;
        EXPECT_FALSE(t.deserialized);
        EXPECT_EQ(t.texture, nullptr);
    }
}

TEST(TextureRecord, TheTextReaderIsReadOnce) {
    ATLAS_Texture t("X_A");
    ASSERT_TRUE(readTexture(t, readFixtureText("records/texture_png.xml")).ok());
    // Calls the reader directly instead of through readTexture, which would supply a new SR and
    // hide that the first one is used up.
    EXPECT_FALSE(t.Deserializar_Textura_SUBFUNCTION_SR(false).ok()) << "a spent reader finds nothing";
}

TEST(TextureRecord, WrittenRecordReadsBack) {
    ATLAS_Texture source("X_A");
    ASSERT_TRUE(readTexture(source, readFixtureText("records/texture_png.xml")).ok());
    // Changes the kind after reading, so the copy can only show Bumpmap if RefreshDoc wrote the
    // current field and not the text first read.
    source.textureTipe = TextureTipe::Bumpmap;
    source.SerializeQuality = 90;
    source.RefreshDoc();
    ASSERT_NE(source.doc, nullptr);
    pugi::xml_node root = source.doc->document_element();
    EXPECT_STREQ(root.name(), "TEXTURE");
    EXPECT_STREQ(root.child("Datos").child("Tipo").text().get(), "TEXTURE");
    EXPECT_STREQ(root.child("Datos").child("ID").text().get(), "X_A");
    // The kind is written as its number, 2, which the reader maps back to Bumpmap.
    EXPECT_STREQ(root.child("TEXTURE").child("tipo").text().get(), "2");

    // Goes through saved text rather than handing over the document, so the copy is read by the
    // same path as an arriving record.
    std::ostringstream text;
    source.doc->save(text);
    ATLAS_Texture copy("X_A");
    auto read = readTexture(copy, text.str());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(copy.textureTipe, TextureTipe::Bumpmap);
    EXPECT_EQ(copy.texture->width(), 4);

    ATLAS_Texture overridden("X_B");
    // A text passed to RefreshDoc goes into AssetBundle unchanged, so this record needs no decoded
    // texture of its own.
    overridden.RefreshDoc("QUJD");
    EXPECT_STREQ(overridden.doc->document_element().child("TEXTURE").child("AssetBundle").text().get(),
                 "QUJD");
}

TEST(TextureRecord, PreviewPictureFromBase64) {
    auto texture = TEXTURES_lib::Deserializar_Textura(tinyPngBase64());
    ASSERT_TRUE(texture.ok()) << texture.error;
    EXPECT_EQ(texture.value->width(), 4);
    // The space and the exclamation mark lie outside the Base64 alphabet, and the result must be
    // an error rather than a picture made from the remaining characters.
    EXPECT_FALSE(TEXTURES_lib::Deserializar_Textura("not base64!").ok());
    EXPECT_EQ(TEXTURES_lib::TextureSizeName(TEXTURES_lib::TextureSize::s2048), "s2048");
}

TEST(MovieRecord, ControlsOnlyKeepTheirStateAndNothingIsDownloadedToRun) {
    MOVIES_lib::ATLAS_Movie movie;
    movie.movietexture = std::make_shared<MOVIES_lib::MovieTexture>();
    movie.movietexture->Play();
    EXPECT_TRUE(movie.movietexture->isPlaying);
    movie.movietexture->Stop();
    EXPECT_FALSE(movie.movietexture->isPlaying);
    // Playing and stopping change only the flag; the width stays 0 because no picture was ever
    // loaded.
    EXPECT_EQ(movie.movietexture->width(), 0);
    EXPECT_EQ(movie.assetbundle, nullptr);
}

} // namespace
