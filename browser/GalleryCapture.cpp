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

void GUI_IMGCREATOR::FilterPixels(std::vector<platform::Color>& px, int a, float t) {
    const auto L = static_cast<long>(px.size());
    if (a <= 0) return;
    for (long j = a; j <= L - a - 1; ++j)
        for (int c = 0; c < 3; ++c) {
            const float v = px[j][c];
            const float n[4] = {px[j - 1][c], px[j + 1][c], px[j - a][c], px[j + a][c]};
            float d = 0;
            for (float x : n)
                d += (v - x) * (v - x);
            if (d > t) px[j][c] = 0.25f * (n[0] + n[1] + n[2] + n[3]);
        }
}

std::shared_ptr<platform::Texture>
GUI_IMGCREATOR::MejorerIMG_fx(std::shared_ptr<platform::Texture> tex) const {
    if (!tex || tex->width() == 0) return tex;
    std::vector<platform::Color> px;
    px.reserve(tex->pixels().size());
    for (const auto& p : tex->pixels())
        px.push_back(platform::toColor(p));
    FilterPixels(px, tex->width(), MejorarIMG_threshold);
    std::vector<platform::Color32> out;
    out.reserve(px.size());
    for (const auto& p : px)
        out.push_back(platform::toColor32(p));
    tex->setPixels(out);
    tex->apply();
    return tex;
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
    if (MejorarIMG) MejorerIMG_fx(NuevaIMG);
    for (const int side : ThumbnailSides(NuevaIMG->width(), composition_size))
        NuevaIMG = KES::IMG_lib::resizeTexture(*NuevaIMG, side, side, 1);
    NuevaIMG->apply();
    const auto jpeg = NuevaIMG->encodeToJPG(q);
    if (camera && driver) camera->cullingMask = driver->GamingCullingMask;
    Textura_EnString = KES::ENC_lib::Base64Encode(jpeg);
    platform::Log::message("Texture preview " + std::to_string(NuevaIMG->width()) + "x" +
                           std::to_string(NuevaIMG->height()) + "  quality:" + std::to_string(q) + "   kb" +
                           std::to_string(Textura_EnString.size() / 1024));
    co_await platform::wait::EndOfFrame{};
    capturing_ = false;
}
