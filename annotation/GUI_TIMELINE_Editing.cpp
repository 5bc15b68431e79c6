// Key editing: storing the camera in a key, inserting, swapping and deleting keys, pauses,
// the per-key visibility of the structures, caption translation and the conversion of older
// compositions' events.
#include "annotation/GUI_TIMELINE.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/EncDigest.h"
#include "core/EncUniqueName.h"
#include "core/GV_packs_TASKS.h"
#include "core/NumberedTranslations.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace {

using namespace KES::TIMELINE_lib;

auto& Timeline() {
    return KES::Pack::STAGEs().main.TIMELINE;
}

// The first empty entry ends the list: anything placed after a gap is not visited.
template <class F> void ForEachInPlay(F f) {
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        f(*od);
    }
}

// A key table shorter than its slots counts as missing (a clean-up leaves none).
void KeepSlots() {
    // Growing adds empty pointers and leaves the existing keys in place. The editing methods index
    // the table directly, so they call this before touching a slot.
    auto& keys = Timeline().timekeys;
    if (keys.size() < static_cast<std::size_t>(kTimeKeySlots)) keys.resize(kTimeKeySlots);
}

// An empty event slot fails the cast and is passed over. Structures are matched by ID, not by
// object.
bool HoldsHideOrShow(const Eventos& list, const EventoInf_target& E) {
    for (const auto& other : list.Get_Eventos()) {
        const auto* t = dynamic_cast<const EventoInf_target*>(other.get());
        if (t && (t->eventotype == EventoType::hide || t->eventotype == EventoType::show) &&
            t->TargetEstructure_ID == E.TargetEstructure_ID)
            return true;
    }
    return false;
}

// Key 0 is left out because the conversion skips it too. Shows alone do not count: without a
// fixed-key hide in a later key the composition stays as it is.
bool HasLegacyHide(int keyCount) {
    for (int k = keyCount - 1; k >= 1; --k)
        if (auto key = GUI_TIMELINE::KeyAt(k))
            for (const auto& E : key->eventos.Get_Eventos())
                if (E && E->eventokey == EventoKey::fixedkey && E->eventotype == EventoType::hide)
                    return true;
    return false;
}

// A legacy hide lasts one key unless the next key hides again.
void AddShowsAfterHides(int keyCount) {
    // A structure hidden in key 2 and not mentioned in key 3 gets a show in key 3. If key 3 hides
    // it again, the show goes to key 4 instead. A hide in the last key has no next key and so gets
    // no show.
    for (int k = 0; k + 1 < keyCount; ++k) {
        auto key = GUI_TIMELINE::KeyAt(k), next = GUI_TIMELINE::KeyAt(k + 1);
        if (!key || !next) continue;
        auto& slots = key->eventos.Get_Eventos();
        for (int s = 0; s < key->eventos.count; ++s) {
            // The event count can exceed the slot list, so an index past its end is treated as an
            // empty slot and logged.
            const auto E = s < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(s)] : nullptr;
            if (!E) {
                platform::Log::error("NULL " + std::to_string(s));
                continue;
            }
            const auto* hide = dynamic_cast<const EventoInf_target*>(E.get());
            if (!hide || E->eventotype != EventoType::hide || HoldsHideOrShow(next->eventos, *hide)) continue;
            auto show = std::make_shared<EventoInf_show>();
            show->eventokey = EventoKey::fixedkey;
            show->eventotype = EventoType::show;
            show->TargetEstructure_ID = hide->TargetEstructure_ID;
            show->TargetEstructure_OD = hide->TargetEstructure_OD;
            // The show goes into the next key's list, not the one being walked.
            next->eventos.Add_Evento(show);
        }
    }
}

// Replaces each hide or show with a visibility event for the same structure and key kind, val
// being true for a show and false for a hide.
void ConvertToVisibility(int keyCount) {
    for (int k = keyCount - 1; k >= 1; --k) {
        auto key = GUI_TIMELINE::KeyAt(k);
        if (!key) continue;
        // A copy: the conversion moves events between slots.
        const auto slots = key->eventos.Get_Eventos();
        for (const auto& E : slots) {
            const auto* old = dynamic_cast<const EventoInf_target*>(E.get());
            if (!old || (E->eventotype != EventoType::hide && E->eventotype != EventoType::show)) continue;
            auto V = std::make_shared<EventoInf_visibility>();
            V->eventokey = E->eventokey;
            V->eventotype = EventoType::visibility;
            V->TargetEstructure_ID = old->TargetEstructure_ID;
            V->TargetEstructure_OD = old->TargetEstructure_OD;
            V->val = E->eventotype == EventoType::show;
            key->eventos.Add_Evento(V);
            key->eventos.Delete_Evento(E);
        }
    }
}

} // namespace

// Takes any slot in the table, even one past the keys in use, because IntercalarKey fills the slot
// at KeyCount when it appends. KeyCount itself does not change here.
void GUI_TIMELINE::CopyStageToKey(int index) {
    if (index < 0 || index >= kTimeKeySlots) return;
    KeepSlots();
    auto& slot = Timeline().timekeys[static_cast<std::size_t>(index)];
    // A new key object replaces the slot's pointer instead of the old key being altered. During an
    // insertion the slot above still shares that old key, and writing into it would change both.
    auto key = std::make_shared<TimeKey>();
    key->PauseDelay = 0;
    key->IndicatorSize = 0;
    // A key already in the slot passes on its pause, indicator, caption and events, so storing a
    // view again changes only the camera part and the ID.
    if (slot && !slot->NULL_) {
        key->PauseDelay = slot->PauseDelay;
        key->Indicator = slot->Indicator;
        key->IndicatorSize = slot->IndicatorSize;
        key->IndicatorAngle = slot->IndicatorAngle;
        key->msg.FullMsg(slot->msg.FullMsg());
        key->eventos = slot->eventos;
    } else {
        key->msg.FullMsg(std::string());
    }
    key->SetID(KES::ENC_lib::Generate_Unique_Name("tk"));
    key->KeyIndex = index;
    const auto& cam = KES::Pack::STAGEs().main.CAMARA;
    // Without an orbit camera the rotation keeps the new key's default; position, target and size
    // come from the stage.
    if (auto* o = orbit()) key->CameraRotXY = o->CurrentXY;
    key->CameraPos = cam.WorldSpaceCameraPos;
    key->TargetPos = cam.CameraTargetRealPos;
    key->Zoom = cam.CurrentOrthoSize;
    slot = key;
}

void GUI_TIMELINE::IntercalarKey(int index) {
    auto& timeline = Timeline();
    // An index equal to KeyCount appends. A full table refuses the insertion rather than dropping
    // its last key.
    if (timeline.KeyCount >= kTimeKeySlots || index < 0 || index > timeline.KeyCount) return;
    KeepSlots();
    auto& keys = timeline.timekeys;
    // Runs from the top down so that no key is overwritten before it has moved: with 3 keys and
    // index 1, slot 3 takes key 2, then slot 2 takes key 1.
    for (int i = timeline.KeyCount; i > index; --i) {
        platform::Log::message(std::to_string(i) + "=" + std::to_string(i - 1));
        keys[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i - 1)];
    }
    CopyStageToKey(index);
    auto key = keys[static_cast<std::size_t>(index)];
    timeline.CurrK = key;
    timeline.CurrK_index = index;
    // Clears what CopyStageToKey carried over from the key that stood here, so the new key keeps
    // only the view and rests 1 second without caption or events.
    key->PauseDelay = 1;
    key->Indicator = TimeIndicatorType::undefined;
    key->IndicatorSize = 2;
    key->IndicatorAngle = 0;
    key->msg.FullMsg(std::string());
    key->eventos = Eventos{};
    // Has to rise before the calls below: they work on the keys in use, and GoKey would find
    // nothing at an appended index.
    timeline.KeyCount += 1;
    CountTotalDuration();
    PropagateAllEvents();
    GoKey(index);
}

// The moved key stays current under its new index. The total duration needs no recount, as a swap
// leaves the sum of the pauses unchanged.
void GUI_TIMELINE::IntercambiarKeys(int index, int direction) {
    auto& timeline = Timeline();
    const int target = index + direction;
    if (index < 0 || index >= timeline.KeyCount || target < 0 || target >= timeline.KeyCount) return;
    auto& keys = timeline.timekeys;
    std::swap(keys[static_cast<std::size_t>(index)], keys[static_cast<std::size_t>(target)]);
    timeline.CurrK = keys[static_cast<std::size_t>(target)];
    timeline.CurrK_index = target;
    // Structures store their visibility per key index, so both swapped positions have to be
    // written again.
    PropagateAllEvents();
}

// With 4 keys and index 1, keys 2 and 3 move to slots 1 and 2, and slot 3 gets a blank key.
void GUI_TIMELINE::DeleteKey(int index) {
    auto& timeline = Timeline();
    if (index < 0 || index >= timeline.KeyCount) return;
    KeepSlots();
    auto& keys = timeline.timekeys;
    for (int i = index; i + 1 < timeline.KeyCount; ++i)
        keys[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i + 1)];
    // After the shift the last slot still points to the same key as the slot before it; a blank
    // key ends that sharing.
    keys[static_cast<std::size_t>(timeline.KeyCount - 1)] = std::make_shared<TimeKey>();
    timeline.KeyCount -= 1;
    // The key that moved into the gap becomes current. Deleting the last key leaves none current,
    // and PLAY_SUB reads the -1 as a start from key 0.
    if (index < timeline.KeyCount) {
        timeline.CurrK = keys[static_cast<std::size_t>(index)];
        timeline.CurrK_index = index;
    } else {
        timeline.CurrK = nullptr;
        timeline.CurrK_index = -1;
    }
    CountTotalDuration();
    // The later keys move down a slot: their structures' visibility moves with them.
    PropagateAllEvents();
}

// val is a change, not the new pause: a pause of 2 with val -0.5 becomes 1.5.
void GUI_TIMELINE::ChangeFreezeTime(int index, float val) {
    if (auto key = KeyAt(index)) key->PauseDelay += val;
    CountTotalDuration();
}

// Adds up the stored pauses only: 1, 2 and 1.5 give 4.5. Camera steps and longer caption reading
// times are not part of it.
void GUI_TIMELINE::CountTotalDuration() {
    TotalDuration = 0;
    for (int i = 0; i < Timeline().KeyCount; ++i)
        if (auto key = KeyAt(i)) TotalDuration += key->PauseDelay;
}

void GUI_TIMELINE::PropagateAllEvents() {
    const int keyCount = Timeline().KeyCount;
    // Stale events would stay in slots whose key no longer holds them (after a swap).
    ForEachInPlay([keyCount](KES::ObjDat& od) {
        od.AdT.Inicializar();
        for (int k = 0; k < keyCount; ++k)
            od.AdT.Clear_evento(k);
    });
    // Runs between the clearing and the filling: each key hands out its events under its current
    // index, and the visibility per key is worked out only when all have done so.
    for (int k = 0; k < keyCount; ++k)
        if (auto key = KeyAt(k)) key->eventos.PropagateEventos(k);
    ForEachInPlay([](KES::ObjDat& od) { od.AdT.Fill_eventos_visibility(); });
}

void GUI_TIMELINE::ApplyMods(int index, float, float) {
    // A new marker tells a hide routine that is still waiting that another key has been applied
    // since, so it does not show its structure again.
    LastAppliedMod = platform::Random::value();
    ForEachInPlay([index](KES::ObjDat& od) {
        // Puts the structure under timeline control before its visibility for this key is set; the
        // final check then acts on the new state.
        od.AdT.active = true;
        od.AdT.Set_visibility(od.AdT.eventos_visibility_find_interpolatedvalue(index));
        od.AdVM.Comprobar_Visibilidad();
    });
    // Closing the small timeline panel releases the structures, which would otherwise stay under
    // the control of the last key applied.
    if (auto panels = sceneObject().getComponent<GUI_EXTENSION>())
        panels->IF_EXT_TIMELINE_easy.Set_OnClosingFx([this](const KES::FxArgs&) { UnHide(); });
}

// Each caption gets its own task item, named by the key's digest, and its translation request is
// started at once.
void GUI_TIMELINE::TranslateMsgs() {
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "TIMELINE_TranslateMsgs" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    if (!MT) return;
    MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"))->Set_ITEM_Ready();
    for (int k = 0; k < Timeline().KeyCount; ++k) {
        auto key = KeyAt(k);
        if (!key) continue;
        // The index is part of the digest, so keys 0 and 2 with the same caption still get
        // different ids.
        key->md5_id = KES::ENC_lib::Md5Sum(std::to_string(k) + "  " + key->msg.TransMsg);
        auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(key->md5_id));
        // The caption is its own receiver; the pointer keeps its key alive while requests run.
        const std::shared_ptr<KES::TRANS_lib::TransHelper> receiver(key, &key->msg);
        KES::TRANS_lib::parseTRANSLATION_init(TI, key->msg.TransMsg, KES::ENLACER_lib::Recipiente(receiver));
    }
}

void GUI_TIMELINE::CorregirTimeline() {
    const int keyCount = Timeline().KeyCount;
    // Shows are added first because that step looks for hide events, which the conversion
    // replaces. Compositions without such hides go straight to the propagation.
    if (HasLegacyHide(keyCount)) {
        AddShowsAfterHides(keyCount);
        ConvertToVisibility(keyCount);
    }
    PropagateAllEvents();
}
