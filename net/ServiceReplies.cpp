/*
 * Turns service replies into what the program waits for: a registered document record, text in the
 * task item, or the record of an error window. The document handlers share RegisterDocument and
 * differ in the id and in whether the task gets the record. Content is stored before the item is
 * marked ready, so a waiting caller does not see it half filled. A remote error is the exception:
 * its handler leaves the ready mark to the hand-over of the record.
 */
#include "net/ServiceReplies.h"

#include "core/AtlasNotFound.h"
#include "core/EncUniqueName.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "gui/ERROR_data.h"
#include "net/XmlText.h"
#include "platform/base/Log.h"

#include <array>

namespace KES::ENLACER_lib {
namespace {

std::shared_ptr<TASK_lib::TASK_ITEM> TaskOf(const PPPtr& PP) {
    const auto* DP = PP ? RequestOf(*PP) : nullptr;
    return DP ? DP->TI : nullptr;
}

// A null document gives a null node, on which further lookups give null nodes too, so callers test
// only the final element.
pugi::xml_node Values(const std::shared_ptr<pugi::xml_document>& doc) {
    return doc ? doc->document_element().child("COMPONENTES_PREDEFINIDOS") : pugi::xml_node();
}

void Ready(const std::shared_ptr<TASK_lib::TASK_ITEM>& TI) {
    if (TI) TI->Set_ITEM_Ready();
}

void ResetRecord(const PPPtr& PP) {
    if (PP && PP->Data) PP->Data->Reset();
}

// Registers `doc` as a document record under `id`, then completes the task item.
void RegisterDocument(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP, const std::string& id,
                      bool giveToTask) {
    // Holds a share of the task item, so it stays valid when the record is reset at the end.
    const auto TI = TaskOf(PP);
    auto record = std::make_shared<ATLAS_XmlDocument>();
    record->SetID(id);
    record->doc = doc;
    if (giveToTask && TI) TI->atlas_object = record;
    // Registered before the item becomes ready, so that code continuing on the ready mark can
    // already find the record.
    RegisterRecord(record, AtlasType::ATLAS_XmlDocument);
    Ready(TI);
    ResetRecord(PP);
}

} // namespace

void Deserializar_WelcomeMSG(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    RegisterDocument(doc, PP, "WELCOMEMSG", false);
}

void Deserializar_MAINMENU(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    RegisterDocument(doc, PP, "MAINMENU", false);
}

void Deserializar_SEARCHEDLIST(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    // The id is made up here and differs per search, so the record is also given to the task item,
    // where the caller can reach it without knowing the id.
    RegisterDocument(doc, PP, ENC_lib::Generate_Unique_Name("SEARCHRESULT#"), true);
}

void Deserializar_MYIMGGALLERY(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    const auto TI = TaskOf(PP);
    if (TI) TI->server_msg = doc ? DocToString(*doc) : std::string();
    Ready(TI);
    ResetRecord(PP);
}

void Deserializar_FRAMEWORK(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    const auto framework = Values(doc).child("framework");
    if (!framework) {
        platform::Log::error("FRAMEWORK without framework:  " + (PP ? ItemIdOf(*PP) : std::string()));
        if (PP) FailItem(*PP, "FORMAT_ERROR: FRAMEWORK without framework");
        return;
    }
    const auto TI = TaskOf(PP);
    if (TI) TI->server_msg = NodeToString(framework);
    Ready(TI);
}

void Deserializar_REMOTEERROR(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    // The order matters: the code below reads the texts by position, for example 3 for STOPGAME
    // and 4 to 7 for the two links.
    static constexpr std::array<const char*, 8> kNames{"ErrorTITLE", "ErrorMSG",  "ErrorTXT_ID", "STOPGAME",
                                                       "link1_msg",  "link1_url", "link2_msg",   "link2_url"};
    const auto values = Values(doc);
    std::array<std::string, 8> text;
    // All eight are read before anything is changed, so a missing one leaves no partial record or
    // receiver behind.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const auto element = values.child(kNames[i]);
        if (!element) {
            platform::Log::error(std::string("REMOTEERROR without ") + kNames[i]);
            if (PP) FailItem(*PP, std::string("FORMAT_ERROR: REMOTEERROR without ") + kNames[i]);
            return;
        }
        text[i] = element.text().get();
    }
    const bool stopGame = NumberText::IsTrueText(text[3]);
    auto record = std::make_shared<GUI_lib::ERROR_data>(text[0], text[1], stopGame, true, text[2], "",
                                                        !stopGame, text[4], text[5], text[6], text[7]);
    record->SetID("REMOTEERROR");
    const auto TI = TaskOf(PP);
    if (TI) {
        TI->error = true;
        TI->server_msg = text[0] + "\n" + text[1];
    }
    // Added before the record is registered, since the registration hands the record to receivers
    // that are already pending.
    Pack::RESOURCES().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(
        TI, "REMOTEERROR", Recipiente(std::vector<std::string>{}));
    RegisterRecord(record, AtlasType::ERROR_data);
    ResetRecord(PP);
}

} // namespace KES::ENLACER_lib
