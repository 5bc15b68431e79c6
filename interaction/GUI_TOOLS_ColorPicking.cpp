// The screen colour pick of the colour panel and the editors' colour pictures.
#include "interaction/GUI_TOOLS.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_PICKERCOLOR.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

// Picks a colour from the finished screen image and hands it to whoever is using it. The pick test
// starts the routine, which waits for the frame's end, reads one pixel and waits once more. It
// then stores the colour for the stage and picker, paints structures if the pointer is over the
// central menu, and recolours the selected label while a label is being edited. The picking flag
// spans both waits, so requests made meanwhile end at once.
void GUI_TOOLS::ClickOnColorPicker() {
    (void)startRoutine(ClickOnColorPicker_SUB());
}

// Read after the frame is finished: whatever is drawn under the pointer counts.
platform::Routine GUI_TOOLS::ClickOnColorPicker_SUB() {
    if (picking) co_return;
    picking = true;
    platform::Texture pixel(1, 1);
    co_await platform::wait::EndOfFrame{};
    const glm::vec2 at = KES::Pack::MOUSE().current_Screen;
    // Floor instead of a plain cast: -0.4 becomes -1 and counts as off screen, where a cast would
    // give 0.
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    // Off the screen, or with nothing to read, the colour stays as it was.
    const bool onScreen =
        x >= 0 && y >= 0 && x < platform::ReadBack::targetWidth() && y < platform::ReadBack::targetHeight();
    if (!onScreen || !platform::ReadBack::readPixels(pixel, x, y, 1, 1, 0, 0)) {
        // Each way out after the flag is set has to clear it, or no later pick could start.
        picking = false;
        co_return;
    }
    pixel.apply();
    co_await platform::wait::EndOfFrame{};
    auto& stage = KES::Pack::STAGEs().main;
    stage.ACT.CurrentColor = pixel.getPixel(0, 0);
    if (auto* picker = sceneObject().getComponentPtr<GUI_PICKERCOLOR>()) {
        picker->pickedColor = stage.ACT.CurrentColor;
        picker->Refresh_Swatche(stage.ACT.CurrentColor);
    }
    picking = false;
    // The pointer is tested now, after the waits, and there must be a hit or a selection to take
    // the colour.
    if (stage.ACT.AA.MouseOverGUI_CENT && (HitStructure() || stage.GOs.InPlay.n_selected > 0)) {
        CENTRAL_COLOREAR({});
        AddStateOnRelease = true;
    }
    if (!GUI_CONTROLLER_Script ||
        GUI_CONTROLLER_Script->GetCurrentStep() != KES::GUI_lib::GUIStep::EditingLabel)
        co_return;
    if (stage.LABELs.selectedLabel) stage.LABELs.selectedLabel->color = stage.ACT.CurrentColor;
    // A finished pick also folds away the label editor's colour picture.
    if (auto* modal = sceneObject().getComponentPtr<GUI_MODALWINDOW>())
        modal->show_EditionLabel_showcolorpicker = false;
}

void GUI_TOOLS::ColorPickerTest(bool overWindowLastFrame) {
    // The tooltip tells which control the pointer is on, so a button drawn over the picture with
    // its own tooltip prevents a pick.
    if (!overWindowLastFrame || platform::Gui::tooltip() != "TX") return;
    using KES::AA_lib::mouseStep;
    const mouseStep left = KES::Pack::STAGEs().main.ACT.LAST.LeftMouseStep;
    if (KES::Pack::MOUSE().Pressed) {
        ColorPickerTime = 120;
        ClickOnColorPicker();
    } else if (left == mouseStep::releasing || left == mouseStep::releasingdraging) {
        ClickOnColorPicker();
    }
}
