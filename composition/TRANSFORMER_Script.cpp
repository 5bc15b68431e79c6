/*
 * Matches arrived records with the receivers waiting for their ids and sends each pair to the code
 * for that record type. The frame update takes records off the shared ready list and starts a
 * routine per record, which looks up the waiting entries and dispatches them one by one. Simple
 * receivers finish here, while longer ones run as routines of their own. Whatever the path, the
 * waiting task item is the channel back: record or error text is stored in it first, and the ready
 * signal follows.
 */
#include "composition/TRANSFORMER_Script.h"

#include "browser/GUI_BROWSER.h"
#include "composition/AtlasEnvironment.h"
#include "composition/AtlasEstructure.h"
#include "composition/AtlasMesh.h"
#include "composition/AtlasMovie.h"
#include "composition/AtlasTexture.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/NumberedTranslations.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TransHelper.h"
#include "gui/ERROR_data.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "render/AtlasHistology.h"

using KES::AtlasType;

namespace {

// Tells the searches whose failure leaves a scene object with nothing to show from those, such as
// textures, that it can do without.
bool IsStructureOrMesh(KES::ENLACER_lib::ATLAS_Instruction instruction) {
    using I = KES::ENLACER_lib::ATLAS_Instruction;
    return instruction == I::DownloadESTRUCTURE || instruction == I::DownloadMESH;
}

// The shown title of the browser page's first section; "" when there is none.
std::string FirstSectionTitle() {
    const auto browser = platform::Scene::current().findComponent<GUI_BROWSER>();
    if (!browser || !browser->fw || browser->fw->divs.empty()) return "";
    const auto& first = browser->fw->divs.front();
    return first && first->title ? first->title->TransMsg : "";
}

} // namespace

bool TRANSFORMER_Script::LoadingComposition() {
    const auto gui = platform::Scene::current().findComponent<GUI_CONTROLLER>();
    return gui && gui->GetCurrentStep() == KES::GUI_lib::GUIStep::loading_composition;
}

// Each taken slot is refilled with the last listed item and the index moves on, so front and back
// meet halfway. With A, B, C, D, A starts and D takes its slot, then B starts and C takes its
// slot; slot 2 is now empty and the loop ends, leaving D, C and a counter of 2 for a later frame.
// The list must stay packed from the front, because the first empty slot ends the loop.
void TRANSFORMER_Script::update() {
    auto& resources = KES::Pack::RESOURCES();
    // While no receiver waits, the items stay listed, so a record that arrives before its receiver
    // is not lost.
    if (resources.New_Resource_Counter < 1 || resources.RECIPIENTES_PENDIENTES.count < 1) return;
    auto& list = resources.Resources_ReadyToLoad;
    for (std::size_t slot = 0; slot < list.size() && list[slot];) {
        // A record emptied while it was listed is dropped; the slot is looked at again.
        const bool emptied = list[slot]->NULL_;
        if (!emptied) startRoutine(Comprobar_recipientes(list[slot]));
        // The counter is the number of listed items, so the last one sits at counter minus one.
        // The clamp keeps a counter of 0 from turning into a huge unsigned index.
        const auto last = static_cast<std::size_t>(std::max(resources.New_Resource_Counter - 1, 0));
        // When the slot is itself the last one it is cleared, not refilled from itself. A counter
        // that points past the list also just clears the slot.
        list[slot] = last < list.size() && last != slot ? list[last] : nullptr;
        if (last < list.size()) list[last] = nullptr;
        resources.New_Resource_Counter = std::max(resources.New_Resource_Counter - 1, 0);
        // After a dropped record the slot holds the former last item, which has not been looked at
        // yet, so the index stays. With an emptied A before B and C, C moves to slot 0 and is
        // examined next.
        if (!emptied) ++slot;
    }
}

// The record is taken by value because the list slot that held it is overwritten in the same pass;
// the routine's own pointer keeps it alive.
platform::Routine TRANSFORMER_Script::Comprobar_recipientes(std::shared_ptr<KES::ATLAS_OBJECT> ITEM) {
    const auto waiting = KES::Pack::RESOURCES().RECIPIENTES_PENDIENTES.Comprobar_recipientes(ITEM->ID());
    for (const auto& entry : waiting)
        TRANSFORM(entry, ITEM);
    co_await platform::wait::EndOfFrame{};
}

// The type tag decides alone. Translations, not-found markers and remote errors are cast
// statically, so a record must carry the tag of its real class; the other casts are dynamic and
// give the receiver a null pointer on a mismatch.
void TRANSFORMER_Script::TRANSFORM(const PendingPtr& RP_para_cargar,
                                   const std::shared_ptr<KES::ATLAS_OBJECT>& ITEM) {
    if (!RP_para_cargar || !ITEM) return;
    const auto& TI = RP_para_cargar->TI;
    switch (ITEM->type) {
    case AtlasType::ATLAS_Translation:
        return Cargar_Translation_en_RECIPIENTE(
            TI, std::static_pointer_cast<KES::TRANS_lib::ATLAS_Translation>(ITEM),
            RP_para_cargar->recipiente);
    case AtlasType::ATLAS_Estructure:
        return Cargar_Estructure_en_RECIPIENTE(
            TI, std::dynamic_pointer_cast<KES::ESTRUCTURES_lib::ATLAS_Estructure>(ITEM),
            RP_para_cargar->recipiente);
    case AtlasType::ATLAS_Texture:
        return Cargar_Textura_en_RECIPIENTE(TI,
                                            std::dynamic_pointer_cast<KES::TEXTURES_lib::ATLAS_Texture>(ITEM),
                                            RP_para_cargar->recipiente);
    case AtlasType::ATLAS_Mesh: {
        auto AM = std::dynamic_pointer_cast<KES::MESHES_lib::ATLAS_Mesh>(ITEM);
        const auto* od = RP_para_cargar->recipiente.get<std::shared_ptr<KES::ObjDat>>();
        // Without a scene record to take the mesh there is nothing to build, so the task item just
        // gets the record. Otherwise the routine receives a weak pointer and does not itself keep
        // the object alive while it waits.
        if (!AM || !od || !*od) return HandOverRecord(TI, ITEM);
        startRoutine(Cargar_Mesh_en_RECIPIENTE(TI, AM, *od));
        return;
    }
    case AtlasType::ATLAS_Environment:
        return Cargar_Environment_en_RECIPIENTE(
            TI, std::dynamic_pointer_cast<KES::ENVIRONMENT_lib::ATLAS_Environment>(ITEM),
            RP_para_cargar->recipiente);
    case AtlasType::ATLAS_Movie:
        return Cargar_Movie_en_RECIPIENTE(TI, std::dynamic_pointer_cast<KES::MOVIES_lib::ATLAS_Movie>(ITEM),
                                          RP_para_cargar->recipiente);
    case AtlasType::ATLAS_Histology:
        startRoutine(Cargar_Histology_en_RECIPIENTE(
            TI, std::dynamic_pointer_cast<KES::HISTOLOGYS_lib::ATLAS_Histology>(ITEM),
            RP_para_cargar->recipiente));
        return;
    case AtlasType::ATLAS_XmlDocument:
    case AtlasType::ATLAS_LabelList:
        return HandOverRecord(TI, ITEM);
    case AtlasType::ATLAS_NOTFOUND:
        return Procesar_ITEM_NOTFOUND(TI, std::static_pointer_cast<KES::ATLAS_NOTFOUND>(ITEM),
                                      RP_para_cargar->recipiente);
    case AtlasType::ERROR_data:
        startRoutine(Procesar_REMOTEERROR(TI, std::static_pointer_cast<KES::GUI_lib::ERROR_data>(ITEM)));
        return;
    default:
        platform::Log::error("NO hay instrucciones de como cargar el objecto en el recipiente  " +
                             ITEM->ID() + "   " + KES::AtlasTypeName(ITEM->type));
        // No receiver can take it: the waiting job ends with an error instead of waiting for ever.
        if (TI && !TI->ready) {
            TI->error = true;
            TI->server_msg = "Unknown record type " + std::string(KES::AtlasTypeName(ITEM->type));
            TI->Set_ITEM_Ready();
        }
    }
}

// The record is stored before the signal, so code woken by it can read the result at once. On an
// item that is already ready the record is replaced without a second signal.
void TRANSFORMER_Script::HandOverRecord(const TaskPtr& TI, const std::shared_ptr<KES::ATLAS_OBJECT>& ITEM) {
    if (!TI) return;
    TI->atlas_object = ITEM;
    if (!TI->ready) TI->Set_ITEM_Ready();
}

void TRANSFORMER_Script::Cargar_Translation_en_RECIPIENTE(
    const TaskPtr& TI, const std::shared_ptr<KES::TRANS_lib::ATLAS_Translation>& AT,
    const KES::ENLACER_lib::Recipiente& recipiente) {
    // Stored ahead of the parsing, so the item already holds its record when further requests are
    // made for it. The hand-over at the end stores the same pointer again and signals ready only
    // after those requests.
    if (TI) TI->atlas_object = AT;
    if (const auto* held = recipiente.get<std::shared_ptr<KES::TRANS_lib::TransHelper>>(); held && *held) {
        auto& text = **held;
        KES::TRANS_lib::GetFinalTranslation(*AT, text.TransMsg, text.OverrrideCode);
        // References still in the text are asked for as further items of the same job.
        KES::TRANS_lib::parseTRANSLATION_init(TI, text.TransMsg, recipiente);
    }
    HandOverRecord(TI, AT);
}

void TRANSFORMER_Script::Procesar_ITEM_NOTFOUND(const TaskPtr& TI,
                                                const std::shared_ptr<KES::ATLAS_NOTFOUND>& ANF,
                                                const KES::ENLACER_lib::Recipiente& recipiente) {
    platform::Log::warning("Procesar_ITEM_NOTFOUND   " + ANF->ID());
    if (LoadingComposition())
        platform::Log::error("On composition   " + ANF->ID() + "     " + KES::Pack::STAGEs().main.ID() +
                             "     " + FirstSectionTitle());
    // Only an item that is both ready and failed keeps its earlier text. One that is ready without
    // an error is still turned into a failure, and one with an error but not yet ready gets the
    // new text.
    if (TI && !(TI->ready && TI->error)) {
        TI->error = true;
        TI->server_msg = ANF->TellReason ? ANF->error_msg : std::string("FileUNFOUND");
    }
    // A scene object is given up only when its structure or mesh was the thing searched for; after
    // a missing texture it stays.
    if (const auto* od = recipiente.get<std::shared_ptr<KES::ObjDat>>();
        od && *od && IsStructureOrMesh(ANF->Searched_Instruction))
        (*od)->Destroy();
    if (TI) TI->Set_ITEM_Ready();
}

// Both pointers are taken by value since they are used across the wait. The item is released
// before the wait, so the job does not depend on the window opening.
platform::Routine TRANSFORMER_Script::Procesar_REMOTEERROR(TaskPtr TI,
                                                           std::shared_ptr<KES::GUI_lib::ERROR_data> ED) {
    platform::Log::error("Procesar_REMOTEERROR   " + ED->ErrorMSG->fullmsg);
    if (TI) TI->Set_ITEM_Ready();
    co_await platform::wait::EndOfFrame{};
    KES::Pack::ENLACER().Launch_ErrorFX(
        KES::ERROR_arg(!ED->STOPGAME, ED->ErrorTITLE->fullmsg, ED->ErrorMSG->fullmsg, ED->ErrorTXT_ID,
                       ED->link1_msg->fullmsg, ED->link1_url, ED->link2_msg->fullmsg, ED->link2_url));
}
