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

// A 3 x 3 picture of one grey with the centre's red channel `offset` brighter.
std::vector<glm::vec4> Centred(float offset) {
    std::vector<glm::vec4> px(9, glm::vec4(0.3f, 0.3f, 0.3f, 0.5f));
    px[4].r += offset;
    return px;
}

TEST(GalleryImageSizes, TheFilterSoftensOnlyChannelsFarFromTheirFourNeighbours) {
    struct Case {
        float offset;
        float red; // the centre's red afterwards
    };
    for (const Case c : {Case{0.0f, 0.3f}, Case{0.4f, 0.3f}, Case{0.3f, 0.6f}}) {
        auto px = Centred(c.offset);
        GUI_IMGCREATOR::FilterPixels(px, 3, 0.5f);
        EXPECT_NEAR(px[4].r, c.red, 1e-6) << c.offset;
        EXPECT_NEAR(px[4].g, 0.3f, 1e-6);
        EXPECT_FLOAT_EQ(px[4].a, 0.5f) << "alpha unchanged";
    }
}

TEST(GalleryImageSizes, TheFilterSeesItsLeftAndUpperNeighboursFiltered) {
    // Row 1 (indices 4..7) of a 4-wide array with two bright pixels side by side. Index 4, a
    // row's start, has index 3 (the end of row 0) as its left neighbour and takes 0.25 from
    // index 5. Index 5 then sees index 4 already at 0.25: 0.25 * (0.25 + 1), not 0.25 * 1.
    // Index 6 sees index 5 lowered in turn.
    std::vector<glm::vec4> px(12, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    px[5].r = px[6].r = 1.0f;
    GUI_IMGCREATOR::FilterPixels(px, 4, 0.5f);
    EXPECT_FLOAT_EQ(px[4].r, 0.25f);
    EXPECT_FLOAT_EQ(px[5].r, 0.3125f);
    EXPECT_FLOAT_EQ(px[6].r, 0.078125f);
    EXPECT_FLOAT_EQ(px[1].r, 0.0f) << "the first row is not visited";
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
