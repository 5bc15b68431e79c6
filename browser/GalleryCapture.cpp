// Item thumbnails: a picture or the 3D view, captured, softened where single pixels stand out,
// halved down to the thumbnail width and encoded as JPEG.
#include "browser/GUI_IMGCREATOR.h"

#include "core/EncBase64.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/ControlZoom.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"
#include "render/IMG_lib.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int GUI_IMGCREATOR::CaptureSide(int m) {
    if (m > 1024) return 1024;
    if (m >= 757 && m <= 1023) return 756;
    if (m >= 513 && m <= 755) return 512;
    if (m >= 257 && m <= 511) return 256;
    return m;
}

std::vector<int> GUI_IMGCREATOR::ThumbnailSides(int width, int compositionSize) {
    const int size = std::max(1, compositionSize);
    std::vector<int> sides;
    while (width > size) {
        width = std::max(width / 2, size);
        sides.push_back(width);
    }
    return sides;
}

namespace {

// Whether a channel value stands out from its four neighbours.
inline bool StandsOut(int v, int l, int r, int u, int d, int limit) {
    const int dl = v - l, dr = v - r, du = v - u, dd = v - d;
    return dl * dl + dr * dr + du * du + dd * dd > limit;
}

// For every byte of the rows but the first and the last: whether it stands out from its
// neighbours as they were before the sweep. No byte depends on another, so this vectorises.
[[gnu::optimize("tree-vectorize")]] void MarkOutstanding(const uint8_t* b, uint8_t* flag, long from, long to,
                                                         long row, int limit) {
    for (long k = from; k < to; ++k)
        flag[k] = StandsOut(b[k], b[k - 4], b[k + 4], b[k - row], b[k + row], limit) ? 1 : 0;
}

} // namespace

void GUI_IMGCREATOR::FilterPixels(std::span<platform::Color32> px, int a, float t) {
    const auto L = static_cast<long>(px.size());
    if (a <= 0 || L < 2L * a + 1) return;
    // The threshold is for channels from 0 to 1; in bytes the squares are 255 * 255 larger,
    // and a whole sum is above it exactly when it is above its whole part.
    const double scaled = std::floor(static_cast<double>(t) * 255.0 * 255.0);
    const int limit = scaled < 0 ? -1 : static_cast<int>(std::min(scaled, 4.0 * 255 * 255));
    auto* bytes = reinterpret_cast<uint8_t*>(px.data());
    const long row = 4L * a;
    // The sweep changes a value only where it stands out; its right and lower neighbours are
    // not swept yet, so the marks made before it are exact wherever the left and upper
    // neighbours were left alone. Where one of them changed, the value is judged again.
    // Reused: a capture's picture is megabytes, and fresh pages cost more than the sweep.
    thread_local std::vector<uint8_t> changed;
    changed.assign(static_cast<std::size_t>(4 * L), 0);
    MarkOutstanding(bytes, changed.data(), row, 4 * (L - a), row, limit);
    const uint8_t* marks = changed.data();
    const auto word = [marks](long pixel) {
        uint32_t w = 0;
        std::memcpy(&w, marks + 4 * pixel, 4);
        return w & 0x00FFFFFFu; // alpha's mark is never used
    };
    for (long j = a; j <= L - a - 1; ++j) {
        if ((word(j) | word(j - 1) | word(j - a)) == 0) continue; // nothing stands out or moved
        for (int c = 0; c < 3; ++c) {
            const long k = 4 * j + c;
            uint8_t& v = bytes[k];
            const bool again =
                changed[static_cast<std::size_t>(k - 4)] || changed[static_cast<std::size_t>(k - row)];
            const int l = bytes[k - 4], r = bytes[k + 4], u = bytes[k - row], d = bytes[k + row];
            const bool change =
                again ? StandsOut(v, l, r, u, d, limit) : changed[static_cast<std::size_t>(k)] != 0;
            changed[static_cast<std::size_t>(k)] = change ? 1 : 0;
            if (change) v = static_cast<uint8_t>((l + r + u + d + 2) / 4);
        }
    }
}

std::shared_ptr<platform::Texture>
GUI_IMGCREATOR::MejorerIMG_fx(std::shared_ptr<platform::Texture> tex) const {
    if (!tex || tex->width() == 0) return tex;
    FilterPixels(tex->editablePixels(), tex->width(), MejorarIMG_threshold);
    tex->apply();
    return tex;
}

std::vector<uint8_t> GUI_IMGCREATOR::FinishCapture(int quality) {
    if (!NuevaIMG) return {};
    if (MejorarIMG) MejorerIMG_fx(NuevaIMG);
    for (const int side : ThumbnailSides(NuevaIMG->width(), composition_size))
        NuevaIMG = KES::IMG_lib::resizeTexture(*NuevaIMG, side, side, 1);
    NuevaIMG->apply();
    return NuevaIMG->encodeToJPG(quality);
}

namespace {

platform::Renderer* BackgroundPlane() {
    auto zoom = platform::Scene::current().findComponent<ControlZoom>();
    if (!zoom || !zoom->BG_transform) return nullptr;
    return zoom->BG_transform->getComponentPtr<platform::Renderer>();
}

std::shared_ptr<platform::Texture> CopyOf(const platform::Texture& picture) {
    auto copy = std::make_shared<platform::Texture>(picture.width(), picture.height());
    copy->setPixels(picture.pixels());
    return copy;
}

} // namespace

platform::Routine GUI_IMGCREATOR::Create_TexturePreview(std::shared_ptr<platform::Texture> FromTexture) {
    using Step = KES::GUI_lib::GUIStep;
    if (capturing_) {
        platform::Log::warning("A thumbnail capture is running; this one is refused");
        co_return;
    }
    capturing_ = true;
    Textura_EnString.clear();
    auto* gui = controller();
    auto* camera = platform::Camera::main();
    auto* driver = platform::Scene::current().findComponent<AccionActual>().get();
    const int W = platform::Screen::width(), H = platform::Screen::height();
    const int s = CaptureSide(std::min(W, H));
    const int gx = W / 2 - s / 2, gy = H / 2 - s / 2;
    NuevaIMG = std::make_shared<platform::Texture>(s, s);
    Step restore = gui ? gui->GetCurrentStep() : Step::dissection;
    if (restore == Step::creatingTexturePreview) restore = Step::dissection;
    if (gui) gui->SetCurrentStep(Step::creatingTexturePreview);
    if (camera && driver) camera->cullingMask = driver->OnlyModelsCullingMask;
    if (driver) driver->Forzar_Visibilidad();
    co_await platform::wait::EndOfFrame{};
    if (FromTexture) {
        auto* plane = BackgroundPlane();
        if (plane) plane->enabled = false;
        NuevaIMG = CopyOf(*FromTexture);
        co_await platform::wait::EndOfFrame{};
        NuevaIMG->apply();
        if (plane) plane->enabled = true;
    } else {
        for (int i = 0; i < 3; ++i)
            co_await platform::wait::EndOfFrame{};
        if (!platform::ReadBack::readPixels(*NuevaIMG, gx, gy, s, s, 0, 0))
            platform::Log::warning("Texture preview: nothing to read the screen from");
        co_await platform::wait::EndOfFrame{};
    }
    if (gui) gui->SetCurrentStep(restore);
    const int q = HighQuality ? 75 : composition_quality;
    const auto jpeg = FinishCapture(q);
    if (camera && driver) camera->cullingMask = driver->GamingCullingMask;
    Textura_EnString = KES::ENC_lib::Base64Encode(jpeg);
    platform::Log::message("Texture preview " + std::to_string(NuevaIMG->width()) + "x" +
                           std::to_string(NuevaIMG->height()) + "  quality:" + std::to_string(q) + "   kb" +
                           std::to_string(Textura_EnString.size() / 1024));
    co_await platform::wait::EndOfFrame{};
    capturing_ = false;
}
