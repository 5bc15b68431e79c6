/*
 * Keeps the last text set in the process and prefers the system clipboard while SDL video is
 * initialised.
 */
#include "platform/input/Clipboard.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

std::string& local() {
    static std::string text;
    return text;
}

bool systemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

std::string Clipboard::text() {
    if (systemClipboard()) {
        if (char* t = SDL_GetClipboardText()) {
            std::string out = t;
            SDL_free(t);
            // An empty or failed system read falls through to the in-process copy, so text set
            // earlier can still be pasted.
            if (!out.empty()) return out;
        }
    }
    return local();
}

void Clipboard::setText(std::string_view utf8) {
    local() = std::string(utf8);
    if (systemClipboard()) SDL_SetClipboardText(local().c_str());
}

void Clipboard::reset() {
    local().clear();
}

} // namespace platform
