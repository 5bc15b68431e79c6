// The frame page: the key strip, the key, caption and "Camera and Icon" sections, then the
// structures' visibility.
#include "annotation/GUI_ENVIRONMENT.h"

#include "annotation/GUI_TIMELINE.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"

#include <cmath>

using platform::Gui;
using platform::GuiRect;

namespace {

// Looked up on each call, so the page works on the main stage's current timeline and keeps no
// pointer of its own.
auto& Timeline() {
    return KES::Pack::STAGEs().main.TIMELINE;
}

// Equal widths unless asked to follow the pauses, and then only with a positive total.
float KeyWidth(bool adjust, const KES::TIMELINE_lib::TimeKey& key, float total, float span, float equal) {
    // The test is written as a negation so that a total that is not a number also falls back to
    // equal widths. With a total of 10 and a span of 400, a pause of 2 gives 80, and a negative
    // pause gives 0.
    if (!adjust || !(total > 0)) return equal;
    return std::max(0.0f, key.PauseDelay / total * span);
}

} // namespace

// Lays the key cells from left to right with w as cursor and keeps three row heights of the width
// for the play buttons. Dividing by KeyCount + 1 leaves spare room: a 300 wide, 24 high strip has
// a span of 228, so four keys get ceil(228 / 5) = 46 each and end 184 past r.x.
void GUI_ENVIRONMENT::MakeTIMELINE(const GuiRect& r) {
    auto* player = timeline();
    auto& T = Timeline();
    if (!player || T.KeyCount <= 0) return;
    const float span = r.width - 3 * r.height;
    const float equal = std::ceil(span / static_cast<float>(T.KeyCount + 1));
    w = r.x;
    for (int i = 0; i < T.KeyCount; ++i) {
        const auto key = GUI_TIMELINE::KeyAt(i);
        // An empty slot takes no width, so the cells after it move left, but i still counts it and
        // a click goes to the right key.
        if (!key) continue;
        const float kw = KeyWidth(adjust_keysize, *key, player->TotalDuration, span, equal);
        const auto& style = Gui::style(i == T.CurrK_index ? "GS_KeyFreeze_Focused" : "GS_KeyFreeze");
        if (Gui::button({w, r.y, kw - 1, r.height}, "", style)) player->GoKey(i);
        w += kw;
    }
    // The buttons stand at the span's length, wherever the last cell ended, so they stay put when
    // the key widths change. Their row comes from h, which the caller also passes as r.y.
    w = span;
    player->MakePlayButtons({w, h, 3 * r.height, r.height});
}

// Drawn from the top on every pass, with h moved down by each section. A click acts at once, so
// the lines below it already work with the changed timeline; that is why the key and its index are
// read again between sections.
void GUI_ENVIRONMENT::Make_FRAME_DragablArea(const KES::FxArgs&) {
    h = 0;
    w = 0;
    auto* player = timeline();
    if (!player) return;
    auto& T = Timeline();
    const float width = W();
    const auto& center = Gui::style("ev_h5_center");
    Header("Timeline", menu_timeline);
    if (menu_timeline) {
        if (T.KeyCount > 0) {
            MakeTIMELINE({w + 5, h, width - 5, 24});
        } else if (Gui::button({0, h, 100, 20}, "Add key", center)) {
            // An empty timeline gets two keys at once, both copied from the present stage. Each
            // copy goes to the first unused index and the count is raised after it, so KeyCount
            // runs from 0 to 2 and the keys are 0 and 1.
            player->CopyStageToKey(T.KeyCount);
            T.KeyCount += 1;
            player->CopyStageToKey(T.KeyCount);
            T.KeyCount += 1;
            T.CurrK_index = 0;
            // Has to follow the new count, because KeyAt gives nothing for an index at or beyond
            // KeyCount.
            T.CurrK = GUI_TIMELINE::KeyAt(0);
            player->CountTotalDuration();
            player->PropagateAllEvents();
        }
        h += 30;
    }
    if (T.CurrK && T.KeyCount > 0) {
        w = 0;
        Header("Key", menu_key);
        if (menu_key) {
            // Three columns of a third each, centred: a width of 300 gives c = 100 and x0 = 0.
            const float c = width / 3, x0 = width / 2 - 1.5f * c;
            // The new key is asked for at the index right after the current one.
            if (Gui::button({x0, h, c, 40}, "Add key", center)) player->IntercalarKey(T.CurrK_index + 1);
            if (Gui::button({x0 + c, h, c, 20}, "Move key +1", center))
                player->IntercambiarKeys(T.CurrK_index, 1);
            if (Gui::button({x0 + c, h + 20, c, 20}, "Move key -1", center))
                player->IntercambiarKeys(T.CurrK_index, -1);
            if (Gui::button({x0 + 2 * c, h, c, 40}, "Delete key", center)) player->DeleteKey(T.CurrK_index);
            h += 45;
            const float x1 = width / 2 - 50;
            if (Gui::button({x1, h, 20, 20}, "-", center)) player->ChangeFreezeTime(T.CurrK_index, -1);
            // Fetched after the buttons above, which may have moved or deleted keys, and null when
            // the index no longer holds one; the delay then reads 0.
            const auto key = GUI_TIMELINE::KeyAt(T.CurrK_index);
            Gui::button({x1 + 20, h, 60, 20}, "Delay " + KES::NumberText::General(key ? key->PauseDelay : 0),
                        center);
            if (Gui::button({x1 + 80, h, 20, 20}, "+", center)) player->ChangeFreezeTime(T.CurrK_index, 1);
            h += 25;
        }
    }
    // Worked out after the key buttons so that it follows the new count. The width is rounded up:
    // 300 over 7 keys gives 43.
    keycell = T.KeyCount > 0 ? std::ceil(width / static_cast<float>(T.KeyCount)) : 0;
    // Repairs a negative index and a missing current key before the sections below use T.CurrK
    // without a test of their own.
    if (T.CurrK_index < 0) T.CurrK_index = 0;
    if (!T.CurrK) T.CurrK = GUI_TIMELINE::KeyAt(T.CurrK_index);
    if (!T.CurrK || T.KeyCount <= 0) return;

    Header("Caption", menu_caption);
    if (menu_caption) {
        auto editor = platform::Scene::current().findComponent<GUI_TRANSEDITOR>();
        if (KES::Pack::TRANS().locales_count_enabled > 1 && editor) {
            editor->ShowLangSwitcher({5, h, width - 10, 24});
            h += 24;
        }
        if (editor) editor->TextArea({5, h, width - 10, 60}, T.CurrK->msg, Gui::skin().textArea);
        // The space is taken even without an editor, so the sections below keep their place.
        h += 65;
    }

    w = 0;
    Header("Camera and Icon", menu_indicator);
    if (menu_indicator) {
        h += 10;
        // Tested once, before the copy button can change the key, and handed to the player while
        // the section is open.
        const bool matches = CameraMatchesKey();
        player->cercaniaIndicator = matches;
        const auto& aa = KES::Pack::STAGEs().main.ACT.AA;
        // While the camera moves nothing is offered.
        const bool moving = T.Playing || aa.orbitando;
        float section = 60;
        if (!moving && matches) {
            MakeIndicatorEditor();
            // The editor has already moved h by 24, so 36 more makes the same 60 as the other
            // cases and the layout doesn't jump.
            section = 36;
        } else if (!moving && Gui::button({width / 2 - 48, h, 96, 48}, "Copy camera position", center)) {
            player->CopyStageToKey(T.CurrK_index);
            // Read again from the slot, so that CurrK is the record the slot holds after the copy.
            T.CurrK = GUI_TIMELINE::KeyAt(T.CurrK_index);
        }
        h += section;
    }

    w = 0;
    Header("3D Models (Visibility) ", menu_models);
    if (menu_models) MakeVisibilitySection();
}
