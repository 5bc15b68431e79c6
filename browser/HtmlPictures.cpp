// Picture items of the page: the shown picture of the sequence with the previous one fading
// over it, the labelled points, the label editor and the caption.
#include "browser/GUI_HTML.h"

#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using KES::HTML_lib::bw_item_img;
using KES::HTML_lib::html_item;
using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;
using platform::ScaleMode;

namespace {

// The sequence keeps its timing but does not move on under the user's hand.
bool Held() {
    return KES::Pack::STAGEs().main.ACT.AA.MouseOverGUI_CENT || KES::Pack::MOUSE().Pressed;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" is two
// bytes and counts as one.
std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Brings an index into 0 to n - 1, also from below, where % alone would stay negative: for -1 and
// 3 it goes -1, 2, 2. n must not be 0.
int Wrapped(int i, int n) {
    return ((i % n) + n) % n;
}

} // namespace

// Adds up the origins of the nested areas and takes off the scroll, then divides the position, not
// the size, by the screen ratio. With panel.y 50, P.y 500, a scroll of 200, the other offsets 0
// and a ratio of 1, y is 350.
GuiRect GUI_HTML::img_absolute(const GuiRect& P) const {
    auto* gui = const_cast<GUI_HTML*>(this)->controller();
    auto windows = sceneObject().getComponentPtr<GUI_EXTENSION>();
    const GuiRect panel = windows ? windows->IF_EXT_HTML_easy.TotalArea : GuiRect{};
    const float relW = gui ? gui->ScreenWidthRel : 1, relH = gui ? gui->ScreenHeightRel : 1;
    const float x = panel.x + DH_BOX.x + DH.RECT_EXT.x + DH.RECT_int.x + P.x - DH.ScrollV2.x;
    const float y = panel.y + DH_BOX.y + DH.RECT_EXT.y + DH.RECT_int.y + P.y - DH.ScrollV2.y;
    return {x / relW, y / relH, P.width, P.height};
}

void GUI_HTML::DrawImage(const ItemPtr& item, float CW) {
    // Takes the place of a picture when the item has none, so the code below needs no separate
    // path for an empty list.
    bw_item_img blank;
    const int n = static_cast<int>(item->img.size());
    // The stored position may no longer fit the list, so it is wrapped before it is used as an
    // index.
    if (n > 0) item->img_gallery_position = Wrapped(item->img_gallery_position, n);
    // Both names refer into item->img, so the list must not grow or shrink until the drawing is
    // done.
    auto& shown = n > 0 ? item->img[item->img_gallery_position] : blank;
    const auto& previous = n > 0 ? item->img[Wrapped(item->img_gallery_position - 1, n)] : blank;
    // FadeImg clears ReadyToChange, so an item has one running change at a time, however many
    // passes are drawn meanwhile.
    if (n > 1 && item->ReadyToChange) FadeImg(item, 0.1f, 2.0f);
    // The logo is stored in the picture's entry, not just drawn, and so stays there until another
    // texture is assigned.
    if (!shown.img_texture)
        if (auto browser = sceneObject().getComponentPtr<GUI_BROWSER>()) shown.img_texture = browser->logo;
    const auto texture = shown.img_texture;
    const float texW = texture ? static_cast<float>(texture->width()) : 120;
    const float texH = texture ? static_cast<float>(texture->height()) : 120;
    // A tall picture is cut down to the height of the view less 20, and the width follows in
    // proportion; a smaller one keeps its size. A texture of 1200 by 1000 in a view 520 high is
    // drawn 600 by 500.
    const float H = std::min(texH, DH.RECT_EXT.height - 20);
    const float width = H / texH * texW;
    const GuiRect P{CW / 2 - width / 2, h, width, H};
    const bool editing = item->edit > 0;
    if (editing) Gui::box({0, h, CW, H}, GuiContent(), Gui::style("editbox"));
    item->img_absoluteRect = img_absolute(P);
    if (texture) Gui::drawTexture(P, texture.get(), ScaleMode::ScaleToFit);
    // The fade keeps running while the sequence is held, although the position does not move.
    // Without the check the previous picture would flash over the one being held.
    if (n > 1 && item->img_gallery_fade > 0 && !Held()) PrintImage(true, *item, previous, P);
    if (!editing) {
        // A label open on one picture blocks clicks on the others too, since the edited point
        // belongs to the panel and not to an item.
        if (editing_img_point) {
            Gui::box(P, GuiContent(), Gui::style("b_transparent"));
        } else {
            // The points are drawn again over the picture's button so that they take the press.
            PrintImgPoints(item, P, editmode);
            // The button comes first in the condition so that it is drawn for demo users as well;
            // only its click is ignored for them.
            if (Gui::button(P, GuiContent(), Gui::style("b_transparent")) &&
                !KES::Pack::USER().CREDS.IsDemo()) {
                Clicked(item);
                if (editmode && LongOrRight()) OpenItemMenu(58);
            }
            PrintImgPoints(item, P, editmode);
        }
    } else if (editmode && LongOrRight() && !DH.LAST_dragging) {
        item->edit = 0;
    }
    // Places itself by P and not by h, so it can run before h moves past the picture.
    LabelEditor(item, P);
    h += H;
    DrawCaption(item, CW);
    item->relativeRect = P;
}

// Called for each picture, but acts only for the one whose list holds the edited point.
void GUI_HTML::LabelEditor(const ItemPtr& item, const GuiRect& P) {
    if (!editing_img_point) return;
    const auto& points = item->img_points;
    if (std::find(points.begin(), points.end(), editing_img_point) == points.end()) return;
    auto* gui = controller();
    auto* editor = gui ? gui->GUI_TRANSEDITOR_Script : nullptr;
    if (!editor) return;
    // A point may come without a text, and the editor needs one to write into.
    if (!editing_img_point->text) editing_img_point->text = std::make_shared<KES::TRANS_lib::TransHelper>();
    const GuiRect E{P.x + 10, P.y + P.height / 2, P.width - 60, 40};
    editor->ShowLangSwitcher({E.x, E.y - 24, 100, 24});
    editor->TextArea(E, *editing_img_point->text, Gui::style("h4_center"), item->Key());
    if (Gui::button({E.x + E.width, E.y, 40, 40}, Gui::icon("gui_OK"), Gui::style("b_transparent"))) {
        // Confirming an empty label is how a point is deleted. This must come before the resets
        // below, which drop the pointer that the search compares with.
        if (editing_img_point->text->EditableMsg().empty()) std::erase(item->img_points, editing_img_point);
        editing_img_point_item.reset();
        editing_img_point.reset();
        gui->unfocus = true;
        AddUndoState();
        return;
    }
    h += 40;
}

// Shows the caption as a clickable text or as an editor. An empty caption outside editing takes no
// row, only the 10 of spacing; a text measured at 30 takes 40 plus that spacing.
void GUI_HTML::DrawCaption(const ItemPtr& item, float CW) {
    auto* gui = controller();
    auto* editor = gui ? gui->GUI_TRANSEDITOR_Script : nullptr;
    const auto& style = Gui::style("h4_center");
    const std::string caption = item->text.GetTransMsg();
    const float T = editor ? editor->TextArea_CalcHeight(item->text, style, CW)
                           : style.calcHeight(GuiContent(caption), CW);
    float captionH = 0;
    // Without an editor, an item marked as editing still shows its caption as plain text.
    if (item->edit <= 0 || !editor) {
        if (!caption.empty()) {
            captionH = T + 10;
            Gui::box({0, h, CW, captionH}, GuiContent(), Gui::style("editbox"));
            if (Gui::button({0, h, CW, captionH}, GuiContent(caption), style)) {
                item->edit = 100;
                // Without this, EndOfItem would clear the edit value again in the same pass.
                Clicked(item);
            }
        }
    } else {
        // The minimum of 30 leaves an empty caption room to be typed into.
        captionH = std::max(T + 10, 30.0f);
        LangSwitcherRow(editor);
        editor->TextArea({0, h, CW, captionH}, item->text, style, item->Key());
    }
    h += captionH + 10;
}

// Draws the points as buttons of 30 centred on their place and handles their presses. A point at
// 0.25, 0.5 on a picture at 100, 200 sized 400 by 300 has its centre at 200, 350. The list is
// copied, so the loop does not depend on changes to the item's own list.
void GUI_HTML::PrintImgPoints(const ItemPtr& item, const GuiRect& R, bool edit) {
    const auto points = item->img_points;
    for (const auto& point : points) {
        if (!point) continue;
        const glm::vec2 c{R.x + point->point.x * R.width, R.y + point->point.y * R.height};
        const auto& style =
            Gui::style(point == last_img_point ? "html_img_point_selected" : "html_img_point");
        if (!Gui::button({c.x - 15, c.y - 15, 30, 30}, GuiContent(), style)) continue;
        // A long or right press opens the label for editing instead of flashing it.
        if (edit && LongOrRight()) {
            editing_img_point_item = item;
            editing_img_point = point;
            if (auto* gui = controller()) gui->unfocus_hotkeyboard = -1;
            continue;
        }
        last_img_point = point;
        const std::string label = point->text ? point->text->GetTransMsg() : std::string();
        // Longer labels stay longer, but never under 4 seconds: 20 characters would give 3 and get
        // 4, while 40 get 6.
        const float seconds = std::max(4.0f, 0.15f * static_cast<float>(Characters(label)));
        if (auto flash = sceneObject().getComponent<GUI_FLASH>()) flash->RefreshFlashMsg(label, seconds);
    }
}

// Draws the picture over R with the item's fade as its opacity. The drawing colour applies to
// whatever is drawn next, so it is saved first and put back at the end, also when nothing was
// drawn.
void GUI_HTML::PrintImage(bool, html_item& item, const bw_item_img& img, const GuiRect& R) {
    GUIColor = Gui::color();
    ImageFadeColor.a = item.img_gallery_fade;
    if (ImageFadeColor.a > 0 && img.img_texture) {
        Gui::setColor(ImageFadeColor);
        Gui::drawTexture(R, img.img_texture.get(), ScaleMode::ScaleToFit);
    }
    Gui::setColor(GUIColor);
}

void GUI_HTML::FadeImg(const ItemPtr& item, float max_time, float stay) {
    // Cleared before the routine starts, so that the next pass cannot start a second one.
    item->ReadyToChange = false;
    startRoutine(FadeImg_CORR(item, max_time, stay));
}

// Moves to the next picture, fades the former one out and then waits. The item is taken by value,
// so it stays alive until the routine ends even if it is removed from the page.
platform::Routine GUI_HTML::FadeImg_CORR(ItemPtr item, float max_time, float stay) {
    const int n = static_cast<int>(item->img.size());
    // The remainder leads from the last picture back to the first: position 2 of 3 becomes 0, and
    // DrawImage then finds 2 as the previous one.
    if (!Held() && n > 0) item->img_gallery_position = (item->img_gallery_position + 1) % n;
    float t = 0;
    while (t < max_time) {
        t += platform::FrameClock::deltaTime();
        // The last frame may overshoot: 0.12 of 0.1 would give a negative fade, and the clamp
        // makes it 0.
        item->img_gallery_fade = 1 - std::clamp(t / max_time, 0.0f, 1.0f);
        co_await platform::wait::NextFrame{};
    }
    item->img_gallery_fade = 0;
    co_await platform::wait::Seconds{static_cast<double>(stay)};
    item->ReadyToChange = true;
    item->img_gallery_fade = 1;
    co_await platform::wait::NextFrame{};
}
