/*
 * Applies the histology table to the structures in play and saves single presets to the server.
 * Applying first marks which tissues are in the scene, then lets each marked slot work on the
 * in-play list. Saving checks the preset id, then a routine writes the record to XML, encrypts it,
 * sends it and waits frame by frame for the answer. The remaining methods pass the preset
 * receiver's calls on to the table functions in KES::HISTOLOGYS_lib.
 */
#include "render/HISTOLOGYS_Script.h"

#include "core/AtlasStage.h"
#include "core/EncAes.h"
#include "core/FlashMsg.h"
#include "core/MultiTASK.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_FLASH.h"
#include "net/ComunicateWithSever.h"
#include "net/XmlText.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Result.h"
#include "platform/scene/Scene.h"
#include "render/HistologySceneCheck.h"
#include "render/HistologyTable.h"
#include "render/PresetId.h"

namespace {

namespace HL = KES::HISTOLOGYS_lib;

const std::vector<std::shared_ptr<KES::ObjDat>>& InPlay() {
    return KES::Pack::STAGEs().main.GOs.InPlay.Get_objs();
}

// The outcome also reaches the user, where the flash window exists.
void Flash(const std::string& text, flashtype type) {
    // Without a "GUI" object or its flash window the text is dropped, so callers write to the log
    // as well.
    auto* gui = platform::Scene::current().find("GUI");
    auto flash = gui ? gui->getComponent<GUI_FLASH>() : nullptr;
    if (flash) flash->FH.AddMsg(std::make_shared<FlashMsg>(text, 3.0f, type));
}

} // namespace

void HISTOLOGYS_Script::CHECK_HISTOLOGYS_IN_ESCENE() {
    HL::CHECK_HISTOLOGYS_IN_ESCENE(HL::GAME_HISTOLOGYS(), InPlay());
}

void HISTOLOGYS_Script::Aplicar_Todas_Las_Histologias() {
    // Must come first, because the loop trusts the IsInScene marks that this check sets.
    CHECK_HISTOLOGYS_IN_ESCENE();
    for (const auto& h : HL::GAME_HISTOLOGYS())
        if (h && h->IsInScene) h->APLICAR_HISTOLOGIA_A_TODOS(InPlay());
}

void HISTOLOGYS_Script::APLICAR_HISTOLOGIA_A_TODOS(int index) {
    const auto& table = HL::GAME_HISTOLOGYS();
    // An index outside the table or an empty slot is ignored without a message.
    if (index < 0 || index >= static_cast<int>(table.size()) || !table[index]) return;
    table[index]->APLICAR_HISTOLOGIA_A_TODOS(InPlay());
}

void HISTOLOGYS_Script::Guardar_HISTOLOGIA(const HistologyPtr& h) {
    if (!h) return;
    if (!HL::IsPresetId(h->ID())) {
        platform::Log::error("La histologia NO SE HA GUARDADO: \"" + h->ID() +
                             "\" is not a preset id (HIST#<tissue>#<number>)");
        Flash("#ESLa histologia no se ha guardadoES##ENThe histology was not savedEN#", flashtype::error);
        return;
    }
    startRoutine(Guardar_HISTOLOGIA_CORR(h));
}

// The shared pointer is held by value, so the histology stays alive while the routine waits over
// several frames.
platform::Routine HISTOLOGYS_Script::Guardar_HISTOLOGIA_CORR(HistologyPtr h) {
    const std::string id = h->ID();
    // The random number at the end keeps two saves of the same preset from sharing a task name.
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "SAVINGHISTOLOGY[" + id + "]_" + KES::NumberText::General(platform::Random::value())));
    if (!MT) {
        platform::Log::error("La histologia NO SE HA GUARDADO: the task registry is full");
        co_return;
    }
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main", id));
    // The document is rebuilt from the current fields right before it is turned into text, so
    // edits made while the answer is pending are not part of this save.
    h->CrearDocDeHistologia();
    const std::string text = KES::ENLACER_lib::DocToString(*h->doc);
    platform::Log::message(platform::LocalClock::nowText() +
                           "   PRESET SERIALIZADA - PROCEDIENDO A LA ENCRIPTACION");
    KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::SaveHISTOLOGY,
                                          {KES::ENC_lib::EncryptAndConverToBase64(text)}, id);
    // The task item is the only link to the request: ready ends the wait, and error may be read
    // only after that.
    while (!TI->ready)
        co_await platform::wait::EndOfFrame{};
    if (TI->error) {
        platform::Log::error("La histologia NO SE HA GUARDADO");
        Flash("#ESLa histologia no se ha guardadoES##ENThe histology was not savedEN#", flashtype::error);
    } else {
        platform::Log::message("La histologia se ha guardado con exito");
        Flash("#ESLa histologia se ha guardado con exitoES##ENThe histology was savedEN#", flashtype::inf);
    }
}

platform::Result<bool> HISTOLOGYS_Script::Deserializar_HISTOLOGY_Str(HL::ATLAS_Histology& record) {
    // Fields read before a failure stay in this record only; the receiver copies nothing then.
    const auto r = record.Deserializar_HISTOLOGY_Str();
    // The record's own result carries a pointer to itself, which the receiver does not need, so
    // only success or the reason is passed on.
    if (!r) return platform::Result<bool>::failure(r.error);
    return platform::Result<bool>::success(true);
}

HISTOLOGYS_Script::HistologyPtr HISTOLOGYS_Script::Tejido2GameHist(HL::HISTOLOGY tissue) {
    return HL::Tejido2GameHist(tissue);
}

HISTOLOGYS_Script::HistologyPtr HISTOLOGYS_Script::HistologyName2GameHist(std::string_view name) {
    return HL::HistologyName2GameHist(name);
}

// The table function wants the shared slot, not a reference, so the slot is found by comparing
// addresses. A preset that is not itself in the table, such as a copy, changes nothing.
void HISTOLOGYS_Script::SetGameHistology(HL::ATLAS_Histology& preset, const HL::ATLAS_Histology& record) {
    for (const auto& slot : HL::GAME_HISTOLOGYS())
        if (slot.get() == &preset) return HL::SetGameHistology(slot, record);
}
