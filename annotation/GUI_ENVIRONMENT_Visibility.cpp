// The "3D Models (Visibility) " section: the three bulk buttons and one row of key cells per
// structure. Every change is a fixed visibility event in a key's list, mirrored in the
// structure's per-key slots.
#include "annotation/GUI_ENVIRONMENT.h"

#include "annotation/GUI_TIMELINE.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/TOOLS_lib.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"

#include <vector>

using platform::Gui;
using namespace KES::TIMELINE_lib;

namespace {

auto& Timeline() {
    return KES::Pack::STAGEs().main.TIMELINE;
}

auto& InPlay() {
    return KES::Pack::STAGEs().main.GOs.InPlay;
}

// Gives a list of its own, so callers can change selection and events while they walk it.
std::vector<std::shared_ptr<KES::ObjDat>> InPlayList(bool selectedOnly) {
    std::vector<std::shared_ptr<KES::ObjDat>> list;
    for (const auto& od : InPlay().objs) {
        // The first empty entry ends the used part of the array; nothing after it is read.
        if (!od) break;
        if (!selectedOnly || od->AdH._selected) list.push_back(od);
    }
    return list;
}

// Builds a new fixed visibility event for one structure. The target is set by pointer in each case
// and by ID only when the structure has its information record.
std::shared_ptr<EventoInf_visibility> Fixed(const std::shared_ptr<KES::ObjDat>& od, bool val) {
    auto E = std::make_shared<EventoInf_visibility>();
    E->eventokey = EventoKey::fixedkey;
    E->eventotype = EventoType::visibility;
    if (od->informacion) E->TargetEstructure_ID = od->informacion->ID();
    E->TargetEstructure_OD = od;
    E->val = val;
    return E;
}

// The slot of key i of a structure, or none.
std::shared_ptr<EventoInf_visibility> SlotAt(const KES::ObjDat& od, int i) {
    const auto& slots = od.AdT.Get_eventos_visibility();
    return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)] : nullptr;
}

// Removes the fixed event of key j that the slot mirrors, and empties the slot.
void DropFixedEvent(KES::ObjDat& od, int j) {
    // The slot's event is what finds its counterpart in the key's list, so it is fetched before
    // the slot is cleared. The slot is emptied even when the key or the counterpart is missing.
    // Callers refill the slots afterwards.
    const auto slot = SlotAt(od, j);
    if (!slot) return;
    if (auto key = GUI_TIMELINE::KeyAt(j))
        if (auto E = key->eventos.FindEvent(slot)) key->eventos.Delete_Evento(E);
    od.AdT.Clear_evento(j);
}

} // namespace

// Makes the selection the visible set at the current key alone: with 2 of 5 structures selected, 2
// get a fixed true and 3 a fixed false there. The following key is first fixed at the value it
// had, so the change does not run on into later keys.
void GUI_ENVIRONMENT::ShowOnlySelected() {
    auto& T = Timeline();
    const auto& list = InPlay();
    auto* player = timeline();
    // With none or all selected there is nothing to tell apart, so the timeline is left untouched.
    if (!(list.n_selected > 0 && list.n_selected < list.n_counter) || !player) return;
    const int current = T.CurrK_index;
    auto key = GUI_TIMELINE::KeyAt(current);
    if (!key) return;
    for (const auto& od : InPlayList(false)) {
        // Must come before the current key is written: the value kept has to be the one from
        // before this change. The last key has no next one and skips this.
        if (auto next = GUI_TIMELINE::KeyAt(current + 1)) {
            auto kept = Fixed(od, od->AdT.eventos_visibility_find_interpolatedvalue(current + 1));
            Eventos::PropagateEvento(next->eventos.Add_Evento(kept), current + 1);
        }
        Eventos::PropagateEvento(key->eventos.Add_Evento(Fixed(od, od->AdH._selected)), current);
        od->AdT.Fill_eventos_visibility();
    }
    // Removes the fixed events that turn out to repeat the key before. If a structure was already
    // hidden at the next key and is now hidden here too, the event just kept there goes again.
    PurgarTimeline_OD();
    player->GoKey(current);
    // Last, because the selection flags decide each event's value in the loop above.
    KES::TOOLS_lib::Deseleccionar_Todo();
}

// Turns visibility at the current key into a selection, replacing the old one for each structure
// that has a slot there; the others keep their state.
void GUI_ENVIRONMENT::SelectVisible() {
    const int current = Timeline().CurrK_index;
    for (const auto& od : InPlayList(false)) {
        const auto slot = SlotAt(*od, current);
        if (!slot) continue;
        if (slot->val)
            od->AdH.Select();
        else
            od->AdH.Deselect();
    }
    // Shows all structures in play again, so the deselected ones can be seen and clicked too.
    if (auto* player = timeline()) player->UnHide();
}

// Works on the selected structures or, with none selected, on the last clicked one.
void GUI_ENVIRONMENT::DeleteVisibilityKeys() {
    auto targets = InPlayList(true);
    if (targets.empty())
        if (auto last = LastClicked()) targets.push_back(last);
    for (const auto& od : targets) {
        for (int j = 0; j < Timeline().KeyCount; ++j) {
            const auto slot = SlotAt(*od, j);
            // Interpolated slots have no fixed event to remove; they are worked out anew by the
            // refill after the loop.
            if (slot && slot->eventokey == EventoKey::fixedkey) DropFixedEvent(*od, j);
        }
        od->AdT.Fill_eventos_visibility();
    }
    // Goes to the key it is already on, so that the stage takes up the changed events.
    if (auto* player = timeline()) player->GoKey(Timeline().CurrK_index);
}

void GUI_ENVIRONMENT::MakeVisibilitySection() {
    auto* player = timeline();
    if (!player) return;
    w = 0;
    const float width = W();
    float buttons = width;
    // With hidden structures a 40 wide button stands beside the three rows, as high as all of them
    // together (3 x 40 = 120), and they give up 41 of their width.
    if (InPlay().n_hidden > 0) {
        if (Gui::button({width - 40, h, 40, 120}, player->TX_UNHIDE.get(), Gui::style("ev_h5_center")))
            player->UnHide();
        buttons = width - 41;
    }
    const auto& left = Gui::style("ev_h5_left");
    if (Gui::button({w, h, buttons, 40},
                    {"  Show only selected models (on this key)", selected_to_unique.get()}, left))
        ShowOnlySelected();
    h += 40;
    if (Gui::button({w, h, buttons, 40},
                    {"  Select models wich are visible (on this key)", visibility_to_selected.get()}, left))
        SelectVisible();
    h += 40;
    if (Gui::button({w, h, buttons, 40}, {"  Delete visibility keys", restore_visibility.get()}, left))
        DeleteVisibilityKeys();
    h += 40;
    w = 0;
    // Without a selection the only row is that of the last clicked structure, if there is one.
    if (InPlay().n_selected <= 0) {
        if (auto last = LastClicked()) CreateRow(EventoType::visibility, last, width, keycell);
        h += 20;
    } else {
        for (const auto& od : InPlayList(true)) {
            CreateRow(EventoType::visibility, od, width, keycell);
            w = 0;
            // The row has already moved h by 20 for its name; this 20 is for its key cells, which
            // are at most 19 high.
            h += 20;
        }
        h += 60;
    }
    h += 50;
}

// Draws the name and, below it, one cell per key slot, green for visible and red for hidden, with
// a star on fixed events. A structure without events shows its name only.
void GUI_ENVIRONMENT::CreateRow(EventoType eventotype, const std::shared_ptr<KES::ObjDat>& OD, float RowWidth,
                                float keysize) {
    w = 0;
    if (!OD) return;
    const std::string name = OD->informacion ? OD->informacion->nameTRANSLATED.TransMsg : std::string();
    Gui::label({0, h, RowWidth, 20}, name.substr(0, 25), Gui::style("h5_left"));
    h += 20;
    if (eventotype != EventoType::visibility || !OD->AdT.HasEvents()) return;
    auto* player = timeline();
    auto& T = Timeline();
    // A copy: a click changes the slots.
    const auto slots = OD->AdT.Get_eventos_visibility();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        // The copied list still shares its events with the structure, so a toggle below changes
        // the slot's own event.
        const auto& EV = slots[static_cast<std::size_t>(i)];
        // The refill reaches the structure but not the copy, so this cell is left out now and can
        // appear on the next pass.
        if (!EV) {
            OD->AdT.Fill_eventos_visibility();
            continue;
        }
        const auto key = GUI_TIMELINE::KeyAt(i);
        float width = keysize;
        // The same rule as in the key strip, over the whole row: a pause of 3 in a total of 12 and
        // a row of 300 gives 75.
        if (adjust_keysize && key && player && player->TotalDuration > 0)
            width = std::max(0.0f, key->PauseDelay / player->TotalDuration * RowWidth);
        const bool current = i == T.CurrK_index;
        const bool fixed = EV->eventokey == EventoKey::fixedkey;
        const auto& style = Gui::style(EV->val ? "bw_greenbutt" : "bw_redbutt");
        if (Gui::button({w, h, width - 1, current ? 19.0f : 12.0f}, fixed ? "*" : "", style)) {
            // Only the current key's cell can be edited. A click on another one just goes to that
            // key, and a second click there changes it.
            if (current) {
                // A fixed event is released with its value as it is; an interpolated one is fixed
                // at the opposite value. So a plain red cell becomes a starred green one, and the
                // next click takes the star away.
                if (fixed) {
                    EV->eventokey = EventoKey::interpolated;
                } else {
                    EV->eventokey = EventoKey::fixedkey;
                    EV->val = !EV->val;
                }
                // With a selection the click applies to all selected structures, not just to the
                // one in this row.
                if (InPlay().n_selected > 0)
                    PropagateClick_to_selected(EV, i);
                else
                    VisibilityClick(EV, OD, i);
            } else {
                platform::Log::message("Moving  " + std::to_string(i) + "  " + std::to_string(T.CurrK_index));
            }
            if (player) player->GoKey(i);
        }
        w += width;
    }
}

// Puts the toggled event into the key's list and rebuilds the slots from there. It is also the
// step that PropagateClick_to_selected repeats for each structure.
void GUI_ENVIRONMENT::VisibilityClick(const EventPtr& EV, const std::shared_ptr<KES::ObjDat>& OD, int i) {
    platform::Log::error(" VisibilityClick ");
    auto key = GUI_TIMELINE::KeyAt(i);
    if (!EV || !OD || !key) return;
    OD->AdT.Clear_evento(i);
    // The list gets a copy because the caller may go on to aim the same EV at another structure,
    // which would otherwise change the event just added.
    Eventos::PropagateEvento(key->eventos.Add_Evento(EV->Copy()), i);
    OD->AdT.Fill_eventos_visibility();
}

// All selected structures take the clicked cell's new state, whatever their own was. EV is aimed
// at each in turn and is left pointing at the last one.
void GUI_ENVIRONMENT::PropagateClick_to_selected(const EventPtr& EV, int i) {
    if (!EV || InPlay().n_selected <= 0) return;
    for (const auto& od : InPlayList(true)) {
        if (od->informacion) EV->TargetEstructure_ID = od->informacion->ID();
        EV->TargetEstructure_OD = od;
        VisibilityClick(EV, od, i);
    }
}

// Drops each fixed event that only repeats the value of the key before. With fixed values true,
// true, false, key 1 loses its event and key 2 keeps it. Key 0 has nothing before it and is never
// touched.
void GUI_ENVIRONMENT::PurgarTimeline_OD() {
    const int keyCount = Timeline().KeyCount;
    for (const auto& od : InPlayList(false)) {
        if (!od->AdT.HasEvents()) continue;
        for (int j = 0; j + 1 < keyCount; ++j) {
            const auto here = SlotAt(*od, j), next = SlotAt(*od, j + 1);
            if (!here || !next || next->eventokey != EventoKey::fixedkey || next->val != here->val) continue;
            DropFixedEvent(*od, j + 1);
            // Refilled at once, because the next step compares against the slot that was just
            // emptied.
            od->AdT.Fill_eventos_visibility();
        }
    }
}
