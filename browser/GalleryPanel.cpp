// The gallery panel by its step, and the grid of uploads (with the built-in pictures for the
// item form) in its kinetic scroll view.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasTexture.h"
#include "core/AtlasStage.h"
#include "core/EventArgs.h"
#include "core/FlashMsg.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FileBrowser.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {
// Draws the gallery panel for the current step and turns presses on it into actions. MakeCONTENTs
// runs on each drawing pass and picks the view from step; the main view hands its rectangles to
// the draggable scroll view, and Make_GALLERY_DragablArea fills that view with tiles. The two
// halves share DH_IMGCREATORGALLERY and the content height h, which is computed while the grid is
// drawn and used when the rectangles are set up. A picked upload leaves through OnSelectFX, while
// a built-in picture is written straight into the item being created.
constexpr float kTile = 100, kRow = 140;
} // namespace

// The step is tested afresh for each view, so a step changed by one view takes effect in the same
// pass: pressing the upload button in MakeMain can already bring up the file browser below. The
// origin is stored first because Make_Gallery needs it to place the drag area on screen.
void GUI_IMGCREATOR::MakeCONTENTs(const GuiRect& W) {
    panelOrigin_ = {W.x, W.y};
    if (step == Step::main) MakeMain(W);
    if (step == Step::filebrowser) MakeFileBrowser(W);
    if (step == Step::uploading)
        if (auto* gui = controller()) gui->CreateTimer({W.width / 2 - 12, W.height / 2 - 12, 24, 24});
}

void GUI_IMGCREATOR::MakeMain(const GuiRect& W) {
    if (BackPressed()) BACK();
    Gui::label({45, 20, W.width - 150, 30}, GuiContent(KES::TRANS_lib::GuiText(390)), Gui::style("h1_left"));
    // While a list or an upload is under way only the title is drawn, so neither a second refresh
    // nor a second upload can be started from these buttons.
    if (WaitingForGalleryDOWNLOADED || UploadingIMG) return;
    if (Gui::button({W.width - 150, 20, 100, 30}, GuiContent(KES::TRANS_lib::GuiText(398))))
        UploadFILE_IMG_externalcall({10, 70, W.width - 20, W.height - 90});
    HighQuality = Gui::toggle({W.width - 220, 30, 50, 30}, HighQuality, GuiContent("HD"));
    if (Gui::button({W.width - 40, 20, 30, 30}, Gui::icon("gui_refresh"), Gui::style("b_transparent")))
        Solicitar_NuevoPACK();
    // Tested again because the upload button above may just have switched the step to the file
    // browser.
    if (step == Step::main) Make_Gallery({10, 70, W.width + 20, W.height - 90});
}

void GUI_IMGCREATOR::MakeFileBrowser(const GuiRect&) {
    if (BackPressed()) {
        if (auto* gui = controller(); gui && gui->GUI_KEYBOARD_Script)
            gui->GUI_KEYBOARD_Script->ListenESC_counter = 0;
        step = Step::main;
        return;
    }
    auto holder = sceneObject().getComponent<GUI_FileBrowser>();
    if (!holder) return;
    if (const auto chosen = holder->RenderFB()) {
        // The step goes back before the file is taken: the upload started from there sets its own
        // step, which a later assignment here would overwrite.
        step = Step::main;
        TakePickedFile(*chosen);
    }
}

void GUI_IMGCREATOR::Make_Gallery(const GuiRect& area) {
    auto& DH = DH_IMGCREATORGALLERY;
    DH.RECT_EXT = area;
    // The height comes from the last drawing of the grid, since h is only computed in
    // Make_GALLERY_DragablArea.
    DH.RECT_int = {0, 0, area.width - 20, h};
    // Where a drag scrolls the grid: on screen, as the page panel places its own.
    DH.RECT_ACTIVE = {panelOrigin_.x + area.x, panelOrigin_.y + area.y, area.width - 20, area.height};
    if (auto* gui = controller()) gui->DraggableScrollView(DH);
}

int GUI_IMGCREATOR::GridColumns(float contentWidth) {
    // A width of 520 gives (520 - 20) / 100 = 5 columns. The minimum of one matters on a narrow
    // panel, because callers divide by the result.
    return std::max(1, static_cast<int>(std::floor((contentWidth - 20) / kTile)));
}

void GUI_IMGCREATOR::Make_GALLERY_DragablArea(const KES::FxArgs&) {
    const GuiRect R = DH_IMGCREATORGALLERY.RECT_int;
    const int n = GridColumns(R.width);
    const auto count = static_cast<int>(gallerytextures.size());
    // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3.
    const int r = (count + n - 1) / n;
    w = kTile * static_cast<float>(n);
    // Nine spare rows follow the uploads; 3 rows of uploads make the content 140 * 12 = 1680 high.
    h = kRow * static_cast<float>(r + 9);
    GalleryViewVector = Gui::beginScrollView(R, GalleryViewVector, {0, 0, w, h});
    const float visibleBottom = GalleryViewVector.y + R.height;
    // A copy: a deletion or a selection may change the list while it is drawn.
    const auto entries = gallerytextures;
    for (int i = 0; i < count; ++i) {
        // Entry 7 in 3 columns lands at x = 100, y = 280.
        const float x = kTile * static_cast<float>(i % n), y = kRow * static_cast<float>(i / n);
        // Entries are laid out row by row, so once one starts below the visible bottom, the
        // remaining ones do too.
        if (!(y < visibleBottom)) break;
        DrawTile(entries[static_cast<std::size_t>(i)], {x, y, kTile, kTile});
        // The trash button sits under the 100-high tile, in the 40 left over by the row height, so
        // pressing it does not also press the picture.
        DrawTrash(entries[static_cast<std::size_t>(i)], {x + 75, y + 100, 20, 20});
    }
    if (forCreateItem_) DrawBuiltInPictures(n, count, visibleBottom);
    Gui::endScrollView();
}

void GUI_IMGCREATOR::DrawTile(const std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>& entry,
                              const GuiRect& tile) {
    // An empty entry draws nothing but keeps its place in the grid.
    if (!entry) return;
    // A copy of the skin's style, so the padding and margin set here stay with these tiles.
    auto tileStyle = Gui::skin().button;
    tileStyle.padding = {5, 5, 5, 5};
    tileStyle.margin = {5, 5, 5, 5};
    if (!Gui::button(tile, GuiContent(entry->texture.get()), tileStyle)) return;
    // A press that ends a drag of the grid is no pick, and nothing is picked while the item
    // form waits for the picture picked before.
    if (DH_IMGCREATORGALLERY.LAST_dragging || waitingForItemPicture_) return;
    // With shift held, a press shows the id instead of picking the picture.
    if (KES::Pack::STAGEs().main.ACT.LAST.SHIFTPRESSED) {
        Flash("id:  " + entry->ID(), 5, static_cast<int>(flashtype::undefined));
        return;
    }
    OnSelectFX.invoke(KES::AO_arg(entry));
}

// Deletion takes two presses: the first arms the entry by setting its counter to 10, and only a
// press on the red button while the counter is above zero sends the request. The counter lives in
// the shared entry, so it survives the copying of the list.
void GUI_IMGCREATOR::DrawTrash(const std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>& entry,
                               const GuiRect& button) {
    if (!entry) return;
    auto& counter = entry->prepared_for_deletion_counter;
    if (counter > 0) {
        // Counted down only while the tile is drawn; when it reaches zero the plain button returns
        // and the entry must be armed again.
        counter -= platform::FrameClock::deltaTime();
        if (Gui::button(button, Gui::icon("gui_trash"), Gui::style("bw_redbutt"))) {
            platform::Log::message("Solicitar BORRAR UPLOAD REFERENCE");
            pack -= 1;
            startRoutine(Solicitar_BORRARIMGREFERENCE(entry));
        }
        return;
    }
    if (Gui::button(button, Gui::icon("gui_trash"))) counter = 10;
}

void GUI_IMGCREATOR::DrawBuiltInPictures(int n, int count, float visibleBottom) {
    auto* gui = controller();
    if (!gui) return;
    // Leaves at least one blank row after the uploads: 7 uploads in 3 columns fill rows 0 to 2,
    // and the pictures start at row 7 / 3 + 2 = 4.
    const int firstRow = count / n + 2;
    const auto& pictures = gui->GUI_FOLDERthumbs.pimg;
    for (std::size_t m = 0; m < pictures.size(); ++m) {
        const int i = static_cast<int>(m);
        const float x = kTile * static_cast<float>(i % n), y = kRow * static_cast<float>(firstRow + i / n);
        if (!(y < visibleBottom)) break;
        const auto* picture = pictures[m].get();
        if (!Gui::button({x, y, kTile, kTile}, GuiContent(picture))) continue;
        if (DH_IMGCREATORGALLERY.LAST_dragging || waitingForItemPicture_) continue;
        auto browser = sceneObject().getComponent<GUI_BROWSER>();
        if (browser) {
            if (!browser->createitem_data)
                browser->createitem_data = std::make_shared<KES::BROWSER_lib::bw_item>();
            auto& img = browser->createitem_data->img;
            img.img_id = "pimg:" + pictures[m].name;
            img.img_texture = gui->GUI_FOLDERthumbs.SharedPIMG(pictures[m].name);
            // Image data left from an earlier choice must not stay beside the new id and texture.
            img.img_b64data.clear();
        }
        BACK();
        return;
    }
}
