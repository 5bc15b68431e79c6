// The colour-ball editor's floating panel: recolour, resize, delete a point of, mirror and bring
// to the front the selected shape, and clean, copy and paste the edited structure's shapes.
#include "dialogs/GUI_MODALWINDOW.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <vector>

using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::ColorShape;
using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {

using ShapeList = std::vector<std::shared_ptr<ColorShape>>;

// A copy keeps the mirror flag, the order and per point the colour, place, radius and order;
// its kind, cache and pick data start afresh.
ShapeList CopyOf(const ShapeList& shapes) {
    ShapeList out;
    out.reserve(shapes.size());
    for (const auto& s : shapes) {
        auto c = std::make_shared<ColorShape>();
        c->simetric = s->simetric;
        c->order = s->order;
        for (const auto& p : s->points) {
            // New points are made instead of sharing the old ones, because the editor recolours
            // and resizes through these pointers: with shared points, an edit after COPY or PASTE
            // would change the clipboard too.
            auto q = std::make_shared<CloudPoint>();
            q->color = p->color;
            q->V = p->V;
            q->paintradius = p->paintradius;
            q->order = p->order;
            c->points.push_back(std::move(q));
        }
        out.push_back(std::move(c));
    }
    return out;
}

bool Button(const GuiRect& r, const GuiContent& c, const char* style = "w_cent_butt") {
    return Gui::button(r, c, Gui::style(style));
}

// Looked up afresh on each call, and null when the scene has no ARRAYS object, so callers must
// test the result.
LABELS_Script* Labels() {
    auto* arrays = platform::Scene::current().find("ARRAYS");
    return arrays ? arrays->getComponentPtr<LABELS_Script>() : nullptr;
}

// One fortieth of the camera's current orthographic size, so a press of + or - changes a radius by
// the same share of the view at each zoom: a size of 2 gives 0.05.
float OrthoStep() {
    return KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize / 40.0f;
}

// The selected shape when it belongs to the edited structure's list. A selection left from
// another structure, or from a list replaced by clean or paste, is dropped: the editor's buttons
// and the Delete key never reach a shape of another structure.
std::shared_ptr<ColorShape> SelectedOf(LABELS_Script& labels, const ShapeList& list) {
    auto selected = labels.selectedColorShape.lock();
    if (selected && std::find(list.begin(), list.end(), selected) != list.end()) return selected;
    // Shape and point handles are dropped together, so that a later delete does not pair a new
    // shape with a point of the old one.
    labels.selectedColorShape.reset();
    labels.selectedColorShape_CP.reset();
    return nullptr;
}

// The selected shape to its structure's end, so that it paints over the others.
void MoveToFront(ShapeList& list, const std::shared_ptr<ColorShape>& selected) {
    const auto it = std::find(list.begin(), list.end(), selected);
    if (it == list.end()) return;
    // The shape that was last gets the same -1 mark as the one replacing it. This must come before
    // the erase, while back() is still the old last shape. The caller passes its own pointer, not
    // a reference into the list, since the erase moves the elements.
    list.back()->afectedpixels_res = -1;
    list.erase(it);
    list.push_back(selected);
    selected->afectedpixels_res = -1;
}

} // namespace

void GUI_MODALWINDOW::Show_EditionColorBalls(const GuiRect& WindowRect) {
    const auto od = KES::Pack::STAGEs().main.EditingColorBalls_OD;
    auto* labels = Labels();
    auto* tools = sceneObject().getComponentPtr<GUI_TOOLS>();
    if (!od || !labels || !tools) return;
    const float W = WindowRect.width;
    const auto refresh = [&] { labels->Refresh_TEXURECOLOR(od, false); };
    auto& current = KES::Pack::STAGEs().main.ACT.CurrentColor;

    // The button stands first in the condition, so it is drawn even in the pass where Escape
    // closes the editor. The refresh runs before the close, and the return keeps the remaining
    // buttons from acting on a closed editor.
    if (Button({W - 37, 5, 32, 32}, GuiContent(Gui::icon("gui_OK")), "b_transparent") ||
        KES::Pack::STAGEs().main.ACT.AA.EscapeRELEASED) {
        labels->Refresh_TEXURECOLOR(od, true);
        Close_EditionColorBalls();
        return;
    }
    const GuiRect picture{0, 40, W, 80};
    Gui::drawTexture(picture, tools->TX_ColorPicker.get());
    (void)Gui::button(picture, GuiContent("", nullptr, "TX"), Gui::style("b_transparent"));
    tools->ColorPickerTest(KES::Pack::STAGEs().main.ACT.LAST.MouseOverGUI_EASY);
    // Each pass takes off 20 times the frame's delta: a delta of 0.05 lowers the value by 1.
    tools->ColorPickerTime -= 20 * static_cast<float>(platform::FrameClock::deltaTime());

    auto selected = SelectedOf(*labels, od->AdH.colorshapes);
    tools->backup_color = Gui::color();
    Gui::setColor(current);
    // The press is only remembered here, so that the tint, which would colour whatever is drawn
    // next, is restored before the press is handled.
    const bool setColour = Button({0, 0, 40, 40}, GuiContent(tools->TX_SetColorWhite.get()));
    Gui::setColor(tools->backup_color);
    if (setColour) {
        if (selected) {
            selected->afectedpixels_res = -1;
            for (auto& p : selected->points)
                p->color = current;
        }
        refresh();
    }
    if (selected) {
        if (Button({120, 0, 20, 20}, GuiContent(tools->TX_destruir.get()))) Borrar_ColorBall();
        // Read again because deleting the last point takes the shape out of the list. The old
        // pointer would keep that shape alive, and the buttons below would edit something no
        // longer in the structure.
        selected = SelectedOf(*labels, od->AdH.colorshapes);
    }
    if (selected) {
        if (Button({120, 20, 20, 20}, GuiContent(">|<"))) {
            selected->simetric = !selected->simetric;
            selected->afectedpixels_res = -1;
            refresh();
        }
        if (Button({140, 20, 20, 20}, GuiContent("*"))) {
            MoveToFront(od->AdH.colorshapes, selected);
            refresh();
        }
        if (Button({40, 0, 40, 40}, GuiContent("-"))) {
            // Each radius stops at 0.001 by itself: with a step of 0.05, radii 0.20 and 0.04
            // become 0.15 and 0.001. A following + therefore does not always bring back the old
            // sizes.
            const float step = OrthoStep();
            for (auto& p : selected->points)
                p->paintradius = std::max(0.001f, p->paintradius - step);
            selected->afectedpixels_res = -1;
            refresh();
        }
        if (Button({80, 0, 40, 40}, GuiContent("+"))) {
            const float step = OrthoStep();
            for (auto& p : selected->points)
                p->paintradius += step;
            selected->afectedpixels_res = -1;
            refresh();
        }
    }
    // A reference, so the assignments below replace the structure's own list.
    auto& shapes = od->AdH.colorshapes;
    if (!shapes.empty()) {
        if (Button({0, 120, 60, 20}, GuiContent("CLEAN"))) {
            shapes = ShapeList();
            refresh();
        }
    }
    // Tested again because CLEAN may have emptied the list in this same pass; an empty list thus
    // never overwrites the clipboard.
    if (!shapes.empty()) {
        if (Button({70, 120, 60, 20}, GuiContent("COPY"))) clipboard_colorshapes = CopyOf(shapes);
    }
    if (!clipboard_colorshapes.empty() && Button({140, 120, 60, 20}, GuiContent("PASTE"))) {
        // Paste replaces the whole list and does not add to it. Copying again keeps the clipboard
        // independent, so it can be pasted repeatedly.
        shapes = CopyOf(clipboard_colorshapes);
        refresh();
    }
}

// Removes the selected point and selects the last one left, so repeated calls eat up the shape:
// with three points, the third call removes the shape itself from the structure. Labels, structure
// and selection are looked up here again, so the method does not rely on the panel having been
// drawn.
void GUI_MODALWINDOW::Borrar_ColorBall() {
    platform::Log::message("DELETE PRESSED");
    auto* labels = Labels();
    const auto od = KES::Pack::STAGEs().main.EditingColorBalls_OD;
    if (!labels || !od) return;
    const auto shape = SelectedOf(*labels, od->AdH.colorshapes);
    if (!shape) return;
    const auto point = labels->selectedColorShape_CP.lock();
    auto& points = shape->points;
    points.erase(std::remove(points.begin(), points.end(), point), points.end());
    shape->afectedpixels_res = -1;
    if (!points.empty()) {
        labels->selectedColorShape_CP = points.back();
    } else {
        std::erase(od->AdH.colorshapes, shape);
        labels->selectedColorShape.reset();
    }
    labels->Refresh_TEXURECOLOR(od, false);
}

void GUI_MODALWINDOW::Make_DragablArea_RadiusPLUS(const KES::FxArgs&) {
    (void)Button({0, 0, 40, 40}, GuiContent("+"));
}

void GUI_MODALWINDOW::Make_DragablArea_RadiusLESS(const KES::FxArgs&) {
    (void)Button({0, 0, 40, 40}, GuiContent("-"));
}
