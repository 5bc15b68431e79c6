// The gallery's picture arithmetic: the capture square, the halvings down to the thumbnail
// width, the filter, and the sizes a picked picture and its thumbnail are uploaded at.
#include "browser/GUI_IMGCREATOR.h"

#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace {

TEST(GalleryImageSizes, TheCaptureSquareFollowsTheShorterSide) {
    const int cases[][2] = {{1920, 1024}, {1025, 1024}, {1024, 1024}, {1023, 756}, {757, 756},
                            {756, 756},   {755, 512},   {513, 512},   {512, 512},  {511, 256},
                            {257, 256},   {256, 256},   {240, 240},   {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GUI_IMGCREATOR::CaptureSide(c[0]), c[1]) << c[0];
}

TEST(GalleryImageSizes, ThumbnailsHalveDownToTheCompositionSize) {
    struct Case {
        int width, size;
        std::vector<int> sides;
    };
    const Case cases[] = {
        {1024, 256, {512, 256}}, // a 1080 x 1920 screen's capture
        {512, 256, {256}},       // a 600 x 800 screen's
        {240, 256, {}},          // a 240 x 320 screen keeps its capture
        {300, 256, {256}},       // max(150, 256): one resampling, to a square
        {200, 256, {}},          // 200 x 300 keeps its size
        {5, 0, {2, 1}},          // a size below 1 counts as 1
        {3, -4, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI_IMGCREATOR::ThumbnailSides(c.width, c.size), c.sides) << c.width << " at " << c.size;
}

using platform::Color32;

// A 3 x 3 picture of one grey (0.3 of full) with the centre's red channel `offset` brighter.
std::vector<Color32> Centred(int offset) {
    std::vector<Color32> px(9, Color32{77, 77, 77, 128});
    px[4].r = static_cast<uint8_t>(77 + offset);
    return px;
}

TEST(GalleryImageSizes, TheFilterSoftensOnlyChannelsFarFromTheirFourNeighbours) {
    struct Case {
        int offset;  // in bytes: 102 is 0.4 of full, 77 is 0.3
        uint8_t red; // the centre's red afterwards
    };
    // 4 x 0.4^2 = 0.64 is above 0.5: the neighbours' value; 4 x 0.3^2 = 0.36 is not.
    for (const Case c : {Case{0, 77}, Case{102, 77}, Case{77, 154}}) {
        auto px = Centred(c.offset);
        GUI_IMGCREATOR::FilterPixels(px, 3, 0.5f);
        EXPECT_EQ(px[4].r, c.red) << c.offset;
        EXPECT_EQ(px[4].g, 77);
        EXPECT_EQ(px[4].a, 128) << "alpha unchanged";
    }
}

TEST(GalleryImageSizes, TheFilterSeesItsLeftAndUpperNeighboursFiltered) {
    // Row 1 (indices 4..7) of a 4-wide array with two bright pixels side by side. Index 4, a
    // row's start, has index 3 (the end of row 0) as its left neighbour and takes 255 / 4 from
    // index 5. Index 5 then sees index 4 already at 64: (64 + 255) / 4, not 255 / 4. Index 6
    // sees index 5 lowered in turn.
    std::vector<Color32> px(12, Color32{0, 0, 0, 255});
    px[5].r = px[6].r = 255;
    GUI_IMGCREATOR::FilterPixels(px, 4, 0.5f);
    EXPECT_EQ(px[4].r, 64);
    EXPECT_EQ(px[5].r, 80);
    EXPECT_EQ(px[6].r, 20);
    EXPECT_EQ(px[1].r, 0) << "the first row is not visited";
}

TEST(GalleryImageSizes, AUniformPictureIsUnchangedByTheFilterOfATexture) {
    auto tex = std::make_shared<platform::Texture>(8, 8);
    tex->fill({90, 120, 30, 200});
    GUI_IMGCREATOR gallery;
    EXPECT_EQ(gallery.MejorerIMG_fx(tex), tex);
    for (const auto& p : tex->pixels())
        EXPECT_EQ(p, (platform::Color32{90, 120, 30, 200}));
}

TEST(GalleryImageSizes, PickedPicturesAreUploadedNearA1024SideAndTheirThumbnails128Wide) {
    struct Case {
        int w, h;
        glm::ivec2 upload, thumb;
    };
    const Case cases[] = {
        {4000, 3000, {1365, 1024}, {128, 96}}, {3000, 4000, {1024, 1365}, {128, 170}},
        {600, 400, {600, 400}, {128, 85}},     {5000, 1000, {2048, 409}, {128, 25}},
        {5000, 1, {2048, 1}, {128, 1}},        {1000, 1, {1000, 1}, {128, 1}}, // no side below 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUI_IMGCREATOR::IntakeSize(c.w, c.h), c.upload) << c.w << " x " << c.h;
        EXPECT_EQ(GUI_IMGCREATOR::UploadThumbnailSize(c.w, c.h), c.thumb) << c.w << " x " << c.h;
    }
}

TEST(GalleryImageSizes, AListReplyGivesItsIdsInOrderAndNoDocumentFails) {
    const auto ids = GUI_IMGCREATOR::ReadGalleryList(
        "<KEDATA><Tipo>MYIMGGALLERY</Tipo><COMPONENTES_PREDEFINIDOS><img>b</img><img>a</img>"
        "</COMPONENTES_PREDEFINIDOS></KEDATA>");
    ASSERT_TRUE(ids.ok());
    EXPECT_EQ(ids.value, (std::vector<std::string>{"b", "a"}));
    const auto none = GUI_IMGCREATOR::ReadGalleryList("<KEDATA><Tipo>MYIMGGALLERY</Tipo></KEDATA>");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value.empty());
    for (const char* bad : {"", "busy", "<KEDATA><COMPONENTES_PREDEFINIDOS>"}) {
        const auto refused = GUI_IMGCREATOR::ReadGalleryList(bad);
        EXPECT_FALSE(refused.ok()) << bad;
        EXPECT_EQ(refused.error, "The gallery list is no document");
    }
}

} // namespace
