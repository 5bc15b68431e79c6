// The points over an album's picture: each opens one item of the album. In the item form they
// are placed, moved and removed; elsewhere a first click names the item and a second opens it.
#include "browser/GUI_BROWSER.h"

#include "browser/BwDiv.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

using platform::Gui;
using platform::GuiRect;

namespace {

using KES::BROWSER_lib::bw_group_img;
using KES::BROWSER_lib::bw_group_img_point;

constexpr float kSide = 20;

bool Unplaced(const bw_group_img_point& p) {
    return p.pos[0] == 0 || p.pos[1] == 0;
}

// A long press (over 0.8 s) or a right-button release.
bool LongOrRightRelease() {
    const auto& mouse = KES::Pack::MOUSE();
    return std::max(mouse.LeftTimePressed, mouse.Last_LeftTimePressed) > 0.8f || mouse.LAST_RightPressed;
}

std::string Title(const KES::BROWSER_lib::bw_item& item) {
    return item.title ? item.title->GetTransMsg() : std::string();
}

} // namespace

void GUI_BROWSER::Get_GroupImg_Points(const std::shared_ptr<bw_item>& album) {
    if (!album) return;
    browseurl_prams bup;
    bup.url = "bwg=" + album->id;
    bup.forzar = true;
    bup.createitem_data = createitem_data;
    browserurl(std::move(bup));
}

void GUI_BROWSER::Draw_GropImgPoints(bool editable, bw_group_img& picture, float width, float height) {
    auto flash = sceneObject().getComponent<GUI_FLASH>();
    int unplaced = 0;
    for (std::size_t i = 0; i < picture.points.size(); ++i) {
        auto& point = picture.points[i];
        // Unplaced points wait in a row along the top.
        const GuiRect button =
            Unplaced(point)
                ? GuiRect{25.f * static_cast<float>(unplaced++), 0, kSide, kSide}
                : GuiRect{point.pos[0] * width - kSide / 2, point.pos[1] * height - kSide / 2, kSide, kSide};
        if (!Gui::button(button, {}, Gui::style("bw_groupimg_point"))) continue;
        const auto linked = point.linked_item.lock();
        if (editable) {
            if (KES::Pack::STAGEs().main.ACT.AA.ALTPRESSED) {
                last_group_img_point.reset(); // the later points move up
                picture.points.erase(picture.points.begin() + static_cast<std::ptrdiff_t>(i));
                return; // the rest is drawn from the next pass
            }
            last_group_img_point = i;
            if (LongOrRightRelease()) {
                point.pos[0] = point.pos[1] = 0;
            } else if (flash) {
                flash->RefreshFlashMsg(
                    point.identificador + (linked ? "\n" + Title(*linked) : std::string()) +
                        "\n\n Right click or press 1sec on other location to set new location.\n "
                        "Right click again over this point to remove",
                    5.f);
            }
            continue;
        }
        OpenPointItem(point.identificador);
    }
}

void GUI_BROWSER::OpenPointItem(const std::string& identificador) {
    auto flash = sceneObject().getComponent<GUI_FLASH>();
    if (!fw || !flash) return;
    for (const auto& div : fw->divs) {
        if (!div) continue;
        for (const auto& item : div->items) {
            if (!item || (item->id != identificador && item->alias != identificador)) continue;
            if (KES::Pack::STAGEs().main.ACT.LAST.SHIFTPRESSED) {
                flash->RefreshFlashMsg("id:  " + item->id + "\nalias:  " + item->alias, 5.f);
            } else if (flash->CurrentMsg && flash->CurrentMsg->msg == Title(*item)) {
                flash->FH.Clear();
                EvaluateClick(item);
            } else {
                flash->RefreshFlashMsg(Title(*item), 5.f);
            }
        }
    }
}

void GUI_BROWSER::PlaceGroupImgPoint(bw_group_img& picture, const GuiRect& area) {
    // The hint of the form promises it: a right click or a 1 s press elsewhere on the picture
    // moves the point last clicked there.
    if (!last_group_img_point || *last_group_img_point >= picture.points.size() || !LongOrRightRelease())
        return;
    const glm::vec2 at = Gui::pointerPosition() - glm::vec2(area.x, area.y);
    if (at.x <= 0 || at.y <= 0 || at.x >= area.width || at.y >= area.height) return;
    auto& point = picture.points[*last_group_img_point];
    point.pos[0] = at.x / area.width;
    point.pos[1] = at.y / area.height;
}
