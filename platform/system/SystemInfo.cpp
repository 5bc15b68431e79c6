/*
 * Keeps the selected platform, screen, shader level and language override in one state record
 * behind static accessors. reset() also reaches into the neighbouring classes, so one call brings
 * the folder's shared state back to its defaults.
 */
#include "platform/system/SystemInfo.h"

#include "platform/system/AdService.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Display.h"
#include "platform/system/PlatformServices.h"
#include "platform/system/ShareIntent.h"
#include "platform/system/UrlOpener.h"

namespace platform {
namespace {
struct State {
    PlatformKind kind = PlatformKind::LinuxDesktop;
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    int shaderLevel = 45;
    std::optional<SystemLanguage> language;
};
State state;
} // namespace

const char* platformKindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::LinuxDesktop:
        return "LinuxPlayer";
    case PlatformKind::Android:
        return "Android";
    case PlatformKind::IPhone:
        return "IPhonePlayer";
    case PlatformKind::WebPage:
        return "WebGLPlayer";
    case PlatformKind::Editor:
        return "LinuxEditor";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer. With no
    // default case above, compilers can warn when a new kind lacks its name.
    return "LinuxPlayer";
}

PlatformKind SystemInfo::platform() {
    return state.kind;
}
void SystemInfo::setPlatform(PlatformKind kind) {
    state.kind = kind;
}
int SystemInfo::screenWidth() {
    return state.width;
}
int SystemInfo::screenHeight() {
    return state.height;
}
float SystemInfo::screenDpi() {
    return state.dpi;
}
void SystemInfo::setScreen(int width, int height, float dpi) {
    state.width = width;
    state.height = height;
    state.dpi = dpi;
}
int SystemInfo::graphicsShaderLevel() {
    return state.shaderLevel;
}
void SystemInfo::setGraphicsShaderLevel(int level) {
    state.shaderLevel = level;
}
SystemLanguage SystemInfo::systemLanguage() {
    // The argument is evaluated even when an override is set, so the environment is read at each
    // call and a changed variable shows at the next one.
    return state.language.value_or(languageFromEnvironment());
}
void SystemInfo::setSystemLanguage(std::optional<SystemLanguage> language) {
    state.language = language;
}

void SystemInfo::reset() {
    state = State{};
    DeviceInfo::reset();
    Display::reset();
    Application::reset();
    // An empty launcher and the null pointers below select the built-in behaviour again. Installed
    // services are only unhooked, not destroyed; they belong to whoever installed them.
    UrlOpener::setLauncher({});
    PlatformServices::setCurrent(nullptr);
    AdService::setCurrent(nullptr);
    ShareIntents::reset();
}

} // namespace platform
