/*
 * Ties a GUI context to a frame loop through three hooks: the first gathers the frame's input, the
 * second begins the pass that reads it, and the last ends the pass and draws it.
 */
#include "platform/gui/GuiLoop.h"

#include "platform/gfx/GlContext.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/scene/FrameLoop.h"
#include "platform/system/Application.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

// Events that are not input: a resized window gets its drawable size read again.
void windowEvent(const SDL_Event& e, void*) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        if (GlContext* gl = GlContext::current()) gl->refreshSize();
}

} // namespace

void GuiLoop::attach(FrameLoop& loop, GuiContext& gui, Sources sources) {
    // The hooks outlive this call: sources is copied, while gui is held by reference and must live
    // as long as they do.
    loop.onInput = [sources] {
        Input::beginFrame();
        if (sources.script && !sources.script->finished()) sources.script->playFrame();
        if (sources.sdlEvents && !SdlInput::pump(windowEvent, nullptr)) Application::requestQuit();
    };
    loop.onGuiBegin = [&gui] { gui.beginPass(Screen::width(), Screen::height()); };
    loop.onGuiEnd = [&gui] {
        gui.endPass();
        gui.render();
    };
}

// The screen height is read at each call, so the locator follows a resize.
ScriptPlayer::CaptionLocator GuiLoop::captionLocator(GuiContext& gui) {
    return [&gui](std::string_view caption) { return gui.recorder().pointerOn(caption, gui.screenHeight()); };
}

} // namespace platform
