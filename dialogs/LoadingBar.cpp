// The composition loading panel: a progress bar that fills only its first third until the
// meshes start building, the percentage, the running downloads' average and a busy icon.
#include "composition/COMPS_Script.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GuiTextTable.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_CONTROLLER.h"
#include "net/DescargaEnCurso.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
using platform::Gui;
using platform::GuiRect;

constexpr int kLoadingPrefix = 197, kDownloadingPrefix = 193;

// Halves go to the even neighbour, as the rounding of the bar's figures asks.
float RoundEven(float v) {
    // Relies on the default floating-point rounding mode: 12.5 gives 12 and 13.5 gives 14.
    return std::nearbyint(v);
}

// Also false when the scene has no COMPS_Script, which keeps the bar in its first third.
bool MeshesStarted() {
    auto comps = platform::Scene::current().findComponent<COMPS_Script>();
    return comps && comps->ReadyToLoadMeshes;
}

} // namespace

void GUI_MODALWINDOW::Show_Loading(const GuiRect& WindowRect) {
    CreateLoadingBar({10, 10, WindowRect.width - 20, 20});
    // The time grows only while downloads are running, so it leaves out the rest of the loading.
    if (KES::Pack::ENLACER().descargas_en_curso > 0) LoadingTime += platform::FrameClock::deltaTime();
}

void GUI_MODALWINDOW::CreateLoadingBar(const GuiRect& Area) {
    const float x = Area.x, y = Area.y, w = Area.width, h = Area.height;
    float p = LoadingComp_MT ? RoundEven(LoadingComp_MT->percent * 100) : 0;
    // A task at 0.9 shows 30% before the meshes start and 90% once they do; without a task the
    // figure is 0.
    if (!MeshesStarted()) p = RoundEven(p / 3);
    const auto& net = KES::Pack::ENLACER();
    // The connection state picks the bar's colour, while p sets its width, with a floor of 20. For
    // w = 300 and h = 20, 50% gives 135 and 100% gives 275, which ends exactly at the area's right
    // edge after the icon's 25.
    const bool ready = net.Connection == KES::GV_packs::ConnectioState::Ready;
    (void)Gui::button({x + h + 5, y, std::max(20.0f, (w - 20) * p / 100 + 20 - h - 5), h}, "",
                      Gui::style(ready ? "bw_greenbutt" : "bw_redbutt"));
    std::string s = "    " + TRANS_downloading + std::to_string(static_cast<int>(p)) + "%";
    auto* gui = sceneObject().getComponent<GUI_CONTROLLER>().get();
    const bool downloading = net.descargas_en_curso > 0;
    if (!downloading) {
        if (gui) s += gui->pointTimer_String;
    } else {
        float sum = 0;
        int n = 0;
        net.DESCARGAS_EN_CURSO_ARRAY.ForEach([&](const std::string&, const auto& d) {
            // Downloads not yet begun or already complete are left out of the average: 0, 0.25,
            // 0.75 and 1 give [50]. If none is left, n stays 0 and the figure is omitted, which
            // also avoids a division by zero.
            if (!d || d->percent <= 0 || d->percent >= 1) return;
            sum += d->percent;
            ++n;
        });
        if (n > 0) s += "                 [" + std::to_string(static_cast<int>(sum / n * 100)) + "]";
    }
    // A narrow area gets neither prefix nor icon. Show_Loading takes 20 off the window's width, so
    // its window must be wider than 140 to have them.
    if (w > 120) {
        s = KES::TRANS_lib::GuiText(downloading ? kDownloadingPrefix : kLoadingPrefix) + s;
        if (gui) {
            if (downloading)
                gui->CreateDownloader({x, y, h, h});
            else
                gui->CreateTimer({x, y, h, h});
        }
    }
    Gui::label({x + 10 + h, y, w - 10 - h, h}, s);
}
