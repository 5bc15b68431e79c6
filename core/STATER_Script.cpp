/*
 * Keeps a linear history of scene snapshots and moves through it by loading an older or newer
 * document back into the scene. AddState gets the document from CopyStage, cuts off what lies
 * after `pos` and appends; PrevState and NextState search outwards from `pos` for an entry that
 * Restore can start. `pos` moves as soon as a load has started, while the load itself runs on as a
 * routine of COMPS_Script. CopyStage has to be set first, or AddState only counts the request.
 */
#include "core/STATER_Script.h"

#include "composition/COMPS_Script.h"
#include "composition/EnvironmentReading.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <memory>
#include <pugixml.hpp>

using KES::ENVIRONMENT_lib::AfterLoad;
using KES::ENVIRONMENT_lib::LoadMode;
using KES::GUI_lib::GUIStep;

namespace {

GUIStep CurrentStep() {
    auto gui = platform::Scene::current().findComponent<GUI_CONTROLLER>();
    // Without a GUI_CONTROLLER the step is undefined, so Loading() is false and AddState does not
    // store the last scene.
    return gui ? gui->GetCurrentStep() : GUIStep::undefined;
}

} // namespace

void STATER_Script::onCreate() {
    Reset();
}

void STATER_Script::Reset() {
    states.clear();
    pos = -1;
}

void STATER_Script::AddState(bool IsNewEnvironment) {
    ++Requested;
    if (!CopyStage) return;
    std::string document = CopyStage();
    // Callers may have trimmed the list themselves; never pad it.
    pos = std::clamp(pos, -1, static_cast<int>(states.size()) - 1);
    // Drops the redo entries. With 5 states and `pos` 2, entries 3 and 4 go and the new snapshot
    // becomes entry 3.
    states.resize(static_cast<std::size_t>(pos + 1));
    states.push_back({document, IsNewEnvironment});
    ++pos;
    // Reached with the 51st entry, when `pos` is 50: the oldest goes and `pos` returns to 49,
    // still on the new snapshot.
    if (pos >= MaxStates) {
        states.erase(states.begin());
        --pos;
    }
    if (CurrentStep() == GUIStep::dissection) StoreLastState(document);
    // "UNDO" and "REDO" follow the history.
    if (auto bar = platform::Scene::current().findComponent<GUI_BAR>()) bar->CheckVisibilities();
}

platform::Routine STATER_Script::AddState_CORR(bool IsNewEnvironment) {
    AddState(IsNewEnvironment);
    co_await platform::wait::EndOfFrame{};
}

void STATER_Script::StoreLastState(const std::string& document) {
    auto& settings = platform::SettingsStore::instance();
    settings.deleteKey("LastState_XML");
    settings.deleteKey("LastState_RIGHTLOADED");
    // The scene is user content and large: the log only identifies it.
    platform::Log::message("Last scene stored: " + std::to_string(document.size()) + " bytes, MD5 " +
                           KES::ENC_lib::Md0Sum(document));
    // Stored as Base64, so a reader has to decode the text before parsing it as XML.
    settings.setString("LastState_XML", KES::ENC_lib::UTF8ToBase64(document));
    settings.setString("LastState_RIGHTLOADED", "neverloaded");
    settings.save();
}

bool STATER_Script::Loading() const {
    return CurrentStep() == GUIStep::loading_composition;
}

bool STATER_Script::Restore(int index, const char* direction) {
    // `index` is not checked here; the loops in PrevState and NextState keep it within the list.
    const auto& entry = states[static_cast<std::size_t>(index)];
    auto doc = std::make_shared<pugi::xml_document>();
    const bool parsed = doc->load_string(entry.document.c_str());
    // Checked before the loader is called, so an unreadable snapshot leaves the scene as it is.
    if (!parsed || !KES::ENVIRONMENT_lib::CheckDocument(*doc).ok()) {
        platform::Log::warning("Undo snapshot " + std::to_string(index) + " cannot be read; skipped");
        return false;
    }
    auto comps = platform::Scene::current().findComponent<COMPS_Script>();
    if (!comps) return false;
    const LoadMode mode = entry.states_IsNewEnviroment ? LoadMode::ACTUALIZAR : LoadMode::STATER;
    platform::Log::message(std::string(direction) + " State in mode " +
                           (mode == LoadMode::ACTUALIZAR ? "ACTUALIZAR" : "STATER"));
    Restoring = comps->startRoutine(comps->Cargar_Environment(doc, mode, "FromState", AfterLoad::undefined));
    return true;
}

void STATER_Script::PrevState() {
    if (Loading()) return;
    // With `pos` 4 and entry 3 unreadable, entry 2 is loaded and `pos` becomes 2. When no entry
    // can be restored, `pos` stays where it was.
    for (int i = pos - 1; i >= 0; --i) {
        if (Restore(i, "Prev")) {
            pos = i;
            return;
        }
    }
}

void STATER_Script::NextState() {
    if (Loading()) return;
    for (int i = pos + 1; i < static_cast<int>(states.size()); ++i) {
        if (Restore(i, "Next")) {
            pos = i;
            return;
        }
    }
}
