// The colour picker's swatch and its window.
#include "interaction/GUI_PICKERCOLOR.h"

#include "annotation/LABELS_Script.h"
#include "composition/ContentAnchors.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"
#include "render/ColorLib.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/ViewMODE_Script.h"

using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

// Peers that are not found stay null, so later uses test them. The one-pixel texture must exist
// before PaintSwatch is called, because that method does nothing without it.
void GUI_PICKERCOLOR::onCreate() {
    platform::Log::message("GUI_PICKERCOLOR created");
    auto& owner = sceneObject();
    GUI_CONTROLLER_Script = owner.getComponentPtr<GUI_CONTROLLER>();
    GUI_TOOLS_Script = owner.getComponentPtr<GUI_TOOLS>();
    if (auto* camera = platform::Camera::main()) {
        AccionActual_Script = camera->sceneObject().getComponentPtr<AccionActual>();
        ViewMode_Script = camera->sceneObject().getComponentPtr<ViewMODE_Script>();
    }
    if (auto* arrays = platform::Scene::current().find("ARRAYS")) {
        HISTOLOGYS_Script_ = arrays->getComponentPtr<HISTOLOGYS_Script>();
        LABELS_Script_ = arrays->getComponentPtr<LABELS_Script>();
        TEXTURES_Script_ = arrays->getComponentPtr<TEXTURES_Script>();
    }
    pickedColor_swatche = std::make_shared<platform::Texture>(1, 1);
    pickedColor_swatche->name = "pickedColor_swatche";
    PaintSwatch(kGrey);
}

void GUI_PICKERCOLOR::PaintSwatch(const platform::Color& c) {
    if (!pickedColor_swatche) return;
    pickedColor_swatche->setPixel(0, 0, c);
    pickedColor_swatche->apply();
}

// Pulls equal channels apart. Grey (0.5, 0.5, 0.5) becomes (0.48, 0.5, 0.52). The last test uses
// the adjusted red and blue, so (0.4, 0.7, 0.4), untouched by the first two, becomes (0.44, 0.7,
// 0.4). The nudged colour is also kept in pickedColor.
void GUI_PICKERCOLOR::Refresh_Swatche(const platform::Color& c) {
    float r = c.r, b = c.b;
    if (c.r == c.g) r -= 0.02f;
    if (c.g == c.b) b += 0.02f;
    if (r == b) r += 0.04f;
    pickedColor = {r, c.g, b, 1.0f};
    PaintSwatch(pickedColor);
}

void GUI_PICKERCOLOR::MakePICKERCOLOR_window() {
    platform::GuiStyle style = Gui::skin().window;
    const bool atlas = GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->GUI_ATLAS;
    // The returned rectangle is stored and passed in again at the next call, so the window's place
    // carries over between frames. The contents are drawn through the callback, which ends in
    // MakeCONTENTs.
    PICKERCOLOR_windowRectangle = Gui::window(
        window_number, PICKERCOLOR_windowRectangle, [this](int id) { Cargar_PICKERCOLOR_Window(id); },
        GuiContent(atlas ? "Panel de contenedores 3D" : ""), style);
}

void GUI_PICKERCOLOR::Cargar_PICKERCOLOR_Window(int) {
    MakeCONTENTs(PICKERCOLOR_windowRectangle);
}

// Draws the controls and handles their input in the same call. Control positions are relative to
// the window, while the mouse position is relative to the screen and has to be converted.
void GUI_PICKERCOLOR::MakeCONTENTs(const GuiRect& WindowRect) {
    const float W = WindowRect.width, H = WindowRect.height;
    const glm::vec2 mouse = platform::Input::mousePosition();
    // Mouse y counts from the bottom and GUI y from the top: on a 1080 high screen, 300 becomes
    // 780.
    pickpos = {mouse.x, static_cast<float>(platform::Screen::height()) - mouse.y};
    auto& current = KES::Pack::STAGEs().main.ACT.CurrentColor;

    if (Gui::repeatButton({0, 40, 128, 128}, GuiContent(colorPicker.get()), Gui::style("b_transparent"))) {
        const float wr = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->ScreenWidthRel : 1.0f;
        const float hr = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->ScreenHeightRel : 1.0f;
        // Removes the window's origin and the picture's 40 offset from the top, then the GUI
        // scale. With the window at (200, 200) and scale 1, a press at (264, 304) gives (64, 64),
        // the middle of the 128 wide picture. The sampling below flips y because texture rows
        // count from the bottom.
        ColorPicker_Posicion_picada = {(pickpos.x - WindowRect.x) / wr, (pickpos.y - WindowRect.y - 40) / hr};
        if (const auto* picture = colorPicker.get())
            col = picture->getPixelBilinear(ColorPicker_Posicion_picada.x / 128,
                                            1 - ColorPicker_Posicion_picada.y / 128);
        // The scene gets the exact colour; only the swatch gets the nudged one.
        current = col;
        Refresh_Swatche(col);
    }
    if (Gui::button({0, H - 50, W / 2, 40}, GuiContent(gui_trash.get()))) {
        current = pickedColor = kGrey;
        // Painted directly and not through Refresh_Swatche, so the reset swatch is true grey. The
        // position set below puts the 10 wide marker wholly left of the window.
        PaintSwatch(kGrey);
        ColorPicker_Posicion_picada = {-10, -10};
    }
    (void)Gui::button({W / 2, H - 50, W / 2 - 10, 40}, GuiContent());
    // Drawn over the empty button, whose result is ignored; it serves only as a frame.
    Gui::drawTexture({W / 2 + 4, H - 46, W / 2 - 18, 32}, pickedColor_swatche.get());
    Gui::label({4, H - 80, 30, 20}, GuiContent("sat"));
    saturation = Gui::horizontalSlider({34, H - 76, W - 38, 20}, saturation, 0, 1);
    // The marker is centred on the pressed place: 5 is half its size, and 35 is the picture's top
    // offset of 40 less that half.
    if (GUI_CONTROLLER_Script)
        Gui::drawTexture({ColorPicker_Posicion_picada.x - 5, ColorPicker_Posicion_picada.y + 35, 10, 10},
                         GUI_CONTROLLER_Script->GG.gui_closebutt.get());
    // Acts only on frames where the slider has moved, so a freshly picked colour keeps its own
    // saturation until then. The scene's current colour is not written here.
    if (saturation != Last_saturation) {
        col = KES::COLOR_lib::setear_Saturacion(col, saturation);
        Refresh_Swatche(col);
    }
    Last_saturation = saturation;
}
