/*
 * Takes a picture of the screen, saves it as a PNG and tells the user where it went or why it
 * failed. SCREENSHOT starts SCREENSHOT_CORR, which asks for the capture itself on the desktop and
 * hands over to ANDROID_Screenshot on Android, where the file is also offered for sharing. Both
 * paths end in PostMSG, which looks for the file on disk before it announces it. The flag
 * creatingSS spans a run, so a second request made meanwhile ends at once.
 */
#include "render/GUI_SCREENSHOT.h"

#include "core/FlashMsg.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Screenshot.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/ShareIntent.h"
#include "platform/system/SystemInfo.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

bool Android() {
    return platform::SystemInfo::platform() == platform::PlatformKind::Android;
}

// The search resumes at the cut, so neighbouring copies go too. The part must not be empty, or
// find would match at the same place forever.
void RemoveAll(std::string& text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Why the file at `path` is not there to be shown, or empty when it is.
std::string MissingWhy(const std::string& path) {
    // With an error code, is_regular_file does not throw; a failed lookup just counts as not
    // there.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return {};
    if (auto why = platform::Screenshot::checkTarget(path)) return *why;
    return "the picture was not written";
}

} // namespace

void GUI_SCREENSHOT::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponentPtr<GUI_CONTROLLER>();
}

std::string GUI_SCREENSHOT::FileId() {
    return "Kestrova_" + std::to_string(platform::LocalClock::nowTicks());
}

// For example, "C:/Game/Assets" becomes "C:/Game", while on Android the data folder is used as it
// is.
std::string GUI_SCREENSHOT::SaveFolder() {
    std::string folder = platform::DataFolder::path();
    if (Android()) return folder;
    RemoveAll(folder, "/Assets");
    RemoveAll(folder, "\\Assets");
    return folder;
}

void GUI_SCREENSHOT::SCREENSHOT() {
    startRoutine(SCREENSHOT_CORR());
}

platform::Routine GUI_SCREENSHOT::SCREENSHOT_CORR() {
    if (creatingSS) co_return;
    creatingSS = true;
    const std::string fileId = FileId();
    std::string FullPath;
    if (Android()) {
        // Awaited, so the message comes only after the share request. ANDROID_Screenshot clears
        // creatingSS itself, which is why this branch returns without doing so.
        co_await startRoutine(ANDROID_Screenshot(fileId));
        FullPath = platform::DataFolder::path() + "/" + fileId + ".png";
        startRoutine(PostMSG(FullPath));
        co_return;
    }
    FullPath = SaveFolder() + "/" + fileId + ".png";
    platform::Screenshot::capture(FullPath);
    // Two frame ends pass before PostMSG is started to look for the file.
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    startRoutine(PostMSG(FullPath));
    creatingSS = false;
}

platform::Routine GUI_SCREENSHOT::ANDROID_Screenshot(std::string fileId) {
    co_await platform::wait::EndOfFrame{};
    // The tooltip is switched off and emptied before the capture, to keep it out of the picture,
    // and switched on again one frame end later.
    if (GUI_CONTROLLER_Script) {
        GUI_CONTROLLER_Script->GUI_TOOLTIP = false;
        GUI_CONTROLLER_Script->ToolTipMsg.clear();
    }
    platform::ShareIntent intent;
    intent.action = platform::ShareIntent::kActionSend;
    platform::Screenshot::capture(platform::DataFolder::path() + "/" + fileId + ".png");
    co_await platform::wait::EndOfFrame{};
    if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->GUI_TOOLTIP = true;
    const std::string uri = "file://" + platform::DataFolder::path() + "/" + fileId + ".png";
    co_await platform::wait::EndOfFrame{};
    // Gives the PNG time to be written before another app is asked to open it.
    co_await platform::wait::Seconds{1.0};
    intent.streamExtraKey = platform::ShareIntent::kExtraStream;
    intent.streamUri = uri;
    intent.type = "image/png";
    (void)platform::ShareIntents::start(intent);
    creatingSS = false;
}

// The path is taken by value because callers start this routine without awaiting it, and their own
// string is gone once they finish.
platform::Routine GUI_SCREENSHOT::PostMSG(std::string FullPath) {
    co_await platform::wait::EndOfFrame{};
    GUI_FLASH* flash = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_FLASH_Script : nullptr;
    if (!flash) {
        platform::Log::warning("GUI_SCREENSHOT: no flash window to show " + FullPath);
        co_return;
    }
    flash->FH.Clear();
    // Only a file that is there is announced; otherwise the user learns why it is not.
    if (const std::string why = MissingWhy(FullPath); !why.empty()) {
        platform::Log::error("GUI_SCREENSHOT: " + FullPath + " was not saved: " + why);
        flash->FH.AddMsg(std::make_shared<FlashMsg>("\n\nThe screenshot was not saved: " + why, 20.0f,
                                                    flashtype::error, flashpos::center, flashover::undefined,
                                                    0.0f, 0.0f, nullptr));
        co_return;
    }
    // GUI_CONTROLLER_Script needs no test here, since flash was reached through it. The bare
    // pointer carries no ownership; the toolbar keeps the texture.
    const platform::Texture* picture = GUI_CONTROLLER_Script->GUI_BAR_Script
                                           ? GUI_CONTROLLER_Script->GUI_BAR_Script->UIBut_SCREENSHOT.get()
                                           : nullptr;
    flash->FH.AddMsg(std::make_shared<FlashMsg>("\n\n" + FullPath, 20.0f, flashtype::undefined,
                                                flashpos::center, flashover::undefined, 0.0f, 0.0f, picture));
}
