#pragma once
// The GUI's fonts: DejaVu Sans, regular and bold, baked by Dear ImGui's font atlas at a few
// pixel sizes. Text is measured with one set of advances (linear in the size, so every baked
// size agrees), and drawn with the baked size nearest to the pixels it covers. A font file is
// checked before the atlas reads it; without a regular font that reads and bakes it falls back
// to ImGui's built-in font, and without such a bold one to the regular font, each with one
// warning.
#include "platform/gfx/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;
struct ImDrawListSharedData;

namespace platform {

class FontBank {
  public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Latin with its extensions, general punctuation, the euro sign, arrows and the replacement
    // character (inclusive pairs): what Spanish and English texts need, and a little more.
    static constexpr std::array<std::uint16_t, 10> kCodeRanges = {0x0020, 0x024F, 0x2000, 0x206F, 0x20AC,
                                                                  0x20AC, 0x2190, 0x2193, 0xFFFD, 0xFFFD};
    // The pixel sizes baked.
    static constexpr std::array<float, 8> kSizes = {11.0f, 13.0f, 16.0f, 20.0f, 26.0f, 34.0f, 44.0f, 60.0f};

    // The bank every GUI shares, built on first use from the DejaVu files. It lives until the
    // process ends.
    static FontBank& shared();

    FontBank(const std::string& regularPath, const std::string& boldPath);
    FontBank(const FontBank&) = delete;
    FontBank& operator=(const FontBank&) = delete;
    ~FontBank();

    // False when the files could not be read and the built-in font stands in.
    bool realFonts() const { return realFonts_; }
    // Advance of a code point for a font size of 1 (multiply by the size).
    float advance(char32_t c, bool bold) const;
    // The baked font to draw `pixelSize` with; never nullptr.
    const ImFont* rasterFont(bool bold, float pixelSize) const;
    // The atlas as a texture (row 0 is the atlas's top row, matching ImGui's uv).
    const Texture& texture() const { return *texture_; }
    ImDrawListSharedData& drawListData() const { return *drawData_; }

  private:
    void startAtlas();
    // Bakes the regular file (and the bold one) into a new atlas; whether every size baked.
    bool bake(bool withBold);
    void addFonts(std::vector<unsigned char>& bytes, std::vector<ImFont*>& into);
    void bakeBuiltIn();
    void buildTexture();
    void buildAdvances();

    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<std::vector<unsigned char>> fileData_;
    std::vector<ImFont*> regular_, bold_;
    std::unique_ptr<Texture> texture_;
    std::unique_ptr<ImDrawListSharedData> drawData_;
    // Per code point of the largest baked size, its advance for a size of 1: measuring is a load.
    std::vector<float> emAdvances_[2];
    float emFallback_[2] = {0.0f, 0.0f};
    bool realFonts_ = false;
};

} // namespace platform
