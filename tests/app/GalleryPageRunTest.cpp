// The image gallery in the running atlas against the loopback HTTPS peer: the remembered author
// opens a page composition, opens the gallery from the add row, uploads the one picture of the
// folder the picker opens in, and puts the new upload on the page; the last scene kept in the
// settings store names it, and the page shows it.
#include "AtlasProcess.h"
#include "ContentRun.h"

#include "browser/HtmlPage.h"
#include "core/EncBase64.h"
#include "peer/GalleryPeer.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PngCodec.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/GoldenImage.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using KES::HTML_lib::html_fw;
using KES::HTML_lib::html_type;

std::string B64(const std::string& s) {
    return KES::ENC_lib::UTF8ToBase64(s);
}

std::string HomePage() {
    return "<framework><url>" + B64("bwm=0") + "</url><interfaz>" + B64("browser") +
           "</interfaz><divs><div><style>" + B64("grid") + "</style><items><item><id>" + B64("30") +
           "</id><title>" + B64("#ENFoot pageEN#") + "</title><tipo>" + B64("F") + "</tipo><xml_id>" +
           B64("self") + "</xml_id><onclick>" + B64("lex=30") +
           "</onclick></item></items></div></divs></framework>";
}

std::string PageComposition() {
    return "<KEDATA><Datos><Tipo>ENVIRONMENT</Tipo><ID>ITEM#30_xml</ID><StageType>HtmlLayout</StageType>"
           "<anticopy>false</anticopy></Datos><ENVIRONMENT><HtmlInformation>" +
           B64(html_fw().Serialize()) + "</HtmlInformation></ENVIRONMENT></KEDATA>";
}

// A 600 x 400 picture: bands of colour, so that the page shows which picture it holds.
std::vector<uint8_t> Photo() {
    platform::Image image;
    image.width = 600;
    image.height = 400;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.rgba.insert(image.rgba.end(),
                              {static_cast<uint8_t>(x < 300 ? 220 : 40), static_cast<uint8_t>(y / 2),
                               static_cast<uint8_t>(x >= 300 ? 200 : 60), 255});
    return platform::PngCodec::encode(image);
}

class GalleryPageRun : public atlas::test::ContentRun {
  protected:
    void SetUp() override {
        LoopbackRun::SetUp();
        if (HasFatalFailure()) return;
        ServeContent();
        gallery.install(*content);
        for (int i = 0; i < 3; ++i)
            gallery.upload("pic" + std::to_string(i), GalleryPeer::jpegOf(64, 64, 60, 120, 60 * i),
                           GalleryPeer::jpegOf(200, 120, 60, 120, 60 * i));
        pages.page("bwm=0", HomePage());
        content->put("ITEM#30_xml", PageComposition());
        StartContentPeer();
        // The picker opens in the home folder, which holds the one picture to upload.
        fs::create_directories(dir / "home");
        const auto photo = Photo();
        std::ofstream(dir / "home" / "photo.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(photo.data()), static_cast<std::streamsize>(photo.size()));
        const char* home = std::getenv("HOME");
        oldHome = home ? home : "";
        ::setenv("HOME", (dir / "home").c_str(), 1);
        RememberStart("ana");
    }
    void TearDown() override {
        ::setenv("HOME", oldHome.c_str(), 1);
        LoopbackRun::TearDown();
    }
    atlas::test::AtlasRun Run() {
        const std::string script = std::string(ATLAS_SOURCE_DIR) + "/tests/app/scripts/gallery-page.script";
        return atlas::test::runAtlas({"--headless", "--fixed-step", "--config", Config(), "--data-dir",
                                      Data(), "--input-script", script, "--screenshot",
                                      (dir / "last.png").string()});
    }

    GalleryPeer gallery;
    std::string oldHome;
};

TEST_F(GalleryPageRun, AnUploadedPictureGoesOnThePage) {
    const auto run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The upload went up, and the gallery asked for the list again and showed a fourth tile.
    ASSERT_EQ(gallery.uploads().size(), 1u) << run.output;
    EXPECT_EQ(gallery.listsAsked(), 2);
    EXPECT_EQ(gallery.ids().size(), 4u);
    EXPECT_EQ(content->timesAsked("upload4_thumb"), 1);
    EXPECT_EQ(content->timesAsked("upload4"), 1) << "the full picture for the page";
    // The last scene keeps the page with the new upload's picture.
    platform::SettingsStore settings((dir / "data" / "settings.sqlite").string());
    const auto scene = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    ASSERT_TRUE(scene.ok());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(scene.value.c_str()));
    const auto text = KES::ENC_lib::Base64ToUTF8(
        doc.child("KEDATA").child("ENVIRONMENT").child("HtmlInformation").text().get());
    ASSERT_TRUE(text.ok());
    html_fw page;
    ASSERT_TRUE(page.Deserialize(text.value).ok());
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0]->type, html_type::image);
    ASSERT_EQ(page.items[0]->img.size(), 1u);
    EXPECT_EQ(page.items[0]->img[0].img_id, "upload4");
    // The page with the picture: two bands of colour, through JPEG at 25 and bilinear scaling.
    std::ifstream in(dir / "last.png", std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = platform::PngCodec::decode(png);
    ASSERT_TRUE(image.ok());
    atlas::test::GoldenLimits limits;
    limits.maxDifference = 96;
    limits.maxMean = 1.5;
    limits.pixelTolerance = 16;
    limits.maxShareOff = 0.01;
    EXPECT_TRUE(atlas::test::matchesGolden(image.value, "app/golden", "gallery_page", limits));
}

} // namespace
