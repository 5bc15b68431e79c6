/*
 * Takes an enlarged picture of the camera's view in several screen-sized shots and joins them.
 * update() polls the trigger flags; GENERATE starts GenerarScreenShot, which awaits one
 * TakeScreenShot per tile, then a Fusionate method, the encoding and the write. UsedProjection is
 * shared along the way: the capture scales it, each tile writes its shift into it, and onGui puts
 * it back on the camera after drawing the labels. tile_ is set only while a tile is being drawn,
 * and that is what lets onGui draw. The order of TileOffsets and the positions in the Fusionate
 * methods must agree, or the tiles land in the wrong places.
 */
#include "render/CameraProjecter_Script.h"

#include "annotation/LABELS_Script.h"
#include "core/EncDigest.h"
#include "core/TextFields.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/DeveloperForm.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "render/CaptureFiles.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>

namespace {

// Null when the object carries no camera, so callers test the result before they use it.
platform::Camera* OwnCamera(platform::Component& c) {
    return c.sceneObject().getComponentPtr<platform::Camera>();
}

// The local time as month/day/year hours:minutes:seconds.
std::string InvariantNow() {
    const auto t = platform::LocalClock::now();
    char text[32];
    // With a four-digit year the text is 19 characters and a terminator, well within the 32.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return text;
}

} // namespace

// An offset is added to the enlarged normalised coordinate, so a positive x brings a left part of
// the view into the frame and a positive y a lower part. At S = 2 the offset (1, 1) shows the
// lower left quarter: x from -1 to 0 becomes 2x + 1, which runs from -1 to 1.
std::vector<glm::vec2> CameraProjecter_Script::TileOffsets(int S) {
    if (S == 2) return {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    std::vector<glm::vec2> tiles;
    if (S < 1) return tiles;
    // Columns from the left offset (S - 1) down, rows from the top offset down.
    for (int i = 0; i < S; ++i)
        for (int j = 0; j < S; ++j) {
            // For S = 3, x takes -2, 0, 2 and y takes 2, 0, -2. Neighbours differ by 2, the full
            // width of the normalised screen, so the tiles meet without gap or overlap.
            const float x = static_cast<float>(-(S - 1) + 2 * i);
            const float y = static_cast<float>((S - 1) - 2 * j);
            tiles.push_back({x, y});
        }
    return tiles;
}

glm::mat4 CameraProjecter_Script::TileMatrix(int S, glm::vec2 offset, float W, float H) {
    // The tile's projection maps normalised x to S x + offset.x (y likewise, upwards): in
    // screen pixels an enlargement by S about the top left corner, then a shift.
    const float s = static_cast<float>(S);
    // GUI y runs down while projection y runs up, hence the opposite sign of offset.y. With S = 2,
    // offset (1, 1) and a 100 x 100 screen the shift is (0, -100): y = 50 goes to 0 and y = 100
    // stays at 100, so the lower half fills the tile.
    const glm::vec3 shift{W / 2 * (offset.x + 1 - s), H / 2 * (1 - s - offset.y), 0.0f};
    return glm::scale(glm::translate(glm::mat4(1.0f), shift), glm::vec3(s, s, 1.0f));
}

void CameraProjecter_Script::onCreate() {
    if (auto* gui = platform::Scene::current().find("GUI"))
        GUI_CONTROLLER_Script = gui->getComponentPtr<GUI_CONTROLLER>();
    if (auto* arrays = platform::Scene::current().find("ARRAYS"))
        LABELS_Script_ = arrays->getComponent<LABELS_Script>();
    // Both matrices start as the camera's own, so a SET or RESET before any GET does not apply the
    // identity.
    if (auto* camera = OwnCamera(*this)) originalProjection = UsedProjection = camera->projectionMatrix();
    using platform::DeveloperForm;
    DeveloperForm::declareBool(*this, "GET", GET);
    DeveloperForm::declareBool(*this, "SET", SET);
    DeveloperForm::declareBool(*this, "RESET", RESET);
    DeveloperForm::declareBool(*this, "GENERATE", GENERATE);
    DeveloperForm::declareFloat(*this, "JPG_Quality", JPG_Quality);
    DeveloperForm::declareMember(*this, "Scala", {"undefined", "x1", "x2", "x3", "x4"},
                                 [this](int i) { Scala = static_cast<ProjectionSize>(i); });
    DeveloperForm::declareEntry(*this, "ResetProjection", [this] { ResetProjection(); });
}

// Each trigger works once and is then cleared. GET comes before SET, so with both raised in one
// frame the camera gets back the matrix just read from it.
void CameraProjecter_Script::update() {
    auto* camera = OwnCamera(*this);
    if (GET) {
        GETfx();
        GET = false;
    }
    if (SET) {
        SETfx();
        SET = false;
    }
    if (RESET) {
        UsedProjection = originalProjection;
        if (camera) {
            camera->setProjectionMatrix(UsedProjection);
            camera->resetProjectionMatrix();
        }
        RESET = false;
    }
    if (GENERATE) {
        // Cleared before the test, so a refused request is dropped and does not start by itself
        // once the running capture ends.
        GENERATE = false;
        if (generating)
            platform::Log::warning("CameraProjecter_Script: a capture is running; GENERATE refused");
        else
            startRoutine(GenerarScreenShot());
    }
}

void CameraProjecter_Script::onGui() {
    auto* camera = OwnCamera(*this);
    auto* labels = LABELS_Script_.get();
    if (!tile_ || !camera || !labels) return;
    using platform::Gui;
    if (GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->Skin) Gui::setSkin(*GUI_CONTROLLER_Script->Skin);
    const glm::mat4 before = Gui::matrix();
    // Placed by the screen's own projection, the labels keep their places across the tiles. The
    // tile is the camera's viewport: its top left corner stays where it is.
    camera->setProjectionMatrix(screenProjection_);
    const glm::ivec4 r = camera->pixelRect();
    // The viewport is measured from the bottom of the screen and the GUI from the top: on a screen
    // 600 high, a viewport at y = 100 with height 400 has its top at 600 - 100 - 400 = 100.
    const glm::vec3 corner{static_cast<float>(r.x),
                           static_cast<float>(platform::Screen::height() - r.y - r.w), 0.0f};
    const glm::mat4 tile =
        TileMatrix(static_cast<int>(Scala), *tile_, static_cast<float>(r.z), static_cast<float>(r.w));
    // Read from right to left: the GUI's own matrix, the viewport corner moved to the origin, the
    // enlargement and shift of the tile, and the corner moved back.
    Gui::setMatrix(glm::translate(glm::mat4(1.0f), corner) * tile * glm::translate(glm::mat4(1.0f), -corner) *
                   before);
    labels->MakeGUI_Etiquetas();
    Gui::setMatrix(before);
    // The scene must go on being drawn with the tile's projection, so it returns as soon as the
    // labels are placed.
    camera->setProjectionMatrix(UsedProjection);
}

void CameraProjecter_Script::GETfx() {
    if (auto* camera = OwnCamera(*this)) UsedProjection = camera->projectionMatrix();
}

void CameraProjecter_Script::SETfx() {
    p = UsedProjection;
    if (auto* camera = OwnCamera(*this)) camera->setProjectionMatrix(p);
}

// Changes the stored matrix only; the camera takes it up at the next SET.
void CameraProjecter_Script::ResetProjection() {
    UsedProjection[3][0] = 0; // P[0][3] and P[1][3]: glm is column-major
    UsedProjection[3][1] = 0;
}

// Runs over many frames and changes the camera's layers, its projection and the GUI, all given
// back at the end. A scale of 0 takes no tile and writes no file.
platform::Routine CameraProjecter_Script::GenerarScreenShot() {
    auto* camera = OwnCamera(*this);
    if (!camera) co_return;
    generating = true;
    const int S = static_cast<int>(Scala);
    const int Ws = camera->pixelWidth(), Hs = camera->pixelHeight();
    const uint32_t layers = camera->cullingMask;
    if (GUI_CONTROLLER_Script) {
        camera->cullingMask = GUI_CONTROLLER_Script->CullingMask_ESTRUCTURES_LABELS;
        GUI_CONTROLLER_Script->enabled = false;
    }
    UsedProjection = camera->projectionMatrix();
    // Kept apart from UsedProjection, which the tiles alter: the local copy restores the camera at
    // the end, the member places the labels.
    const glm::mat4 start = UsedProjection;
    screenProjection_ = start;
    UsedProjection[0][0] *= static_cast<float>(S);
    // The vertical scale follows from the horizontal one and the aspect ratio, so a pixel covers
    // the same length both ways. For 1600 x 800 and a horizontal scale of 0.5 at S = 3: 1.5
    // across, 1.5 * 1600 / 800 = 3 up.
    UsedProjection[1][1] = UsedProjection[0][0] * static_cast<float>(Ws) / static_cast<float>(Hs);
    co_await platform::wait::EndOfFrame{};
    camera->setProjectionMatrix(UsedProjection);
    if (S >= 1) {
        // Holds all tiles side by side: 800 x 600 at S = 3 makes 2400 x 1800.
        result = std::make_shared<platform::Texture>(Ws * S, Hs * S, true);
        TXArr.assign(static_cast<std::size_t>(S * S), nullptr);
        const auto tiles = TileOffsets(S);
        // The tiles share one camera, one projection and tile_, so each must finish before the
        // next starts.
        for (int k = 0; k < static_cast<int>(tiles.size()); ++k)
            co_await startRoutine(TakeScreenShot(tiles[k].x, tiles[k].y, k));
        if (S == 1) {
            if (TXArr[0]) ColocarPixel(0, 0, *TXArr[0]);
            result->apply();
        } else if (S == 2) {
            Fusionate_Scale2(Ws, Hs);
        } else if (S == 3) {
            Fusionate_Scale3(Ws, Hs);
        } else {
            Fusionate_Scale4(Ws, Hs);
        }
        platform::Log::message("FUSIONADOS");
        // Awaited so that BaseEncoder holds this picture's bytes before they are written.
        co_await startRoutine(EncondeJPG(result));
        (void)Guardar_Normal("/screenshots/", KES::ENC_lib::Md5Sum(InvariantNow()), ".jpg", BaseEncoder);
    }
    camera->setProjectionMatrix(start);
    co_await platform::wait::EndOfFrame{};
    // Restored whatever happened to the file.
    camera->resetProjectionMatrix();
    camera->cullingMask = layers;
    if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->enabled = true;
    // Drops the tiles; the joined picture and its encoded bytes stay in their members.
    TXArr.clear();
    generating = false;
}

// TXArr must already have a place for tx_conter. The scaling in UsedProjection is kept and only
// the shift in its last column is replaced.
platform::Routine CameraProjecter_Script::TakeScreenShot(float x, float y, int tx_conter) {
    platform::Log::message(std::to_string(static_cast<int>(x)) + "  " + std::to_string(static_cast<int>(y)));
    UsedProjection[3][0] = x;
    UsedProjection[3][1] = y;
    if (auto* camera = OwnCamera(*this)) camera->setProjectionMatrix(UsedProjection);
    // From here on onGui draws the labels, and it goes on until the frame that is read back has
    // ended.
    tile_ = glm::vec2(x, y);
    // The camera's own components pick its layers again on every update; the capture's layers are
    // set again after them, so that the frames read back draw those alone.
    for (int i = 0; i < 4; ++i) {
        co_await platform::wait::NextFrame{};
        HoldCaptureLayers();
    }
    co_await platform::wait::EndOfFrame{};
    tile_.reset();
    auto* camera = OwnCamera(*this);
    const int Ws = camera ? camera->pixelWidth() : 0, Hs = camera ? camera->pixelHeight() : 0;
    auto tile = std::make_shared<platform::Texture>(Ws, Hs, true);
    (void)platform::ReadBack::readPixels(*tile, 0, 0, Ws, Hs, 0, 0);
    tile->apply();
    TXArr[static_cast<std::size_t>(tx_conter)] = tile;
    co_await platform::wait::EndOfFrame{};
}

void CameraProjecter_Script::HoldCaptureLayers() {
    auto* camera = OwnCamera(*this);
    if (camera && GUI_CONTROLLER_Script)
        camera->cullingMask = GUI_CONTROLLER_Script->CullingMask_ESTRUCTURES_LABELS;
}

// Writes pixels without applying them, so the caller applies once after the last tile. The offset
// plus the tile's size must fit inside result.
void CameraProjecter_Script::ColocarPixel(int desfaseX, int desfaseY, const platform::Texture& texture) {
    for (int i = 0; i < texture.width(); ++i)
        for (int j = 0; j < texture.height(); ++j)
            result->setPixel32(i + desfaseX, j + desfaseY, texture.getPixel32(i, j));
}

void CameraProjecter_Script::Fusionate_Scale2(int W, int H) {
    // In the order of TileOffsets(2): the left column from the bottom up, then the right one. Tile
    // 1, offset (1, -1), is the upper left quarter and goes to (0, H).
    const glm::ivec2 at[] = {{0, 0}, {0, H}, {W, 0}, {W, H}};
    for (int k = 0; k < 4; ++k)
        if (TXArr[k]) ColocarPixel(at[k].x, at[k].y, *TXArr[k]);
    result->apply();
}

void CameraProjecter_Script::Fusionate_Scale3(int W, int H) {
    // TileOffsets(3) starts with the right column, so tile 0, offset (-2, 2), goes to the lower
    // right at (2W, 0) and the columns then run leftwards.
    const glm::ivec2 at[] = {{2 * W, 0}, {2 * W, H}, {2 * W, 2 * H}, {W, 0},    {W, H},
                             {W, 2 * H}, {0, 0},     {0, H},         {0, 2 * H}};
    for (int k = 0; k < 9; ++k)
        if (TXArr[k]) ColocarPixel(at[k].x, at[k].y, *TXArr[k]);
    result->apply();
}

void CameraProjecter_Script::Fusionate_Scale4(int W, int H) {
    // Same order as for three, computed: k = 6 is the second column taken, third row, and goes to
    // (2W, 2H).
    for (int k = 0; k < 16; ++k)
        if (TXArr[k]) ColocarPixel((3 - k / 4) * W, (k % 4) * H, *TXArr[k]);
    result->apply();
}

// Without a texture the bytes become empty, so those of an earlier capture are not written again.
// The quality loses its fraction.
platform::Routine CameraProjecter_Script::EncondeJPG(std::shared_ptr<platform::Texture> tex) {
    // The encoder finishes within the frame; the routine still hands over a frame later.
    BaseEncoder = tex ? tex->encodeToJPG(static_cast<int>(JPG_Quality)) : std::vector<std::uint8_t>{};
    co_await platform::wait::NextFrame{};
}

bool CameraProjecter_Script::Guardar_Normal(const std::string& carpeta, const std::string& Nombre_del_archivo,
                                            const std::string& extension,
                                            const std::vector<std::uint8_t>& FILE_BYTES) {
    const std::string path = KES::TextFields::ReplaceAll(
        platform::DataFolder::path() + carpeta + Nombre_del_archivo + extension, "Assets/", "");
    return KES::CAPTURE_lib::WriteCapture(path, FILE_BYTES).ok();
}
