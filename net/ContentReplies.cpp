/*
 * Turns the body of a content reply into an atlas record and registers it under its type. The text
 * kinds are only wrapped here, as a string or a reader, and not parsed; a label list carries its
 * document, a translation is read at once and can fail its item, and a movie gets an empty record
 * one frame later. In each path the item id is taken before the reply data is reset.
 */
#include "net/ContentReplies.h"

#include "annotation/LabelRecords.h"
#include "composition/AtlasEnvironment.h"
#include "composition/AtlasEstructure.h"
#include "composition/AtlasMesh.h"
#include "composition/AtlasMovie.h"
#include "composition/AtlasTexture.h"
#include "core/AtlasTranslation.h"
#include "net/ContentRecordReaders.h"
#include "platform/base/Log.h"
#include "render/AtlasHistology.h"

namespace KES::ENLACER_lib {
namespace {

void GiveAndRegister(const PPPtr& PP, const std::shared_ptr<ATLAS_OBJECT>& record, AtlasType type) {
    const auto* DP = RequestOf(*PP);
    // A reply without a request or task item still has its record registered. Setting atlas_object
    // does not mark the item ready.
    if (DP && DP->TI) DP->TI->atlas_object = record;
    PP->Data->Reset();
    RegisterRecord(record, type);
}

// `Record` must be constructible from an item id alone. `fill` runs before the record is given
// out, so the task item and the registry never see it without its text.
template <class Record, class Fill> void BuildAndRegister(const PPPtr& PP, AtlasType type, Fill fill) {
    if (!PP || !PP->Data) return;
    auto record = std::make_shared<Record>(ItemIdOf(*PP));
    fill(*record);
    GiveAndRegister(PP, record, type);
}

} // namespace

void Deserializar_ESTRUCTURE(std::string text, const PPPtr& PP) {
    BuildAndRegister<ESTRUCTURES_lib::ATLAS_Estructure>(PP, AtlasType::ATLAS_Estructure,
                                                        [&](auto& r) { r.Str = std::move(text); });
}

void Deserializar_Histology(std::string text, const PPPtr& PP) {
    BuildAndRegister<HISTOLOGYS_lib::ATLAS_Histology>(PP, AtlasType::ATLAS_Histology,
                                                      [&](auto& r) { r.Str = std::move(text); });
}

void Deserializar_ENVIRONMENT(std::string text, const PPPtr& PP) {
    BuildAndRegister<ENVIRONMENT_lib::ATLAS_Environment>(PP, AtlasType::ATLAS_Environment, [&](auto& r) {
        r.SR = std::make_shared<TextReader>(std::move(text));
    });
}

void Deserializar_Textura(std::string text, const PPPtr& PP) {
    BuildAndRegister<TEXTURES_lib::ATLAS_Texture>(
        PP, AtlasType::ATLAS_Texture, [&](auto& r) { r.SR = std::make_shared<TextReader>(std::move(text)); });
}

void Deserializar_Mesh(std::string text, const PPPtr& PP) {
    BuildAndRegister<MESHES_lib::ATLAS_Mesh>(PP, AtlasType::ATLAS_Mesh,
                                             [&](auto& r) { r.Str = std::move(text); });
}

void Deserializar_TRANSLATION(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    if (!PP || !PP->Data) return;
    auto read = DESERIALIZER_lib::Deserializar_TRANSLATION_SUBFUNCTION(doc, ItemIdOf(*PP));
    if (!read) {
        platform::Log::error(read.error + ":  " + ItemIdOf(*PP));
        // The return after this keeps a failed read out of the registry, where read.value would
        // hold no usable record.
        FailItem(*PP, "FORMAT_ERROR: " + read.error);
        return;
    }
    // GiveAndRegister is not used here: the translation reaches the registry only, and the task
    // item's atlas_object is left as it was.
    PP->Data->Reset();
    RegisterRecord(read.value, AtlasType::ATLAS_Translation);
}

void Deserializar_LABELLIST(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP) {
    if (!PP || !PP->Data) return;
    // Nothing in the atlas turns the document into labels: the record only carries it.
    auto record = std::make_shared<LABELS_lib::ATLAS_LabelList>();
    record->SetID(ItemIdOf(*PP));
    record->doc = doc;
    GiveAndRegister(PP, record, AtlasType::ATLAS_LabelList);
}

platform::Routine Deserializar_Movie(std::shared_ptr<pugi::xml_document> doc, PPPtr PP) {
    doc.reset();
    // Everything needed after the wait is copied out first. DP is a plain pointer obtained through
    // PP and must not be used once PP is released, while the shared TI keeps the item alive.
    const auto* DP = PP ? RequestOf(*PP) : nullptr;
    const auto TI = DP ? DP->TI : nullptr;
    const std::string id = PP ? ItemIdOf(*PP) : std::string();
    if (PP && PP->Data) PP->Data->Reset();
    // Dropped before the suspension so that this routine does not hold the reply through the next
    // frame.
    PP.reset();
    co_await platform::wait::NextFrame{};
    // An empty record, registered so that later lookups find it instead of reading the cached
    // reply again.
    auto record = std::make_shared<MOVIES_lib::ATLAS_Movie>(id);
    platform::Log::message("MOVIE: an empty movie record for  " + id);
    RegisterRecord(record, AtlasType::ATLAS_Movie);
    // Nothing is applied from it, so its item need not wait for a receiver.
    if (TI && !TI->ready) {
        TI->atlas_object = record;
        TI->server_msg = "MOVIE reply: an empty movie record";
        // Comes last, so that anyone who sees the item ready also finds its record and message in
        // place.
        TI->Set_ITEM_Ready();
    }
}

} // namespace KES::ENLACER_lib
