/*
 * Bakes the fonts into one atlas and prepares what drawing and measuring need from it. The
 * constructor tries both files, then the regular one alone, then the built-in font, each in a new
 * atlas from startAtlas(); only then can buildTexture() copy the pixels and buildAdvances() the
 * widths. The font pointers and the draw data refer into `atlas_`, so it must live as long as they
 * are used. Both font lists run from the smallest size to the largest, which rasterFont() and the
 * uses of back() rely on.
 */
#include "platform/gui/FontBank.h"

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"
#include "platform/gui/FontFile.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The atlas's form of the code ranges: ImWchar pairs ending in 0.
constexpr auto kRanges = [] {
    // One element more than the code ranges and zero-filled, so the last stays 0 as the end mark.
    std::array<ImWchar, FontBank::kCodeRanges.size() + 1> ranges{};
    for (std::size_t i = 0; i < FontBank::kCodeRanges.size(); ++i)
        ranges[i] = FontBank::kCodeRanges[i];
    return ranges;
}();

// Empty when it cannot be read or is no font the atlas can bake (`why` says which).
std::vector<unsigned char> readFont(const std::string& path, std::string& why) {
    constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20;
    auto bytes = readRegularFile(path, kMaxFontBytes);
    if (!bytes) {
        why = bytes.error;
        return {};
    }
    const auto checked = checkFontFile(bytes.value, FontBank::kCodeRanges, FontBank::kSizes);
    if (!checked) {
        why = checked.error;
        return {};
    }
    // `value` is a member, so without std::move the whole file would be copied.
    return std::move(bytes.value);
}

// Whether every baked size of the font has glyphs and finite advances.
bool baked(const ImFont* font) {
    // The plain lookup would answer with the fallback glyph for a font without an 'A', hence the
    // NoFallback one.
    if (!font || font->Glyphs.Size == 0 || !font->FindGlyphNoFallback('A') ||
        !std::isfinite(font->FallbackAdvanceX))
        return false;
    for (float advance : font->IndexAdvanceX)
        if (!std::isfinite(advance)) return false;
    return true;
}

ImFontConfig configFor(float size) {
    ImFontConfig cfg;
    cfg.SizePixels = size;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    // Advances stay fractional; snapped to whole pixels they would not scale from one size to
    // another.
    cfg.PixelSnapH = false;
    // The bytes belong to `fileData_` and serve every size, so the atlas must not free them.
    cfg.FontDataOwnedByAtlas = false;
    return cfg;
}

} // namespace

FontBank& FontBank::shared() {
    // Never destroyed: textures must not outlive the GL state they were made in at exit.
    static FontBank* bank = new FontBank(kRegularPath, kBoldPath);
    return *bank;
}

FontBank::FontBank(const std::string& regularPath, const std::string& boldPath) {
    std::string why, boldWhy;
    auto regular = readFont(regularPath, why);
    auto bold = regular.empty() ? std::vector<unsigned char>() : readFont(boldPath, boldWhy);
    if (!regular.empty() && !bold.empty()) {
        fileData_ = {std::move(regular), std::move(bold)};
        realFonts_ = bake(true);
        if (!realFonts_) {
            boldWhy = "its glyphs do not bake";
            // The move above emptied `regular`; it is taken back so that the try below can use it.
            regular = std::move(fileData_.front());
        }
    }
    if (!realFonts_ && !regular.empty()) {
        fileData_ = {std::move(regular)};
        realFonts_ = bake(false);
        if (realFonts_) {
            Log::warning("GUI: font file " + boldPath + ": " + boldWhy +
                         "; the regular font stands in for bold");
        } else {
            why = "its glyphs do not bake";
        }
    }
    if (!realFonts_) {
        Log::warning("GUI: font file " + regularPath + ": " + why + "; the built-in font stands in");
        fileData_.clear();
        bakeBuiltIn();
    }
    buildTexture();
    buildAdvances();
}

// Defined here because destroying the unique_ptr members needs the complete ImGui types, which the
// header only declares.
FontBank::~FontBank() = default;

void FontBank::startAtlas() {
    atlas_ = std::make_unique<ImFontAtlas>();
    atlas_->TexDesiredWidth = 2048;
    // The old atlas owned these fonts, so the pointers died with it.
    regular_.clear();
    bold_.clear();
}

bool FontBank::bake(bool withBold) {
    startAtlas();
    addFonts(fileData_.front(), regular_);
    if (withBold) addFonts(fileData_.back(), bold_);
    if (!atlas_->Build()) return false;
    if (!withBold) bold_ = regular_;
    return std::all_of(regular_.begin(), regular_.end(), baked) &&
           std::all_of(bold_.begin(), bold_.end(), baked);
}

void FontBank::addFonts(std::vector<unsigned char>& bytes, std::vector<ImFont*>& into) {
    for (float size : kSizes) {
        ImFontConfig cfg = configFor(size);
        into.push_back(atlas_->AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), size, &cfg,
                                                    kRanges.data()));
    }
}

void FontBank::bakeBuiltIn() {
    startAtlas();
    for (float size : kSizes) {
        ImFontConfig cfg = configFor(size);
        regular_.push_back(atlas_->AddFontDefault(&cfg));
    }
    bold_ = regular_;
    if (!atlas_->Build()) Log::error("GUI: the font atlas could not be built");
}

void FontBank::buildTexture() {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
    texture_ = std::make_unique<Texture>(std::max(w, 1), std::max(h, 1));
    texture_->name = "gui_font_atlas";
    texture_->wrapMode = WrapMode::Clamp;
    if (pixels && w > 0 && h > 0) {
        std::vector<Color32> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // The atlas owns `pixels`, hence the copy, which needs Color32 to be exactly four bytes.
        std::memcpy(rgba.data(), pixels, rgba.size() * sizeof(Color32));
        texture_->setPixels(rgba);
        texture_->apply();
    }
    drawData_ = std::make_unique<ImDrawListSharedData>();
    drawData_->Font = regular_.back();
    drawData_->FontSize = regular_.back()->FontSize;
    drawData_->TexUvWhitePixel = atlas_->TexUvWhitePixel;
    drawData_->TexUvLines = atlas_->TexUvLines;
    drawData_->CurveTessellationTol = 1.25f;
    drawData_->SetCircleTessellationMaxError(0.30f);
    drawData_->ClipRectFullscreen = ImVec4(-16384.0f, -16384.0f, 16384.0f, 16384.0f);
    // AllowVtxOffset lets a draw list outgrow 16-bit indices, so the renderer must honour each
    // command's vertex offset.
    drawData_->InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                              ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
}

void FontBank::buildAdvances() {
    for (int b = 0; b < 2; ++b) {
        const ImFont* font = (b ? bold_ : regular_).back();
        emFallback_[b] = font->FallbackAdvanceX / font->FontSize;
        auto& table = emAdvances_[b];
        table.resize(static_cast<std::size_t>(std::max(font->IndexAdvanceX.Size, 0)));
        // An advance of 33 pixels at size 60 is stored as 0.55, which gives 11 at size 20.
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = font->IndexAdvanceX[static_cast<int>(i)] / font->FontSize;
    }
}

float FontBank::advance(char32_t c, bool bold) const {
    const auto& table = emAdvances_[bold ? 1 : 0];
    // Code points past the table, such as emoji above 0xFFFF, get the fallback width.
    return (c <= 0xFFFF && c < table.size()) ? table[c] : emFallback_[bold ? 1 : 0];
}

const ImFont* FontBank::rasterFont(bool bold, float pixelSize) const {
    const auto& fonts = bold ? bold_ : regular_;
    // Accepts about 5 % of enlargement before stepping up: 21 needs 19.95 and gets 20, while 22
    // needs 20.9 and gets 26. A size of 70 needs 66.5, which no font has, and gets the largest,
    // 60.
    for (const ImFont* f : fonts)
        if (f->FontSize >= pixelSize * 0.95f) return f;
    return fonts.back();
}

} // namespace platform
