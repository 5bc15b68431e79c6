// The card picture fitted from a capture: the drawn part centred and filling the card but for its
// margin, the window's lines beside it left out, and a capture that cannot serve named.
#include "CapturedThumbnail.h"
#include "Thumbnail.h"

#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

constexpr platform::Color32 kGround{0, 0, 0, 255};
constexpr platform::Color32 kBone{230, 220, 190, 255};
constexpr platform::Color32 kFrameLine{32, 32, 32, 255};
constexpr platform::Color32 kBarBorder{41, 48, 59, 255};

void FillRect(platform::Texture& t, int x0, int y0, int x1, int y1, platform::Color32 c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            t.setPixel32(x, y, c);
}

// A window-sized capture: a side bar's border, the view's frame line, and a wide bone off centre.
void PaintCapture(platform::Texture& capture) {
    capture.fill(kGround);
    FillRect(capture, 0, 0, 3, 200, kBarBorder);
    FillRect(capture, 0, 40, 400, 41, kFrameLine);
    FillRect(capture, 250, 50, 350, 100, kBone);
}

TEST(CapturedThumbnail, CentresTheDrawnPartAndLeavesTheWindowsLinesOut) {
    platform::Texture capture(400, 200);
    PaintCapture(capture);
    const auto fitted = sample::FitCapture(capture);
    ASSERT_TRUE(fitted) << fitted.error;
    const platform::Texture& card = *fitted.value;
    ASSERT_EQ(card.width(), sample::kThumbnailSide);
    ASSERT_EQ(card.height(), sample::kThumbnailSide);
    const int side = sample::kThumbnailSide, margin = side * 8 / 100;
    const struct {
        int x, y;
        platform::Color32 expected;
    } points[] = {
        {side / 2, side / 2, kBone},          // the centre
        {margin + 3, side / 2, kBone},        // just inside the left margin
        {side - margin - 4, side / 2, kBone}, // just inside the right margin
        {margin - 3, side / 2, kGround},      // the margin
        {side / 2, side / 2 + 60, kGround},   // above the bone (it is half as tall as wide)
        {side / 2, 52, kGround},              // where the frame line was, below the bone
        {2, 2, kGround},                      // a corner
    };
    for (const auto& p : points)
        EXPECT_EQ(card.getPixel32(p.x, p.y), p.expected) << p.x << ", " << p.y;
    for (int x = 0; x < side; ++x)
        ASSERT_EQ(card.getPixel32(x, 52), kGround) << x;
}

TEST(CapturedThumbnail, RefusesCapturesThatCannotServeNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("captured-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Texture dark(64, 64);
    dark.fill(kFrameLine);
    {
        const auto png = dark.encodeToPNG();
        std::ofstream(dir / "dark.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    std::ofstream(dir / "text.png") << "not a picture";
    const struct {
        const char* file;
        const char* why;
    } cases[] = {{"missing.png", "no such capture"}, {"text.png", ""}, {"dark.png", "nothing drawn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        const auto record = sample::CapturedThumbnailRecord("ITEM#1_img", path);
        ASSERT_FALSE(record);
        EXPECT_EQ(record.error.rfind(path + ": ", 0), 0u) << record.error;
        EXPECT_NE(record.error.find(c.why), std::string::npos) << record.error;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
