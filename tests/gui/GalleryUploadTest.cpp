// A new picture for the gallery: picked in the folder picker, decoded, resized and uploaded
// with its record and thumbnail; refusals, pictures that cannot be read, and the web build.
#include "GalleryFrames.h"

#include "browser/GUI_IMGCREATOR.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/FlashMsg.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_FLASH.h"
#include "peer/ReplyRecords.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::LogLevel;

// Fills the pixels row by row, four bytes each, with red following x and green following y. Both
// wrap at 256: the pixel at (300, 10) is 44, 10, 80, 255. The changing values make a picture that
// differs from any single-colour one.
platform::Image Photo(int w, int h) {
    platform::Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(),
                              {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256), 80, 255});
    return image;
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns.
void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Points HOME at a folder of its own for each test, so the picker lists just the files the test
// has put there. The upload button is found by its place and the picker's entries by their
// caption.
class GalleryUpload : public atlas::test::GalleryFrames {
  public:
    void SetUp() override {
        GalleryFrames::SetUp();
        // The process id keeps test processes that run side by side out of each other's folders.
        home = fs::temp_directory_path() / ("atlas-gallery-home-" + std::to_string(::getpid()));
        fs::create_directories(home / "albums");
        const char* before = std::getenv("HOME");
        // Copied into a string at once, because the setenv call that follows may invalidate the
        // pointer getenv returned.
        oldHome = before ? before : "";
        ::setenv("HOME", home.c_str(), 1);
        Upload("up0", 10);
        Upload("up1", 90);
        Upload("up2", 200);
    }
    // HOME and the platform kind are process-wide and would leak into later tests, so both are put
    // back even for tests that did not change the platform.
    void TearDown() override {
        ::setenv("HOME", oldHome.c_str(), 1);
        fs::remove_all(home);
        platform::SystemInfo::setPlatform(platform::PlatformKind::LinuxDesktop);
        GalleryFrames::TearDown();
    }
    // Returns all matches rather than the first, so Pick can insist that a name appears exactly
    // once.
    std::vector<platform::GuiRecord> Captioned(const std::string& caption) {
        std::vector<platform::GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.caption == caption) out.push_back(r);
        return out;
    }
    // Opens the picker with the upload button and picks the file shown by that name.
    void Pick(const std::string& name) {
        const auto upload = UploadButton();
        ASSERT_EQ(upload.size(), 1u);
        Click(upload[0]);
        ASSERT_EQ(gallery->step, GUI_IMGCREATOR::Step::filebrowser);
        // One more frame draws the picker, whose entries can then be found in the last pass.
        Frame();
        const auto entry = Captioned(name);
        ASSERT_EQ(entry.size(), 1u) << name;
        Click(entry[0]);
    }
    // The button at its place in the panel: (W.width - 150, 20, 100, 30).
    std::vector<platform::GuiRecord> UploadButton() {
        // The x position depends on the panel's width and is left out of the comparison; the other
        // three numbers are enough to single the button out.
        std::vector<platform::GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (r.kind == platform::GuiControlKind::Button && r.rect.y == 20 && r.rect.width == 100 &&
                r.rect.height == 30)
                out.push_back(r);
        return out;
    }
    // Matches only the beginning, so a test need not know the text that follows it.
    std::shared_ptr<FlashMsg> FlashStarting(const std::string& start) {
        auto* flash = controller->sceneObject().getComponentPtr<GUI_FLASH>();
        if (flash->CurrentMsg && flash->CurrentMsg->msg.starts_with(start)) return flash->CurrentMsg;
        for (const auto& m : flash->FH.msg_array)
            if (m && m->msg.starts_with(start)) return m;
        return nullptr;
    }
    fs::path home;
    std::string oldHome;
};

TEST_F(GalleryUpload, APicked600x400PngGoesUpAtItsSizeWithA128x85ThumbnailAndTheListReloads) {
    const platform::Image photo = Photo(600, 400);
    Write(home / "photo.png", platform::PngCodec::encode(photo));
    Write(home / "notes.txt", {'n', 'o'});
    OpenForPage(3);
    Pick("photo.png");
    // The fourth entry comes with the reloaded list, and the flag tells that the upload itself has
    // ended; both must hold before the results are read.
    ASSERT_TRUE(RunUntil([&] { return gallery->gallerytextures.size() == 4 && !gallery->UploadingIMG; }));
    EXPECT_EQ(gallery->last_filebrowser_path, home.string());
    ASSERT_EQ(peer.uploads().size(), 1u);
    const auto sent = peer.uploads()[0];
    const auto jpeg = KES::ENC_lib::Base64Decode(sent.value("JPEGData_b64").value_or(""));
    ASSERT_TRUE(jpeg.ok());
    // Encoding the untouched photo at quality 25 gives the same bytes, which rules out any
    // resizing on the way.
    EXPECT_EQ(jpeg.value, platform::JpegCodec::encode(photo, 25)) << "the picture itself, at quality 25";
    // The thumbnail record, decrypted: a texture record of a 128 x 85 JPEG.
    const auto thumb = KES::ENC_lib::FromToBase64AndDecrypt(sent.value("ThumbData_b64").value_or(""));
    ASSERT_TRUE(thumb.ok()) << thumb.error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(thumb.value.c_str()));
    // The picture is wrapped twice: the decrypted record is XML, and its AssetBundle element holds
    // the JPEG in Base64.
    const auto bundle = KES::ENC_lib::Base64Decode(doc.select_node("//AssetBundle").node().text().get());
    ASSERT_TRUE(bundle.ok());
    const auto small = platform::JpegCodec::decode(bundle.value);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.value.width, 128);
    // The sides keep their proportion: 400 * 128 / 600 is 85.33, cut to 85.
    EXPECT_EQ(small.value.height, 85);
    const auto record = KES::ENC_lib::FromToBase64AndDecrypt(sent.value("FileData_b64").value_or(""));
    ASSERT_TRUE(record.ok());
    EXPECT_NE(record.value.find("Upload#Temporal"), std::string::npos);
    // One list was asked for by OpenForPage and one after the upload.
    EXPECT_EQ(peer.listsAsked(), 2);
    EXPECT_EQ(gallery->pack, 0);
    Frame();
    EXPECT_EQ(Tiles().size(), 4u);
}

TEST_F(GalleryUpload, ARefusedUploadShowsTheErrorWindowWithTheStatusAndReturnsToTheGrid) {
    peer.refuseUploads(true);
    OpenForPage(3);
    const auto png = platform::PngCodec::encode(Photo(30, 20));
    platform::LogCapture log;
    // Passes the picture as a data URL straight to the upload step, without the folder picker. The
    // step changes to uploading within the call, before any frame has run.
    gallery->Process_UploadFILE_IMG("data:image/png;base64," + KES::ENC_lib::Base64Encode(png));
    EXPECT_EQ(gallery->step, GUI_IMGCREATOR::Step::uploading);
    ASSERT_TRUE(RunUntil([&] { return gallery->step == GUI_IMGCREATOR::Step::main; }));
    // The peer records the upload although it refuses it, so its contents can still be checked:
    // the 30x20 picture is sent at its own width, not enlarged.
    ASSERT_EQ(peer.uploads().size(), 1u);
    const auto jpeg = KES::ENC_lib::Base64Decode(peer.uploads()[0].value("JPEGData_b64").value_or(""));
    ASSERT_TRUE(jpeg.ok());
    EXPECT_EQ(platform::JpegCodec::decode(jpeg.value).value.width, 30);
    EXPECT_FALSE(gallery->UploadingIMG);
    EXPECT_EQ(log.count(LogLevel::Error, "IMG NOT UPLOADED :"), 1);
    auto* window = controller->sceneObject().getComponentPtr<GUI_ERROR>();
    ASSERT_NE(window->ERROR_data, nullptr);
    EXPECT_EQ(window->ERROR_data->ErrorTITLE->fullmsg, "Error uploading image");
    EXPECT_NE(window->ERROR_data->ErrorMSG->fullmsg.find("ImgNOTUPLOADED"), std::string::npos);
    // Still the three entries from SetUp.
    EXPECT_EQ(gallery->gallerytextures.size(), 3u) << "no reload";
}

TEST_F(GalleryUpload, PicturesThatCannotBeReadAreToldAndNothingIsUploaded) {
    const fs::path fixtures = fs::path(ATLAS_SOURCE_DIR) / "tests/gui/fixtures/gallery";
    for (const char* name : {"huge_sides.png", "not_a_picture.png"})
        fs::copy_file(fixtures / name, home / name);
    // The comma expression creates the empty file before resize_file stretches it to 33,554,433
    // bytes, one more than 32 MiB. The added bytes read as zeros, so nothing that large has to be
    // written.
    fs::resize_file((std::ofstream(home / "big.png"), home / "big.png"), (std::uintmax_t{32} << 20) + 1);
    OpenForPage(3);
    for (const char* name : {"big.png", "huge_sides.png", "not_a_picture.png"}) {
        platform::LogCapture log;
        auto* flash = controller->sceneObject().getComponentPtr<GUI_FLASH>();
        // Empties the queue so that a message still waiting from the previous file is not taken
        // for this one's.
        flash->FH.Clear();
        Pick(name);
        Frame();
        EXPECT_GE(log.count(LogLevel::Error, ""), 1) << name;
        const auto told = FlashStarting("The picture could not be read");
        ASSERT_NE(told, nullptr) << name;
        EXPECT_FLOAT_EQ(told->duration, 10);
        EXPECT_EQ(told->flashtype, flashtype::error);
        // After the failure the gallery is back at the grid, which the next round needs to find
        // the upload button.
        EXPECT_EQ(gallery->step, GUI_IMGCREATOR::Step::main) << name;
    }
    // Leaves half a second of frames for an upload that should not be there to reach the peer.
    Frames(0.5);
    EXPECT_TRUE(peer.uploads().empty());
    EXPECT_EQ(Tiles().size(), 3u);
}

TEST_F(GalleryUpload, TheWebBuildOnlyWarns) {
    // Set before the gallery opens, so the panel is drawn and clicked as on the web; TearDown sets
    // the desktop again.
    platform::SystemInfo::setPlatform(platform::PlatformKind::WebPage);
    OpenForPage(3);
    ASSERT_EQ(UploadButton().size(), 1u);
    Click(UploadButton()[0]);
    // The step never moved to the file browser, so the click had no effect beyond the warning.
    EXPECT_EQ(gallery->step, GUI_IMGCREATOR::Step::main);
    const auto warned = Flashed("This feature is not enabled on this platform.");
    ASSERT_NE(warned, nullptr);
    EXPECT_FLOAT_EQ(warned->duration, 10);
    EXPECT_EQ(warned->flashtype, flashtype::warning);
}

TEST_F(GalleryUpload, AnEmptyListGivesAnEmptyGallery) {
    // A fixed reply without records stands in for the peer's own list, which would hold the three
    // uploads from SetUp.
    peer.listReply(atlas::peer::ReplyRecords::gallery({}));
    OpenForPage(0);
    EXPECT_TRUE(Tiles().empty());
    ASSERT_EQ(UploadButton().size(), 1u) << "the buttons are back";
}

} // namespace
