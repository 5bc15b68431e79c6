// The content of the page list: section headings, the community filter, grid cards and
// tab-tree rows, and the trigger of a section's next page. Laid out again on every pass.
#include "browser/BrowserGridLayout.h"
#include "browser/GUI_BROWSER.h"

#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using KES::BROWSER_lib::bw_div_style;
using platform::Gui;
using platform::GuiRect;

namespace {

std::string Shown(const std::shared_ptr<KES::TRANS_lib::TransHelper>& text) {
    return text ? text->GetTransMsg() : std::string();
}

bool Pressed(const GuiRect& rect, const char* style) {
    return Gui::button(rect, {}, Gui::style(style));
}

bool ReturnPressed() {
    for (const auto& e : platform::Input::keyboardEvents())
        if (e.kind == platform::KeyboardEvent::Kind::KeyDown &&
            (e.key == platform::Key::Return || e.key == platform::Key::KeypadEnter))
            return true;
    return false;
}

// Exclusive limit: a scene with exactly this many vertices already gets the message instead of the
// creation form.
constexpr int kMaxVerticesForNewItem = 300000;

} // namespace

// Tests a content rectangle against the visible span, widened by 20 at both ends. Scrolled to 500
// with a view 600 high, a card is drawn if its bottom is below 480 and its top above 1120.
bool GUI_BROWSER::isRendered(float RectY, float RectHeight) const {
    const float y = DH_Browser.ScrollV2.y;
    return y < RectY + RectHeight + 20 && RectY < y + DH_Browser.RECT_EXT.height + 20;
}

// A null item still adds an empty title, so that index i means the same item in the titles, in
// div.items and in the grid's cards.
std::vector<std::string> GUI_BROWSER::SectionTitles(const bw_div& div) {
    std::vector<std::string> titles;
    titles.reserve(div.items.size());
    for (const auto& item : div.items)
        titles.push_back(item ? Shown(item->title) : std::string());
    return titles;
}

std::string GUI_BROWSER::Get_TittleText(const bw_div& div, std::size_t index) const {
    return CaptionOf(SectionTitles(div), index);
}

std::string GUI_BROWSER::CaptionOf(const std::vector<std::string>& titles, std::size_t index) const {
    const bool community = fw && fw->additemto == KES::BROWSER_lib::bw_additemto::online_community;
    return KES::BROWSER_lib::CardCaption(titles, index, community);
}

// Lays the whole page out from the top, with h as the running vertical position that each section
// moves down. The final h is what Make_BROWSER uses as content height on the next pass, so it must
// be advanced for content that is skipped as well.
void GUI_BROWSER::Make_BROWSER_DragablArea() {
    contentWidth = DH_Browser.RECT_int.width;
    w = 0;
    h = 40;
    h_sobrante = 0;
    imgwidth = imgwidth_grid;
    mrg = mrg_grid;
    if (!fw) return;
    // Drawing may change the page (a click removes an item): walk a copy of the list.
    const auto divs = fw->divs;
    for (const auto& div : divs) {
        if (!div) continue;
        const auto fit = KES::BROWSER_lib::FitSection(contentWidth, div->items.size(), imgwidth, mrg);
        max_Columns = static_cast<float>(fit.max_Columns);
        // The fitted width replaces imgwidth, so the next section's fit starts from it; only the
        // next pass returns to imgwidth_grid.
        imgwidth = fit.imgwidth;
        Print_div(div);
    }
    h += 10;
    Make_BROWSER_additemmenu({0, h, contentWidth, 30});
}

// Prints heading, description, community menu, items and paging area in that order, each starting
// at the h the one before left. A style other than tabtree or grid prints no items.
void GUI_BROWSER::Print_div(const std::shared_ptr<bw_div>& div) {
    const float W = contentWidth;
    const float b = std::min(W, 960.f);
    // Headings use a centred column of at most 960: a width of 1200 gives b 960 and x 120, a width
    // of 700 gives b 700 and x 0.
    const float x = W / 2 - b / 2;
    if (const std::string title = Shown(div->title); !title.empty()) {
        const auto& style = Gui::style("h1_center");
        const float t = style.calcHeight(platform::GuiContent(title), b);
        if (Gui::button({x, h, b, t + 10}, platform::GuiContent(title), style)) EvaluateClick(div);
        h += t + 20;
    }
    if (const std::string desc = Shown(div->desc); !desc.empty()) {
        const auto& style = Gui::style("h3_center");
        const float d = style.calcHeight(platform::GuiContent(desc), b - 100);
        if (Gui::button({x + 50, h, b - 100, d + 10}, platform::GuiContent(desc), style)) EvaluateClick(div);
        h += d + 20;
    }
    if (div->ContainsCustomParam("community_menu")) CommunityMenu(W);
    w = 0;
    if (div->style == bw_div_style::tabtree) {
        // A click may change the section's list, so the loop walks a copy, which also keeps each
        // item alive until its row is finished.
        const auto items = div->items;
        for (const auto& item : items) {
            if (!item) continue;
            ItemRect = KES::BROWSER_lib::TabTreeRow(W, item->tab, h);
            const GuiRect row = ItemRect;
            // Pressed comes first because it also draws the row; testing the drag first would make
            // the background vanish. LAST_dragging keeps the release that ends a drag from opening
            // the item.
            if (Pressed(row, "bw_item_tabtree1_bg") && !DH_Browser.LAST_dragging) EvaluateClick(item);
            const float m = mrg_tabtree;
            Gui::label({row.x + 32 - m, row.y + m, row.width - 32, 32 - 2 * m},
                       platform::GuiContent(Shown(item->title)), Gui::style("bw_item_tabtree1_txt"));
            if (item->img.img_texture)
                Gui::button({row.x + m, row.y + m, 32 - 2 * m, 32 - 2 * m},
                            platform::GuiContent(item->img.img_texture.get()),
                            Gui::style("bw_item_tabtree1_img"));
            h += 32;
        }
    } else if (div->style == bw_div_style::grid) {
        const auto items = div->items;
        const auto grid =
            KES::BROWSER_lib::LayoutGrid(W, items.size(), static_cast<int>(max_Columns), imgwidth, mrg, h);
        const auto& captionStyle = Gui::style("bw_item_style2_txt");
        // Captions are measured for the cards in view only; every card of a section is as wide.
        const auto titles = SectionTitles(*div);
        // Two lines are the least title height, so short and long captions of up to two lines put
        // what follows at the same offset. The empty check guards cards[0].
        const float twoLines =
            items.empty() ? 0.f : captionStyle.calcHeight(platform::GuiContent("a\na"), grid.cards[0].width);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A null item leaves its cell blank and the other cards keep their places. Cards out
            // of view are skipped too, since h comes from the grid and not from what was drawn.
            if (!items[i]) continue;
            ItemRect = grid.cards[i];
            if (!isRendered(ItemRect.y, ItemRect.height)) continue;
            const std::string caption = CaptionOf(titles, i);
            title_height =
                std::max(captionStyle.calcHeight(platform::GuiContent(caption), ItemRect.width), twoLines);
            DrawCard(items[i], div, caption);
        }
        h = grid.h;
        h_sobrante = grid.h_sobrante;
    }
    // Adds the grid's leftover height and a gap of 20: h 500 with a leftover of 30 becomes 550.
    // The leftover is then cleared so that a following tabtree section does not add it again.
    h += h_sobrante + 20;
    h_sobrante = 0;
    if (!div->grow.empty()) {
        // Called on each pass, in view or not, because a failed fetch is retried only after the
        // section's end has been seen to leave the view. The 40 below is reserved either way, so
        // the content does not jump when the timer appears.
        if (PagingTrigger(div, isRendered(h, 20)))
            if (auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script))
                controller->CreateTimer({W / 2 - 12, h, 24, 24});
        h += 40;
    }
}

// Depends on ItemRect and title_height, which Print_div sets for this card just before the call.
// Parts drawn later lie over earlier ones, so the background must come first and the badges last.
void GUI_BROWSER::DrawCard(const std::shared_ptr<bw_item>& item, const std::shared_ptr<bw_div>& div,
                           const std::string& caption) {
    const GuiRect r = ItemRect;
    const bool compact = fw && fw->view == KES::BROWSER_lib::bw_framework_view::C;
    const std::string desc = Shown(item->desc);
    const GuiRect descButton{r.x + mrg, r.y + mrg + title_height, imgwidth, std::min(32.f, imgwidth / 2)};
    const auto descriptionButton = [&] {
        if (!compact || desc.empty()) return;
        if (Gui::button(descButton, platform::GuiContent(text_short.get()), Gui::style("b_transparent")))
            if (auto flash = sceneObject().getComponent<GUI_FLASH>()) flash->RefreshFlashMsg(desc, 120.f);
    };
    // The description button lies inside the card's own button, so it is issued on both sides of
    // it: first to get the click, then to be visible over the background.
    descriptionButton();
    if (Pressed(r, item->puzzle_selected ? "bw_item_stylePuzzle_bg" : "bw_item_style2_bg") &&
        !DH_Browser.LAST_dragging)
        CardPressed(item, div);
    descriptionButton();
    // The logo is stored in the item itself, so later passes find a picture and the item no longer
    // counts as having none.
    if (!item->img.img_texture) item->img.img_texture = logo;
    // The compact choice looks at the configured imgwidth_grid, not the fitted width: 91 gets the
    // compact style, 90 the transparent one.
    const char* pictureStyle = !compact             ? "bw_item_style2_img"
                               : imgwidth_grid > 90 ? "bw_item_compact_img"
                                                    : "b_transparent";
    Gui::box(r, platform::GuiContent(item->img.img_texture.get()), Gui::style(pictureStyle));
    if (item->miniimg)
        Gui::drawTexture({r.x + r.width - 32, r.y + r.height - 32, 32, 32}, item->miniimg.get());
    if (!caption.empty())
        Gui::label({r.x, r.y, r.width, title_height}, platform::GuiContent(caption),
                   Gui::style("bw_item_style2_txt"));
    if (item->disponibilidad == KES::BROWSER_lib::bw_item_disponibilidad::PR)
        Gui::box({r.x + mrg + imgwidth / 2 - 8, r.y + r.height - mrg - 24, 16, 16},
                 Gui::icon("gui_anticopy_closed"), Gui::style("b_transparent"));
    if (show_swap_indicator) {
        Gui::box({r.x, r.y, 16, 16}, platform::GuiContent(tx_swap_indicator.get()),
                 Gui::style("b_transparent"));
        // Compares pointers, so only the very object chosen for the swap is marked, not another
        // item with equal content.
        if (item == item_to_swap)
            Gui::box({r.x + mrg, r.y + r.height - mrg - 32, r.width - 2 * mrg, 32},
                     platform::GuiContent("CANCELAR"));
    }
}

// Places the controls around the centre: for W 800 they start at 200, 300 and 400, with the search
// icon at 500. The filterby value decides which of them exist on this pass.
void GUI_BROWSER::CommunityMenu(float W) {
    h += 10;
    const float c = W / 2;
    const auto& stage = KES::Pack::STAGEs().main;
    const auto browseForced = [this](const std::string& url) {
        browseurl_prams bup;
        bup.url = url;
        bup.addstep = true;
        bup.forzar = true;
        browserurl(std::move(bup));
    };
    if (stage.StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined && filterby == FilterBy::LAST &&
        Gui::button({c - 200, h, 80, 30}, platform::GuiContent(KES::TRANS_lib::GuiText(315)),
                    Gui::style("bw_filter"))) {
        if (stage.GOs.InPlay.Vertices < kMaxVerticesForNewItem)
            PrepararCrear_item();
        else if (auto flash = sceneObject().getComponent<GUI_FLASH>())
            flash->RefreshFlashMsg("Too many items in scene, please try to submit smaller environment", 10.f);
    }
    // Works while its filter is already active too, and then fetches the list again, because the
    // browse is forced.
    if (Gui::button({c - 100, h, 100, 30}, platform::GuiContent(KES::TRANS_lib::GuiText(316)),
                    Gui::style(filterby == FilterBy::LAST ? "bw_filter_active" : "bw_filter"))) {
        filterby = FilterBy::LAST;
        browseForced("bwm=community_last");
    }
    if (filterby == FilterBy::KEYWORD) {
        keyword = Gui::textField({c, h, 100, 30}, keyword, -1, Gui::style("bw_filter"));
        const bool search =
            Gui::button({c + 100, h, 30, 30}, Gui::icon("gui_search"), Gui::style("b_transparent"));
        if (search || ReturnPressed()) {
            Gui::setKeyboardControl(0);
            browseForced("bwm=community_keyword_" + keyword);
        }
    } else if (Gui::button({c, h, 100, 30}, platform::GuiContent(KES::TRANS_lib::GuiText(317)),
                           Gui::style("bw_filter"))) {
        // Only swaps this button for the text field on the next pass; nothing is browsed until the
        // search icon or Return is pressed.
        filterby = FilterBy::KEYWORD;
    }
    h += 60;
}
