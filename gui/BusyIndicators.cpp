// The small busy indicators any window draws in a rectangle of its own: waiting, download and
// stalled-download icons (the connection-lost icon while the connection is not ready), and a
// loading caption with animated dots.
#include "core/GV_packs_ENLACER.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GV_packs_MOUSE.h"
#include "net/DescargaEnCurso.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/Gui.h"

#include <cmath>

namespace {

constexpr int kLoadingCaption = 196;

// The side is the area's height, set at its left edge; the width is ignored.
platform::GuiRect SquareOf(const platform::GuiRect& Area) {
    return {Area.x, Area.y, Area.height, Area.height};
}

bool ConnectionReady() {
    return KES::Pack::ENLACER().Connection == KES::GV_packs::ConnectioState::Ready;
}

// Picks a frame by the whole part of the step, held within the list: with 8 frames, 7.6 gives
// index 7, and so does 9. An empty list gives the static empty icon, which must outlive the call
// because a reference is returned.
const GuiIconRef& Frame(const std::vector<GuiIconRef>& frames, float step) {
    static const GuiIconRef none;
    if (frames.empty()) return none;
    const auto i = static_cast<std::size_t>(std::max(0.0f, std::floor(step)));
    return frames[std::min(i, frames.size() - 1)];
}

void Draw(const platform::GuiRect& rect, const GuiIconRef& icon) {
    platform::Gui::drawTexture(rect, icon.get());
}

// Wraps t into the range from 0 up to n: with n = 8, 8 becomes 0 and 3 stays 3. A zero n, as from
// an empty icon list, gives 0 and avoids the division.
float Repeat(float t, float n) {
    return n > 0 ? t - std::floor(t / n) * n : 0;
}

} // namespace

void GUI_CONTROLLER::CreateTimer(const platform::GuiRect& Area) {
    Draw(SquareOf(Area), ConnectionReady() ? Frame(TimeIcon, TimeStep) : ConnectionLostIcon);
}

// Sums the progress of the running downloads and times how long the sum stays the same. Without a
// ready connection it returns early, leaving both the timer and the last sum untouched.
void GUI_CONTROLLER::CreateDownloader(const platform::GuiRect& Area) {
    const auto square = SquareOf(Area);
    if (!ConnectionReady()) {
        Draw(square, ConnectionLostIcon);
        return;
    }
    float S = 0;
    KES::Pack::ENLACER().DESCARGAS_EN_CURSO_ARRAY.ForEach([&S](const std::string&, const auto& download) {
        // Downloads not yet begun or already complete add nothing, so 0, 0.25, 0.5 and 1 sum to
        // 0.75.
        if (download && download->percent > 0 && download->percent < 1) S += download->percent;
    });
    // Any change counts as a sign of life, also a drop when a download completes and leaves the
    // sum.
    if (S != DownloaderWaiting_LAST) {
        DownloaderWaiting_Timing = 0;
        DownloaderWaiting_LAST = S;
        Draw(square, Frame(DownloaderIcon, DownloaderStep));
        return;
    }
    // Long frames (the application paused or busy) do not count as waiting.
    if (platform::FrameClock::deltaTime() < 0.1f)
        DownloaderWaiting_Timing += platform::FrameClock::deltaTime();
    const float T = DownloaderWaiting_Timing;
    // Progress stuck for 5 s, or nothing in progress for 20 s.
    const bool stalled = (S > 0 && T > 5) || (S == 0 && T > 20);
    Draw(square, stalled ? DownloaderWaiting : Frame(DownloaderIcon, DownloaderStep));
}

// Adds a dot on every 11th call. While the pointer is pressed the counter keeps rising, so the dot
// is added on the first call after the release.
void GUI_CONTROLLER::RefreshPoints() {
    ++pointTimer;
    if (pointTimer > 10 && !KES::Pack::MOUSE().Pressed) {
        pointTimer = 0;
        pointTimer_String += ". ";
    }
    // The seventh dot clears the text within the same call, so the caption shows none to six dots.
    if (pointTimer_String == ". . . . . . . ") pointTimer_String.clear();
}

void GUI_CONTROLLER::OpeningMSG(const platform::GuiRect& Area, bool /*Wait*/) {
    platform::Gui::label(Area, KES::TRANS_lib::GuiText(kLoadingCaption) + pointTimer_String,
                         platform::Gui::style("h1_left"));
}

// Moves both icons on by one frame every fifth application frame, and holds them while the pointer
// is pressed. Each step wraps at the length of its own list.
void GUI_CONTROLLER::AdvanceIconAnimations() {
    if (KES::Pack::MOUSE().Pressed || platform::FrameClock::frameCount() % 5 != 0) return;
    TimeStep = Repeat(TimeStep + 1, static_cast<float>(TimeIcon.size()));
    DownloaderStep = Repeat(DownloaderStep + 1, static_cast<float>(DownloaderIcon.size()));
}
