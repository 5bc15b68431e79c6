#include "net/ContentReplies.h"

#include "composition/AtlasEnvironment.h"
#include "composition/AtlasEstructure.h"
#include "composition/AtlasMesh.h"
#include "composition/AtlasTexture.h"
#include "core/AtlasTranslation.h"
#include "platform/base/Log.h"
#include "render/AtlasHistology.h"

namespace KES::ENLACER_lib {
namespace {

template <class Record, class Fill> void BuildAndRegister(const PPPtr& PP, AtlasType type, Fill fill) {
    if (!PP || !PP->Data) return;
    const auto* DP = RequestOf(*PP);
    const auto TI = DP ? DP->TI : nullptr;
    auto record = std::make_shared<Record>(ItemIdOf(*PP));
    fill(*record);
    if (TI) TI->atlas_object = record;
    PP->Data->Reset();
    RegisterRecord(record, type);
}

std::string TextOf(const pugi::xml_node& parent, const char* name) {
    return parent.child(name).text().get();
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
    const auto values = doc ? doc->document_element().child("COMPONENTES_PREDEFINIDOS") : pugi::xml_node();
    if (!values) {
        platform::Log::error("TRANSLATION without COMPONENTES_PREDEFINIDOS:  " + ItemIdOf(*PP));
        FailItem(*PP, "FORMAT_ERROR: TRANSLATION without COMPONENTES_PREDEFINIDOS");
        return;
    }
    auto record = std::make_shared<TRANS_lib::ATLAS_Translation>();
    record->SetID(ItemIdOf(*PP));
    record->trans_LA = TextOf(values, "trans_LA");
    record->trans_ES = TextOf(values, "trans_ES");
    record->trans_EN = TextOf(values, "trans_EN");
    record->trans_PR = TextOf(values, "trans_PR");
    record->trans_FR = TextOf(values, "trans_FR");
    record->trans_IT = TextOf(values, "trans_IT");
    record->trans_GR = TextOf(values, "trans_GR");
    record->doc = doc;
    PP->Data->Reset();
    RegisterRecord(record, AtlasType::ATLAS_Translation);
}

platform::Routine Deserializar_Movie(std::shared_ptr<pugi::xml_document>, PPPtr PP) {
    const auto* DP = PP ? RequestOf(*PP) : nullptr;
    const auto TI = DP ? DP->TI : nullptr;
    const std::string id = PP ? ItemIdOf(*PP) : std::string();
    co_await platform::wait::NextFrame{};
    platform::Log::warning("MOVIE: no record is built for  " + id);
    FailRequest(TI, id, ATLAS_Instruction::DownloadMOVIE, "MOVIE replies build no record");
}

} // namespace KES::ENLACER_lib
