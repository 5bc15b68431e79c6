// The central menu as the context menu of a page item (panel 300) and of a browser item
// (panel 400): one column of rows whose height is left for the host window's next pass.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/HtmlPage.h"
#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using platform::Gui;
using platform::GuiRect;
namespace HTML = KES::HTML_lib;

namespace {

// Window-local units. Each panel moves its running y on by kRowH after a row, so the rows join
// without gaps.
constexpr float kRowW = 120, kRowH = 30;

bool Row(float y, const std::string& text, float x = 0, float w = kRowW) {
    return Gui::button({x, y, w, kRowH}, text, Gui::style("w_cent_buttrow"));
}

bool Row(float y, int guiText) {
    return Row(y, KES::TRANS_lib::GuiText(guiText));
}

// Goes one heading size up and wraps round at the top: h5 gives h4, h2 gives h1, and h1 gives h5.
// Repeated taps on the size row in TextRows therefore visit all five sizes. A value outside h1 to
// h5 comes back unchanged.
HTML::html_textsize Larger(HTML::html_textsize size) {
    using S = HTML::html_textsize;
    switch (size) {
    case S::h2:
        return S::h1;
    case S::h3:
        return S::h2;
    case S::h4:
        return S::h3;
    case S::h5:
        return S::h4;
    case S::h1:
        return S::h5;
    }
    return size;
}

// A row of drop-downs: the count runs down while the menu is drawn; the confirmation shows
// from 50 passes after the tap for 100 passes.
enum class Armed { idle, waiting, confirm };

// Takes one off the counter per call, so the time is counted in drawn passes and not in seconds.
// From 150, the 50th call leaves 100 and still gives waiting, the 51st leaves 99 and gives
// confirm, and the 150th leaves 0 and is the last confirm; the call after that gives idle.
Armed Countdown(float& counter) {
    if (counter == 0) return Armed::idle;
    // The floor at 0 matters for a count that is not whole: without it the value would step past 0
    // and the test for idle would not match.
    counter = std::max(0.f, counter - 1);
    return counter < 100 ? Armed::confirm : Armed::waiting;
}

} // namespace

// The rows below call this after they have made their change, not before. Without a controller or
// its state script nothing is added and the change itself still stands.
void GUI_TOOLS::Snapshot() {
    if (GUI_CONTROLLER_Script && GUI_CONTROLLER_Script->STATER_Script_)
        GUI_CONTROLLER_Script->STATER_Script_->AddState();
}

// Draws from the top down, with y as the top of the next row; ImageRows and TextRows take y by
// reference and push it past what they drew. With no controller, page or selected item only the
// background box is drawn, and context_menu_h keeps its earlier value.
void GUI_TOOLS::MakePanel300(const GuiRect& WindowRect) {
    auto* html = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_HTML_Script : nullptr;
    // A shared pointer of its own, so the item stays alive to the end of this pass even when the
    // delete row takes it out of the list.
    const auto item = html ? html->selectedItem : nullptr;
    Gui::box({0, 0, WindowRect.width, WindowRect.height});
    if (!item) return;
    float y = 0;
    const auto type = item->type;
    if (type == HTML::html_type::text || type == HTML::html_type::image || type == HTML::html_type::table) {
        if (Row(y, "Edit")) {
            item->edit = 100;
            Close_Central();
            GUI_CONTROLLER_Script->unfocus_hotkeyboard = -1;
        }
        y += kRowH;
    }
    if (type == HTML::html_type::image) ImageRows(*html, item, y);
    if (type == HTML::html_type::text) TextRows(*html, *item, y);
    Separador(y, kRowW);
    if (Gui::button({0, y, 56, kRowH}, "Copy", Gui::style("w_cent_buttrow"))) {
        // The backup shares the item and copies nothing yet: changes made to the item between Copy
        // and Paste show up in what is pasted, and an item deleted from the page can still be
        // pasted.
        html->CopyPasteBackup = item;
        Snapshot();
        Close_Central();
    }
    if (Gui::button({64, y, 56, kRowH}, "Paste", Gui::style("w_cent_buttrow"))) {
        // Each paste is a copy of its own, so editing one leaves the others as they were.
        const auto& copied = html->CopyPasteBackup;
        // Before a first Copy the backup is empty and nothing is added. The new item goes to the
        // end of the list, wherever the selected item stands.
        if (copied && copied->type != HTML::html_type::undefined)
            html->fw->items.push_back(HTML::DeepCopy(*copied));
        Snapshot();
        Close_Central();
    }
    y += kRowH;
    Separador(y, kRowW);
    OrderRow(*html, item, y);
    y += kRowH;
    if (Row(y, 184)) {
        auto& items = html->fw->items;
        // The comparison is by pointer, so another item with equal contents stays. The value
        // compared is the local pointer and not an element of the list, which remove may overwrite
        // as it shifts the rest down.
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
        Snapshot();
        Close_Central();
    }
    y += kRowH;
    context_menu_h = y;
}

// Draws two fixed rows and, for an item with more than one image, a row of thumbnails in which a
// tap removes that image. The last image therefore cannot be removed here. y ends below the last
// row drawn.
void GUI_TOOLS::ImageRows(GUI_HTML& html, const std::shared_ptr<HTML::html_item>& item, float& y) {
    if (Row(y, 186)) {
        const auto* bar = sceneObject().getComponentPtr<GUI_BAR>();
        // Without a bar the centre and the width count as 0 and the point is still added.
        const glm::vec2 M = bar ? bar->CentralFX_center : glm::vec2(0.f);
        const auto& R = item->img_absoluteRect;
        const auto& gui = *GUI_CONTROLLER_Script;
        const float W = bar ? bar->CENT_windowRectangle.width : 0.f;
        auto point = std::make_shared<HTML::bw_item_img_point>();
        // Stores the place relative to the image: the offset from the corner of R, divided by the
        // size of R. For y the centre is first subtracted from the screen height, which turns the
        // direction of the axis round.
        point->point = {(M.x - 0.5f * W - R.x) / (R.width / gui.ScreenWidthRel),
                        (gui.ScreenHeightCorrected / gui.ScreenHeightRel - M.y - R.y) /
                            (R.height / gui.ScreenHeightRel)};
        point->text = std::make_shared<KES::TRANS_lib::TransHelper>();
        point->text->SetAllMsg("...");
        item->img_points.push_back(std::move(point));
        // This row does not close the menu, so each further tap adds one more point.
        Snapshot();
    }
    y += kRowH;
    if (Row(y, 187)) {
        Close_Central();
        html.PrepareToAddImage(item);
    }
    y += kRowH;
    const auto count = item->img.size();
    if (count <= 1) return;
    // The cells share the row's width, at most 30 each. The division is between integers and drops
    // the fraction: 3 images give 40, cut to 30; 7 images give 17, so the row fills 119 of the 120
    // units.
    const float K = std::min(30.f, static_cast<float>(static_cast<int>(kRowW) / static_cast<int>(count)));
    for (std::size_t i = 0; i < count; ++i) {
        const GuiRect cell{K * static_cast<float>(i), y, K, K};
        // The button is drawn first and the picture over it. The tap is acted on only after both,
        // while index i still means the image just drawn.
        const bool tapped = Gui::button(cell, {}, Gui::style("w_cent_buttrow"));
        Gui::drawTexture(cell, item->img[i].img_texture.get(), platform::ScaleMode::ScaleAndCrop);
        if (!tapped) continue;
        item->img.erase(item->img.begin() + static_cast<std::ptrdiff_t>(i));
        // Keeps the gallery position inside the shortened list: with 3 images and position 2, a
        // removal leaves 2 images and the position goes to 1.
        if (item->img_gallery_position >= static_cast<int>(item->img.size())) {
            --item->img_gallery_position;
            Snapshot();
        }
        break; // the rest of the row is drawn from the next pass
    }
    y += kRowH;
}

void GUI_TOOLS::TextRows(GUI_HTML& html, HTML::html_item& item, float& y) {
    if (Row(y, 188)) {
        item.textsize = Larger(item.textsize);
        html.ComputeStyle(item);
    }
    y += kRowH;
    if (Row(y, 189)) {
        // Any alignment other than center becomes center, so only a centred text goes to left.
        // ComputeStyle follows the change so that the item's style is worked out from the new
        // value.
        item.textpos =
            item.textpos == HTML::html_align::center ? HTML::html_align::left : HTML::html_align::center;
        html.ComputeStyle(item);
    }
    y += kRowH;
    // The tab row belongs to left-aligned text only. Centring hides the row but leaves the tab
    // value, which is there again when the text goes back to left.
    if (item.textpos != HTML::html_align::left) return;
    // Runs through 0 to 5 and then back to 0.
    if (Row(y, 190)) item.tab = item.tab >= 5 ? 0 : item.tab + 1;
    y += kRowH;
}

// Draws one row with an arrow at each end that swaps the item with its neighbour. y comes by
// value, so the caller moves on to the next row. For an item that is not in the list only the
// caption appears.
void GUI_TOOLS::OrderRow(GUI_HTML& html, const std::shared_ptr<HTML::html_item>& item, float y) {
    Gui::box({0, y, kRowW, kRowH}, KES::TRANS_lib::GuiText(182), Gui::style("w_cent_buttrow"));
    auto& items = html.fw->items;
    const auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end()) return;
    // Shifts both scroll values by the same amount, so the distance between them stays as it was.
    // Swapping with a neighbour 80 high scrolls by 80 in the direction of the move, which keeps
    // the item at about the same place in view.
    const auto scroll = [&html](float by) {
        html.DH.ScrollV2_searched.y += by;
        html.DH.ScrollV2.y += by;
    };
    // Row stands first in the condition so that the arrow is drawn for the first item too, where a
    // tap on it has no effect. The same holds for the lower arrow and the last item.
    if (Row(y, "\u039B", 0, 30) && at != items.begin()) {
        const auto before = at - 1;
        // The height must be read before the swap; afterwards this position holds the moved item
        // itself.
        scroll(-(*before)->relativeRect.height); // the item before moves down
        std::iter_swap(at, before);
        Snapshot();
    } else if (Row(y, "V", 90, 30) && at + 1 != items.end()) {
        const auto after = at + 1;
        scroll((*after)->relativeRect.height); // the item after moves up
        std::iter_swap(at, after);
        Snapshot();
    }
}

// Builds the browser item's rows in the same way as MakePanel300. While the item waits for its xml
// or images, a downloader stands in for the edit and update rows; the swap and delete rows remain.
// Edit and move are for items in the FULL edition only.
void GUI_TOOLS::MakePanel400(const GuiRect& WindowRect) {
    auto* browser = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_BROWSER_Script : nullptr;
    const auto item = browser ? browser->selectedItem : nullptr;
    Gui::box({0, 0, WindowRect.width, WindowRect.height});
    if (!item) return;
    using KES::BROWSER_lib::bw_edicion;
    float y = 0;
    const bool full = item->edicion == bw_edicion::FULL;
    if (item->waiting2xml || item->waiting2img) {
        GUI_CONTROLLER_Script->CreateDownloader({45, y, kRowW, kRowH});
        y += kRowH;
    } else {
        if (full) {
            if (Row(y, 180)) {
                Close_Central();
                browser->PrepararEditar(item);
            }
            y += kRowH;
        }
        const bool sceneLoaded =
            KES::Pack::STAGEs().main.StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
        if (item->tipo == KES::BROWSER_lib::bw_item_tipo::F && sceneLoaded) {
            // The count is kept on the item, and this panel steps it only in passes that draw the
            // row. The tap sets 150, the timer fills the row while the count is at 100 or more,
            // and below that the confirmation can be tapped. If it is not, the row goes back to
            // its first caption.
            switch (Countdown(item->prepared_for_sustitution_counter)) {
            case Armed::idle:
                if (Row(y, 181)) item->prepared_for_sustitution_counter = 150;
                break;
            case Armed::waiting:
                GUI_CONTROLLER_Script->CreateTimer({45, y, kRowW, kRowH});
                break;
            case Armed::confirm:
                if (Row(y, 185)) {
                    Close_Central();
                    browser->startRoutine(browser->Actualizar(item));
                }
                break;
            }
            y += kRowH;
        }
    }
    Separador(y, kRowW);
    if (Row(y, 182)) {
        // Nothing is swapped yet: the item is only marked, and the browser is told to show its
        // indicator.
        browser->show_swap_indicator = true;
        browser->item_to_swap = item;
        Close_Central();
    }
    y += kRowH;
    Separador(y, kRowW);
    if (full) {
        if (Row(y, 183)) {
            browser->PrepararMover(item);
            Close_Central();
        }
        y += kRowH;
    }
    switch (Countdown(item->prepared_for_deletion_counter)) {
    case Armed::idle:
        if (Row(y, 184)) item->prepared_for_deletion_counter = 150;
        break;
    // No button is drawn, yet y still moves on below, so the row stays blank and the menu keeps
    // its height. A quick second tap on the same place finds nothing to press.
    case Armed::waiting:
        break;
    case Armed::confirm:
        if (Row(y, 185)) {
            Close_Central();
            browser->startRoutine(browser->DeleteITEM(item, true));
        }
        break;
    }
    y += kRowH;
    context_menu_h = y;
}
