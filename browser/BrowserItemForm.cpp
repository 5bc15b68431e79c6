// Adding and editing an item: the add-item menu at the foot of a page, the preparation of a new
// album, a new composition item or an edit, and the item form with its back and OK buttons.
#include "browser/GUI_BROWSER.h"

#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/EncAes.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/XmlText.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using KES::BROWSER_lib::bw_additemto;
using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {

// Draws the add menu and the item form, and prepares the item the form works on. Each way in (a
// new album, a copy of the stage, an edit) fills createitem_data and sets interfaz to createitem;
// while a stage copy is being made, interfaz is loading. The form is laid out afresh at each
// drawing, with h as the running height, and what the user types goes straight into
// createitem_data. SubmitItem checks the texts and hands that same item to CreateITEM, while the
// back button replaces it with an empty one.
ATLAS_StageTypes StageType() {
    return KES::Pack::STAGEs().main.StageType;
}

// Looks for the release and not the press, so holding the key down does not submit again and
// again.
bool ReturnReleased() {
    for (const auto& e : platform::Input::keyboardEvents())
        if (e.kind == platform::KeyboardEvent::Kind::KeyUp &&
            (e.key == platform::Key::Return || e.key == platform::Key::KeypadEnter))
            return true;
    return false;
}

constexpr float kMenuCountdown = 200;

} // namespace

void GUI_BROWSER::Make_BROWSER_additemmenu(const GuiRect& row) {
    if (interfaz != Interfaz::browser || !fw || !fw->additemmenu) return;
    const float x = row.x, y = row.y, W = row.width;
    const bool wide = DH_Browser.RECT_EXT.width > 300;
    if (additemmenu_expanded != 0) {
        // Counts drawings, not seconds: opened at 200, the menu stands at 199 after its first
        // drawing and closes by itself if nothing is chosen. At 1 it falls to 0, but the buttons
        // are still drawn in this pass; the plus button is back at the next.
        additemmenu_expanded = std::max(0.f, additemmenu_expanded - 1);
        if (Gui::button({x + W / 2 - 50, y, 50, 30}, GuiContent(wide ? "New Album" : "Album"))) {
            additemmenu_expanded = 0;
            PrepararCrear_group();
        }
        if (StageType() != ATLAS_StageTypes::undefined) {
            const std::string kind = StageType() == ATLAS_StageTypes::HtmlLayout ? "2D Page" : "3D";
            if (Gui::button({x + W / 2, y, 50, 30}, GuiContent(wide ? "Copy " + kind : kind)))
                startRoutine(PrepararCrear_item_CORR());
        }
        return;
    }
    const bool online = fw->additemto == bw_additemto::online;
    const bool offline = fw->additemto == bw_additemto::offline && StageType() != ATLAS_StageTypes::undefined;
    if (!online && !offline) return;
    if (Gui::button({x + W / 2 - 15, y, 30, 30}, Gui::icon("gui_plus_black"), Gui::style("b_transparent"))) {
        if (online)
            additemmenu_expanded = kMenuCountdown;
        else
            startRoutine(PrepararCrear_item_CORR());
    }
}

// Copying a bw_item copies its pointers, so without the cloning the four texts would still be
// those of the page's item and typing would change them there. A null text stays null. Other
// things held by pointer, such as the picture, stay shared: replace them rather than change them
// in place.
std::shared_ptr<GUI_BROWSER::bw_item> GUI_BROWSER::EditableCopy(const bw_item& item) {
    auto copy = std::make_shared<bw_item>(item);
    for (auto* text : {&copy->title, &copy->desc, &copy->tags, &copy->onloadmsg})
        if (*text) *text = std::make_shared<KES::TRANS_lib::TransHelper>(**text);
    return copy;
}

void GUI_BROWSER::PrepararCrear_group() {
    interfaz = Interfaz::createitem;
    createitem_data = std::make_shared<bw_item>();
    // Reset wherever the form gets another item, so that no point held for the previous one is
    // carried over.
    last_group_img_point.reset();
    createitem_data->img.img_id.clear();
    createitem_data->tipo = createitem_tipo = KES::BROWSER_lib::bw_item_tipo::G;
    createitem_data->parent_id = fw ? fw->item_id : std::string();
}

void GUI_BROWSER::PrepararEditar(const std::shared_ptr<bw_item>& original) {
    if (!original) return;
    // The form edits a copy: leaving it keeps the page's item as it was; a submission sends the
    // copy and the page is loaded again.
    const auto item = EditableCopy(*original);
    createitem_data = item;
    last_group_img_point.reset();
    createitem_tipo = item->tipo;
    // The id "self" marks a scene or picture carried by the item itself. It is encoded here
    // because the create request sends xml_b64data and img_b64data, not the document or the
    // texture.
    if (item->xml.xml_id == "self") {
        if (item->xml.xml_doc) {
            item->xml.xml_b64data =
                KES::ENC_lib::EncryptAndConverToBase64(KES::ENLACER_lib::DocToString(*item->xml.xml_doc));
            platform::Log::warning("XML prepared " + std::to_string(item->xml.xml_b64data.size()) + " bytes");
        } else {
            platform::Log::error("createitem_data.xml.xml_doc  == null");
        }
    }
    if (item->img.img_id == "self") {
        if (item->img.img_texture && item->img.img_texture_jpgbytes)
            PrepareThumbnailRecord(*item, *item->img.img_texture_jpgbytes);
        else
            platform::Log::error("createitem_data.img.img_texture = null");
    }
    interfaz = Interfaz::createitem;
}

platform::Routine GUI_BROWSER::PrepararCrear_item_CORR() {
    platform::Log::message("PrepararCrear_item_CORR");
    if (StageType() == ATLAS_StageTypes::undefined || interfaz == Interfaz::loading) co_return;
    interfaz = Interfaz::loading;
    auto item = std::make_shared<bw_item>();
    // Has to come before Do_IMG: a captured picture is written to createitem_data, not to the item
    // passed along.
    createitem_data = item;
    last_group_img_point.reset();
    co_await startRoutine(Do_IMG(item));
    co_await startRoutine(Do_XML(item));
    item->tipo = createitem_tipo = KES::BROWSER_lib::bw_item_tipo::F;
    item->parent_id = fw ? fw->item_id : std::string();
    interfaz = Interfaz::createitem;
}

void GUI_BROWSER::PrepararCrear_item() {
    startRoutine(PrepararCrear_item_CORR());
}

// Stores the stage in the item, both as a document and as encoded text. With no composition script
// or no document, the item keeps the xml it had. It takes at least one frame either way.
platform::Routine GUI_BROWSER::Do_XML(std::shared_ptr<bw_item> item) {
    if (COMPS_Script && item) {
        auto doc = COMPS_Script->CopiarStageToDoc(StageType());
        if (doc) {
            item->xml.xml_id = "self";
            item->xml.xml_b64data =
                KES::ENC_lib::EncryptAndConverToBase64(KES::ENLACER_lib::DocToString(*doc));
            item->xml.xml_doc = std::move(doc);
        }
    }
    co_await platform::wait::NextFrame{};
}

void GUI_BROWSER::Make_CREATEITEM(const GuiRect& WindowRect) {
    // Messages of the browsing are cleared when the form opens, not at every drawing: a
    // message the form itself gives (a refused submission) must stay on screen.
    if (!formShown_)
        if (auto flash = sceneObject().getComponent<GUI_FLASH>()) flash->FH.Clear();
    formShown_ = true;
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
    const float backX = bar && bar->LeftBarHidden ? 25.f : 0.f;
    if (Gui::button({backX, 0, 32, 32}, Gui::icon("gui_prev_black"), Gui::style("b_transparent")) ||
        (keyboard && keyboard->CheckESC())) {
        if (keyboard) keyboard->ListenESC_counter = 0;
        interfaz = fw ? fw->interfaz : Interfaz::browser;
        createitem_data = std::make_shared<bw_item>();
        formShown_ = false;
        last_group_img_point.reset();
        return;
    }
    // An offline page needs no press: the form submits itself as soon as it is drawn, though
    // SubmitItem still checks the texts.
    const bool offline = fw && fw->additemto == bw_additemto::offline;
    // RECT_int is set further down, so the button is placed by the width of the last drawing: 400
    // puts it at 358.
    if (Gui::button({DH_CreateItem.RECT_int.width - 42, 10, 32, 32}, Gui::icon("gui_OK"),
                    Gui::style("b_transparent")) ||
        ReturnReleased() || offline)
        SubmitItem();
    auto& DH = DH_CreateItem;
    DH.RECT_EXT = {0, 50, WindowRect.width + 20, WindowRect.height - 50};
    // Here h is still the height the rows reached earlier, so the scroll length follows a growing
    // text one drawing later. For a window 400 wide, RECT_EXT is 420 and the content 400.
    DH.RECT_int = {0, 0, DH.RECT_EXT.width - 20, h};
    DH.RECT_ACTIVE = {WindowRect.x + DH.RECT_EXT.x, WindowRect.y + DH.RECT_EXT.y, DH.RECT_EXT.width - 20,
                      DH.RECT_EXT.height};
    // Made once and kept; it captures this, so it must not be called after the browser is gone.
    if (!DH.FxH)
        DH.FxH =
            std::make_shared<KES::FxHandler>([this](const KES::FxArgs&) { Make_CREATEITEM_DragablArea(); });
    if (const auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script))
        controller->DraggableScrollView(DH);
}

void GUI_BROWSER::SubmitItem() {
    auto& item = *createitem_data;
    // A null text is let through; the first incomplete one stops the submission and leaves the
    // form open.
    for (const auto& text : {item.title, item.desc, item.onloadmsg, item.tags})
        if (text && !text->isComplete()) {
            if (auto flash = sceneObject().getComponent<GUI_FLASH>())
                flash->RefreshFlashMsg("Fill All languages before submit the element to the server", 10.f,
                                       0.f, 0.f);
            return;
        }
    // The last argument marks a submission from the form: on a server error CreateITEM brings the
    // form back with this item. With no page the target is undefined and nothing is sent.
    startRoutine(CreateITEM(createitem_data, true, fw ? fw->additemto : bw_additemto::undefined, true));
}

void GUI_BROWSER::Make_CREATEITEM_DragablArea() {
    if (!createitem_data) createitem_data = std::make_shared<bw_item>();
    auto& item = *createitem_data;
    const float Wc = DH_CreateItem.RECT_int.width;
    // With Wc at 400 the text column starts at 100 and is 280 wide; with Wc at 1200 it starts at
    // 300 and stops at the limit of 768.
    const float M = std::min(768.f, 0.75f * Wc - 20);
    const float L = Wc / 4;
    const bool online = fw && fw->additemto == bw_additemto::online && !KES::Pack::USER().CREDS.IsDemo();
    const auto& labelStyle = Gui::style("h5_center");
    const auto& areaStyle = Gui::style("skin.textarea");
    // The multi-language areas and their language switcher are the translation editor's.
    auto* editor = sceneObject().getComponent<GUI_TRANSEDITOR>().get();
    // Height of a row: the text's own plus 20, but not under least. With least at 45, a text of 20
    // gives 45 and one of 40 gives 60.
    const auto measured = [&](const Text& text, float least) {
        if (!text) return least;
        const float width = 0.75f * Wc - 20;
        const float needed = editor ? editor->TextArea_CalcHeight(*text, areaStyle, width)
                                    : areaStyle.calcHeight(GuiContent(text->EditableMsg()), width);
        return std::max(least, needed + 20);
    };
    const auto textRow = [&](int label, const Text& text, float least) {
        const float rowH = measured(text, least);
        Gui::label({0, h, L, rowH}, GuiContent(KES::TRANS_lib::GuiText(label)), labelStyle);
        if (text && editor) {
            editor->TextArea({L, h, M, rowH}, *text, areaStyle);
        } else if (text) {
            const std::string before = text->EditableMsg();
            const std::string after = Gui::textArea({L, h, M, rowH}, before, -1, areaStyle);
            if (after != before) text->EditableMsg(after);
        }
        h += rowH;
    };
    w = 0;
    h = 0;
    const auto* picture = item.img.img_texture ? item.img.img_texture.get() : logo.get();
    // Centred on the text column: with Wc at 400, 140 + 100 - 64 = 176. A press makes the
    // thumbnail anew.
    if (Gui::button({M / 2 + Wc / 4 - 64, h, 128, 128}, GuiContent(picture), Gui::style("b_transparent")))
        startRoutine(Do_IMG(createitem_data));
    h += 128;
    if (online) {
        if (Gui::button({M / 2 + Wc / 4 - 20, h, 40, 40}, GuiContent("+")))
            Prepare_GalleryImageToCreateItem();
        h += 40;
    }
    h += 20;
    if (editor) editor->ShowLangSwitcher({L, h, 200, 24});
    h += 40;
    textRow(1400, item.title, 45);
    textRow(1401, item.desc, 45);
    textRow(1402, item.tags, 36);
    if (online) {
        const float rowH = measured(item.tags, 36);
        Gui::label({0, h, L, rowH}, GuiContent(KES::TRANS_lib::GuiText(1406)), labelStyle);
        item.alias = Gui::textArea({L, h, M, 40}, item.alias, -1, areaStyle);
        h += 80;
        using Availability = KES::BROWSER_lib::bw_item_disponibilidad;
        // Read before the button, so a press turns the value that was drawn: PR becomes PU,
        // anything else becomes PR.
        const bool closed = item.disponibilidad == Availability::PR;
        Gui::label({0, h, L, 40}, GuiContent(KES::TRANS_lib::GuiText(1405)), labelStyle);
        if (Gui::button({L, h, 40, 40}, Gui::icon(closed ? "gui_anticopy_closed" : "gui_anticopy_open"),
                        Gui::style("b_transparent")))
            item.disponibilidad = closed ? Availability::PU : Availability::PR;
        h += 60;
        if (item.tipo == KES::BROWSER_lib::bw_item_tipo::G) {
            using View = KES::BROWSER_lib::bw_item_view;
            const bool compact = item.view == View::C;
            Gui::label({0, h, L, 40}, GuiContent(KES::TRANS_lib::GuiText(1404)), labelStyle);
            if (Gui::button({L, h, 40, 40}, Gui::icon(compact ? "gui_compact" : "gui_maximized"),
                            Gui::style("b_transparent")))
                item.view = compact ? View::M : View::C;
            h += 60;
        }
        h += 60;
    }
    // Stands outside the online block, so demo users get this row too.
    if (item.tipo == KES::BROWSER_lib::bw_item_tipo::G) AlbumPointsRow(item, L);
    // From here h is the full height of the content, which Make_CREATEITEM reads at the next
    // drawing.
    h += 40;
}

// Starts at the current h and moves it down by 250: 200 of picture, 10 of gap and 40 for the
// button.
void GUI_BROWSER::AlbumPointsRow(bw_item& album, float x) {
    // The album's picture with its points, each opening one of its items.
    const GuiRect picture{x, h, 300, 200};
    const auto* texture = album.group_img.texture ? album.group_img.texture.get() : logo.get();
    Gui::drawTexture(picture, texture, platform::ScaleMode::ScaleToFit);
    // Inside the group, positions count from the picture's corner, hence the 0, 0 below; endGroup
    // has to come before the button, which is placed in form coordinates again.
    Gui::beginGroup(picture);
    Draw_GropImgPoints(true, album.group_img, picture.width, picture.height);
    PlaceGroupImgPoint(album.group_img, {0, 0, picture.width, picture.height});
    Gui::endGroup();
    h += picture.height + 10;
    if (Gui::button({x, h, 300, 30}, GuiContent(KES::TRANS_lib::GuiText(191)), Gui::style("w_cent_buttrow")))
        Get_GroupImg_Points(createitem_data);
    h += 40;
}
