/*
 * Feeds image files from the fixtures folder, and paths that are not files, to the PNG and JPEG
 * codecs. It checks that bad input is refused with a reason and that a small picture still
 * decodes.
 */
#include "platform/base/LogCapture.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace platform;

std::string fixture(const char* name) {
    return (std::filesystem::path(ATLAS_SOURCE_DIR) / "tests/platform/gfx/fixtures" / name).string();
}

std::vector<uint8_t> fixtureBytes(const char* name) {
    std::ifstream in(fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageFile, AHeaderThatAsksForAHugePictureIsRefusedBeforeAnyPixel) {
    // 35 bytes of JPEG naming 65500 x 65500 pixels (17 GB); a PNG naming 1000000 x 1000000.
    for (const char* name : {"huge-dimensions.jpg", "huge-dimensions.png"}) {
        const auto bytes = fixtureBytes(name);
        // A file that cannot be opened gives no bytes, which would also fail to decode; this stops
        // a missing fixture from passing for a refusal.
        ASSERT_FALSE(bytes.empty()) << name;
        const auto image = JpegCodec::isJpeg(bytes) ? JpegCodec::decode(bytes) : PngCodec::decode(bytes);
        EXPECT_FALSE(image) << name;
        EXPECT_NE(image.error.find("too large"), std::string::npos) << name << ": " << image.error;
        LogCapture log;
        Texture texture(1, 1);
        EXPECT_FALSE(texture.loadImage(bytes)) << name;
    }
}

TEST(ImageFile, ASmallJpegStillDecodes) {
    const auto image = JpegCodec::decode(fixtureBytes("small.jpg"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image.value.width, 8);
    EXPECT_EQ(image.value.height, 6);
    // Decoded pixels have four bytes each even though JPEG stores no alpha: 8 * 6 * 4 = 192.
    EXPECT_EQ(image.value.rgba.size(), 8u * 6u * 4u);
}

TEST(ImageFile, APngPathThatIsAFolderOrADeviceIsRefusedWithTheReason) {
    for (const std::string& path : {fixture(""), std::string("/dev/zero")}) {
        // A new capture for each path keeps the count at one. The device never reaches an end, so
        // it must be refused before its contents are read.
        LogCapture log;
        EXPECT_FALSE(PngCodec::readFile(path)) << path;
        EXPECT_EQ(log.count(LogLevel::Error, "not a regular file"), 1) << path;
    }
}

} // namespace
