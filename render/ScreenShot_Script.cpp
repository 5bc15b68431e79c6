/*
 * Runs the developer captures as coroutines that spread their work over several frames. The
 * per-frame update turns the two trigger flags into work, and EasySS reaches the same path by
 * raising TakeSS after its notice. TakeRT_SS stands apart: it hides the interface, reads a render
 * texture back, encodes the pixels, writes a file when running in the editor, and shows the
 * interface again. The texture members are shared between these paths.
 */
#include "render/ScreenShot_Script.h"

#include "annotation/LABELS_Script.h"
#include "core/EncDigest.h"
#include "core/GuiTextTable.h"
#include "core/MEM_lib.h"
#include "core/NumberText.h"
#include "core/TextFields.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Blit.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/DeveloperForm.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/SystemInfo.h"
#include "render/CaptureFiles.h"

using platform::DeveloperForm;

void ScreenShot_Script::onCreate() {
    // Any of the three references may stay empty when its scene object is absent, so the routines
    // test them before use.
    if (auto* camera = platform::Camera::main())
        MouseOrbit_Script = camera->sceneObject().getComponent<MouseOrbit>();
    auto& scene = platform::Scene::current();
    if (auto* gui = scene.find("GUI")) GUI_CONTROLLER_Script = gui->getComponent<GUI_CONTROLLER>();
    if (auto* arrays = scene.find("ARRAYS")) LABELS_Script = arrays->getComponent<::LABELS_Script>();
    DeveloperForm::declareBool(*this, "TakeSS", TakeSS);
    DeveloperForm::declareBool(*this, "TakeROT", TakeROT);
    DeveloperForm::declareInt(*this, "ROTcount", ROTcount);
    DeveloperForm::declareInt(*this, "W", W);
    DeveloperForm::declareInt(*this, "H", H);
    DeveloperForm::declareEntry(*this, "EasySS", [this] { EasySS(); });
}

void ScreenShot_Script::update() {
    if (TakeSS) {
        // Cleared at once, so one trigger gives one release and not one in every frame.
        TakeSS = false;
        result.reset();
        myTexture2D.reset();
        myTexture2DB.reset();
        myTexture2DC.reset();
        // Called after the resets, when textures held only by these members have already lost
        // their last reference.
        KES::MEM_lib::FreeGC_and_Assets();
    }
    if (TakeROT) {
        TakeROT = false;
        startRoutine(SaveROT());
        KES::MEM_lib::FreeGC_and_Assets();
    }
}

void ScreenShot_Script::EasySS() {
    startRoutine(EasySS_COR());
}

platform::Routine ScreenShot_Script::EasySS_COR() {
    // The "****" in the text marks where the data folder path goes.
    const std::string text =
        KES::TextFields::ReplaceAll(KES::TRANS_lib::GuiText(430), "****", platform::DataFolder::path());
    if (GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->GUI_FLASH_Script)
        GUI_CONTROLLER_Script->GUI_FLASH_Script->RefreshFlashMsg(text, 3.0f);
    co_await platform::wait::Seconds{3.0};
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    // Only raises the flag; the freeing itself happens in the next update, after the notice has
    // had its three seconds.
    TakeSS = true;
    co_await platform::wait::NextFrame{};
}

platform::Routine ScreenShot_Script::SaveROT() {
    // Stays at 1 after the turntable ends; nothing here puts the earlier value back.
    RT_sizeMultiplier = 1;
    for (int k = 0; k < ROTcount; ++k) {
        co_await platform::wait::EndOfFrame{};
        if (auto* orbit = MouseOrbit_Script.get()) {
            // The step is a whole number of degrees: 36 steps turn the camera by 10 each. A
            // ROTcount of 0 never enters the loop, so it cannot divide by zero.
            orbit->RealXY.x += static_cast<float>(360 / ROTcount);
            orbit->RefreshCamLocation();
        }
        // Holds each view for six more frames before the next turn.
        for (int i = 0; i < 6; ++i)
            co_await platform::wait::EndOfFrame{};
    }
}

platform::Routine ScreenShot_Script::TakeRT_SS(std::shared_ptr<platform::RenderTexture> RT, std::string name,
                                               bool ToJPEG) {
    auto* gui = GUI_CONTROLLER_Script.get();
    // Hidden until the last lines of the routine, so a new early exit would have to restore the
    // interface too.
    if (gui) gui->RenderGUI = gui->GUI_LABELS = false;
    if (auto* labels = LABELS_Script.get()) labels->Hide_GUITextLabels();
    myTexture2D = std::make_shared<platform::Texture>(W, H);
    // The read-back takes its pixels from the active target, so RT has to be active first.
    platform::RenderTexture::setActive(RT.get());
    (void)platform::ReadBack::readPixels(*myTexture2D, 0, 0, W, H, 0, 0);
    myTexture2D->apply();
    // A copy owned by this component lets the second read-back, a frame later, work without RT.
    myRT = std::make_shared<platform::RenderTexture>(W, H);
    (void)platform::Blit::copy(RT.get(), myRT.get());
    co_await platform::wait::EndOfFrame{};
    KES::MEM_lib::FreeGC_and_Assets();
    myTexture2DB = std::make_shared<platform::Texture>(W, H);
    platform::RenderTexture::setActive(myRT.get());
    (void)platform::ReadBack::readPixels(*myTexture2DB, 0, 0, W, H, 0, 0);
    myTexture2DB->apply();
    // Deactivated before myRT is replaced, because the next line can destroy the texture that was
    // active.
    platform::RenderTexture::setActive(nullptr);
    // The 1x1 textures let the full-size ones go while the members stay non-null.
    myRT = std::make_shared<platform::RenderTexture>(1, 1);
    myTexture2D = std::make_shared<platform::Texture>(1, 1);
    KES::MEM_lib::FreeGC_and_Assets();
    const std::string size =
        std::to_string(myTexture2DB->width()) + "x" + std::to_string(myTexture2DB->height());
    std::vector<uint8_t> bytes;
    std::string extension;
    if (ToJPEG) {
        platform::Log::message("Encoding to JPG  " + myTexture2DB->name + "   " + size);
        bytes = myTexture2DB->encodeToJPG(100);
        extension = ".jpg";
        co_await platform::wait::NextFrame{};
    } else {
        platform::Log::message("Encoding to PNG  " + myTexture2DB->name + "   " + size);
        co_await platform::wait::EndOfFrame{};
        bytes = myTexture2DB->encodeToPNG();
        extension = ".png";
    }
    // On other platforms the image is encoded but not written; an empty encoding is not written
    // either.
    if (platform::SystemInfo::platform() == platform::PlatformKind::Editor && !bytes.empty()) {
        // Five digest characters of a random number make it unlikely that two captures of the same
        // name overwrite each other.
        const std::string tag =
            KES::ENC_lib::Md5Sum(KES::NumberText::General(platform::Random::value())).substr(0, 5);
        // With a data folder of "/p/Assets", the name "scan" and the tag "ab12c", the JPEG goes to
        // "/p/screenshots/scan_ab12c.jpg".
        const std::string path = KES::TextFields::ReplaceAll(
            platform::DataFolder::path() + "/" + name + "_" + tag + extension, "Assets/", "screenshots/");
        (void)KES::CAPTURE_lib::WriteCapture(path, bytes);
    }
    myTexture2DB = std::make_shared<platform::Texture>(1, 1);
    // Both flags end up true, whatever they were before the capture.
    if (gui) gui->RenderGUI = gui->GUI_LABELS = true;
    if (auto* labels = LABELS_Script.get()) labels->Comprobar_visibilidad_del_labels();
}
