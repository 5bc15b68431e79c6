// The authoring export: documents listed by kind, uploads to the authoring endpoint, packs.
#include "composition/AssetsCreator.h"

#include "core/EncDigest.h"
#include "core/EncUrlEscape.h"
#include "core/GV.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Texture.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace atlas::test {
namespace {

using Size = KES::TEXTURES_lib::TextureSize;
using Tipe = KES::TEXTURES_lib::TextureTipe;

// Each entry is closed by a '$', so counting that sign counts entries: "E$E$" gives 2 and an empty
// list gives 0.
int Entries(const std::string& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), '$'));
}

// Splits a form body at '&' and each pair at its first '=', and unescapes only afterwards, so an
// escaped '&' or '=' inside a value does not cut it. A name that comes twice keeps its last value.
std::map<std::string, std::string> FormFields(const std::vector<uint8_t>& body) {
    std::map<std::string, std::string> fields;
    const std::string text(body.begin(), body.end());
    std::size_t from = 0;
    // The last pair has no '&' after it, so amp becomes the text's length and the next start lies
    // one past it, which ends the loop. For "a=1&b=2" the starts are 0, 4 and then 8, with a
    // length of 7.
    while (from <= text.size()) {
        auto amp = text.find('&', from);
        if (amp == std::string::npos) amp = text.size();
        const std::string pair = text.substr(from, amp - from);
        const auto eq = pair.find('=');
        fields[KES::ENC_lib::UrlUnescape(pair.substr(0, eq))] =
            KES::ENC_lib::UrlUnescape(pair.substr(eq + 1));
        from = amp + 1;
    }
    return fields;
}

class AssetsCreatorTest : public FreshGlobals {
  protected:
    // The base SetUp runs first because the server address below is written into the globals it
    // prepares. The transport is in place before the component exists and the scene starts, so
    // requests go to the fake.
    void SetUp() override {
        FreshGlobals::SetUp();
        data = std::make_unique<TempDataFolder>();
        installTestSecrets();
        KES::GV::get().ENLACER.mainserver = "https://main.test.invalid";
        // The lambda reads reply through this when a request is answered, so a test may change the
        // text after SetUp, as the pack test does.
        transport = std::make_shared<platform::FakeTransport>(
            [this](const platform::HttpRequestSpec&) { return platform::FakeReply::text(200, reply); });
        platform::Http::setTransport(transport);
        creator =
            platform::Scene::current().createObject("ASSETSCREATOR")->addComponent<AssetsCreator>().get();
        platform::Scene::current().start();
    }
    // Runs the frames one by one with an HTTP poll before each, so a request sent in one frame
    // gets a poll before the next frame runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Http::poll();
            runFrames(1);
        }
    }
    std::unique_ptr<TempDataFolder> data;
    std::shared_ptr<platform::FakeTransport> transport;
    std::string reply = "OK";
    // Not owned here: it is the bare pointer behind what addComponent returns, usable only while
    // the scene keeps the component.
    AssetsCreator* creator = nullptr;
};

TEST_F(AssetsCreatorTest, PiecesAreExportedOnlyWhenWhole) {
    platform::LogCapture log;
    struct Case {
        const char* translations;
        const char* structures;
        int entries;
    };
    // Eleven '$' make twelve fields, the last two of them empty; empty fields count towards the
    // twelve a structure needs.
    const std::string twelve = "E_long_structure_id$HUESO$t_1$m_1$x_a$x_b$x_c$1$0$2$$";
    const Case cases[] = {
        {"short$$$$piece$$$$x", "", 0},                                // 30 or fewer: nothing
        {"t_long_translation_id_12$$$$Os$$$$Hueso$$$$Bone", "", 1},    // id and three texts
        {"a piece much longer than thirty units, no parts", "", 0},    // no parts: skipped
        {"", "E_long_structure_id$HUESO$t_1$m_1$only five fields", 0}, // under twelve fields
        {"", "", 0},
    };
    // Both parsers run on every row although at most one text is filled, which also shows that an
    // empty text adds nothing. Reset keeps the entries of one row out of the next count.
    for (const Case& c : cases) {
        creator->Reset();
        creator->T_parser = c.translations;
        creator->E_parser = c.structures;
        creator->ParseSUPERTRANSLATION();
        creator->ParseSUPERESTRUCTURE();
        EXPECT_EQ(Entries(creator->DataStorage_tipo_listado), c.entries) << c.translations << c.structures;
    }
    // Only a lower bound, so it stays open whether the other refused rows log as well.
    EXPECT_GE(log.count(platform::LogLevel::Error, "skipped"), 2);
    creator->Reset();
    // '%' separates structures. The same piece given twice is listed twice, and its key is the MD5
    // of the first field alone.
    creator->E_parser = twelve + "%" + twelve;
    creator->ParseSUPERESTRUCTURE();
    EXPECT_EQ(creator->DataStorage_tipo_listado, "E$E$");
    const std::string key = KES::ENC_lib::Md5Sum("E_long_structure_id");
    EXPECT_EQ(creator->DataStorage_md5hash_listado, key + "$" + key + "$");
}

TEST_F(AssetsCreatorTest, TextureIdsCarryTheKindSuffix) {
    struct Case {
        Tipe tipo;
        Size size;
        const char* id;
    };
    // The id is built as x, colour, kind and size. Kind 7 has no suffix, so that part drops out
    // together with its underscore.
    const Case cases[] = {
        {Tipe::Surface, Size::s512, "x_FF0_DIFF_s512"}, {Tipe::MatCap, Size::s256, "x_FF0_MC_s256"},
        {Tipe::Bumpmap, Size::s32, "x_FF0_BM_s32"},     {Tipe::Alpha, Size::s1, "x_FF0_AL_s1"},
        {static_cast<Tipe>(7), Size::s64, "x_FF0_s64"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetsCreator::TextureId("FF0", c.tipo, c.size), c.id);
}

TEST_F(AssetsCreatorTest, AllSizesGoInOneUploadInSizeOrder) {
    // With the switch left at its default the upload is refused, as the mesh test below shows.
    creator->DISABLEUPLOADING = false;
    creator->X_id = "FF0";
    creator->X_texture = std::make_shared<platform::Texture>(8, 8);
    creator->X_SEND_AllSize = true;
    frames(3);
    ASSERT_EQ(transport->requests().size(), 1u);
    const auto& sent = transport->requests()[0];
    EXPECT_EQ(sent.url, "https://main.test.invalid/ss/special.php");
    auto fields = FormFields(sent.body);
    EXPECT_EQ(fields["fx"], "PutOnDataStorage");
    EXPECT_EQ(fields["tipo_listado"], "X$X$X$X$X$X$X$");
    // The keys are joined from the smallest size to the largest, so the comparison checks the
    // order as well as the ids. No kind was set, and the ids carry DIFF.
    std::string keys;
    for (const char* s : {"s32", "s64", "s128", "s256", "s512", "s1024", "s2048"})
        keys += KES::ENC_lib::Md5Sum(std::string("x_FF0_DIFF_") + s) + "$";
    EXPECT_EQ(fields["md5hash_listado"], keys);
    // Base64 text holds no '$', so counting that sign still gives the number of entries here.
    EXPECT_EQ(Entries(fields["b64data_listado"]), 7);
    // The texture left for display is the largest size, 2048 wide, although the source was 8 wide.
    ASSERT_TRUE(creator->X_Output);
    EXPECT_EQ(creator->X_Output->width(), 2048);
    // The lists and the send flag are cleared after the upload; three frames ran and only one
    // request went out.
    EXPECT_EQ(creator->DataStorage_tipo_listado, "");
    EXPECT_FALSE(creator->X_SEND_AllSize);
}

TEST_F(AssetsCreatorTest, ARefusedUploadStillShowsTheMeshAndSavesItLocally) {
    platform::LogCapture log;
    // The flag is raised with neither id nor mesh set, and it must stay raised until both are
    // there.
    creator->M_SEND = true;
    frames(1);
    EXPECT_TRUE(creator->M_SEND) << "waits for its inputs";
    creator->M_id = " M_foot ";
    creator->M_mesh = platform::Primitives::cube();
    frames(2);
    EXPECT_FALSE(creator->M_SEND);
    EXPECT_TRUE(log.contains("DISABLEUPLOADING = true"));
    EXPECT_TRUE(transport->requests().empty());
    auto* player = platform::Scene::current().find("Player");
    ASSERT_NE(player, nullptr);
    // The local copy is written although no request was sent; its file name is the MD5 of
    // "prueba".
    EXPECT_TRUE(std::filesystem::exists(data->file(KES::ENC_lib::Md5Sum("prueba") + ".txt")));
    // The refused entry is dropped from the list too, so it cannot travel with a later upload.
    EXPECT_EQ(creator->DataStorage_md5hash_listado, "");
    EXPECT_TRUE(creator->M_id.empty());
}

TEST_F(AssetsCreatorTest, APackIsSavedUnderAPlainNameOnly) {
    platform::LogCapture log;
    reply = "PACKBYTES";
    // The pack id becomes a file name in the data folder, so one with a path in it is refused
    // before a request is made.
    creator->pack_id = "../escape";
    creator->P_SEND = true;
    frames(3);
    EXPECT_TRUE(transport->requests().empty());
    EXPECT_TRUE(log.contains("is not a plain file name"));
    creator->pack_id = "foot_pack";
    // The line break between the items is sent as '$'. The upload switch keeps its default here,
    // and the pack request goes out all the same.
    creator->fnd_listado = "ITEM#1\nITEM#2";
    creator->P_SEND = true;
    frames(3);
    ASSERT_EQ(transport->requests().size(), 1u);
    auto fields = FormFields(transport->requests()[0].body);
    EXPECT_EQ(fields["fx"], "CreatePACK");
    EXPECT_EQ(fields["fnd_listado"], "ITEM#1$ITEM#2");
    EXPECT_TRUE(log.contains(" PACK CREADO foot_pack"));
    EXPECT_TRUE(std::filesystem::exists(data->file("foot_pack.txt")));
}

} // namespace
} // namespace atlas::test
