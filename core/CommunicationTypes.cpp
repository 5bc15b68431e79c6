/*
 * Builds the table that describes each server instruction: request method, wait, credentials,
 * batching, asset server use, script, parameter names and special fields. CreateComunicationTypes
 * lists one row per instruction and passes each through the row helper, which fills in the
 * constructor arguments that are the same for all of them. The name lists used by several rows are
 * constants above the table and are copied into each record. The result is then brought to a fixed
 * number of slots.
 */
#include "core/CommunicationTypes.h"

#include <string>

namespace KES::ENLACER_lib {
namespace {

using I = ATLAS_Instruction;
using R = RequestType;
using C = CredsType;
using U = UseAssetServer;
using S = SourceServerFile;
using Names = std::vector<std::string>;

// These lists are built during static initialization, so the table must not be requested from
// another source file's static initializer, which may run before they exist.
const Names kNone{};
const Names kEmpty{""}; // one empty special field: adds nothing
const Names kFileName{"ADD_FILENAME_DECRYPTED"};
const Names kLanguage{"ADD_SYSTEMLANGUAGE"};
// Used by the two item updates; the matching create rows send only the language.
const Names kLanguageAndFileName{"ADD_SYSTEMLANGUAGE", "ADD_FILENAME_DECRYPTED"};
// Shared by CreateITEM and UpdateITEM, so a name added or removed here changes both requests. The
// V2 rows do not use it and carry a single "data" parameter instead.
const Names kItemFields{"id",
                        "alias",
                        "tipo",
                        "parent_id",
                        "xml_id",
                        "img_id",
                        "disponibilidad",
                        "view",
                        "parametros",
                        "title",
                        "desc",
                        "onloadmsg",
                        "tags",
                        "xml_b64data",
                        "img_b64data",
                        "group_img_id",
                        "group_img_points",
                        "ForCommunity"};

// Takes both lists by value, so moving them into the record leaves the shared constants intact and
// each record owns its names.
std::shared_ptr<ComunicatingType> row(R method, float wait, I ins, C creds, bool batched, U server, S script,
                                      Names params, Names special) {
    // The empty string, the false and the true are the same for every row. Arguments go by
    // position, so a change in the constructor's parameter order must be followed here.
    return std::make_shared<ComunicatingType>(method, wait, ins, creds, batched, std::string(), server,
                                              script, false, std::move(params), true, std::move(special));
}

} // namespace

// Each call makes new records, so changing one in a returned table does not affect a table from
// another call.
std::vector<std::shared_ptr<ComunicatingType>> CreateComunicationTypes() {
    // The rows with batching on are the downloads from DownloadPAG to DownloadHISTOLOGY; they have
    // no named parameters and rely on the file name special field. Of these, pages and
    // environments use the asset server only if not one's own, the rest always. From
    // DownloadWELCOME_MSG on, the asset server is never used.
    std::vector<std::shared_ptr<ComunicatingType>> rows = {
        row(R::GET, 0, I::MultiPACK, C::N, false, U::undefiend, S::getdata, {"ListadoGZipped"}, kEmpty),
        row(R::GET_CACHEABLE, 0, I::MultiPACK_CACHEABLE, C::N, false, U::undefiend, S::getdata,
            {"ListadoGZipped"}, kEmpty),
        row(R::GET_CACHEABLE, 0, I::DownloadPAG, C::N, true, U::onlyifnotmine, S::getdata, kNone, kFileName),
        row(R::GET_CACHEABLE, 0, I::DownloadENVIRONMENT, C::N, true, U::onlyifnotmine, S::getdata, kNone,
            kFileName),
        row(R::GET_CACHEABLE, 0, I::DownloadTEXTURE, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET_CACHEABLE, 0, I::DownloadMOVIE, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET_CACHEABLE, 0, I::DownloadMESH, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET_CACHEABLE, 0, I::DownloadTRANSLATION, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET_CACHEABLE, 0, I::DownloadLABELLIST, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET, 0, I::DownloadESTRUCTURE, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET, 0, I::DownloadHISTOLOGY, C::N, true, U::always, S::getdata, kNone, kFileName),
        row(R::GET, 20, I::DownloadWELCOME_MSG, C::N, false, U::never, S::welcome,
            {"GetTOS", "LoginCount", "CompCount"},
            {"ADD_SYSTEMLANGUAGE", "ADD_SOFTWAREVERSION", "ADD_PLATFORM"}),
        row(R::POST, 20, I::CheckLOGIN2, C::IP, false, U::never, S::login,
            {"Temp_user", "Temp_pass", "Temp_sid"}, kNone),
        row(R::POST, 10, I::ReportERROR, C::I, false, U::never, S::secure, {"ErrorData"}, kNone),
        row(R::POST, 0, I::SaveHISTOLOGY, C::IP, false, U::never, S::secure, {"HistologyData"}, kFileName),
        row(R::GET, 20, I::GetMYGALERYIMG, C::I, false, U::never, S::secure, {"pack"}, kNone),
        row(R::GET, 0, I::DeleteUPLOAD, C::IP, false, U::never, S::secure, {"id"}, kNone),
        row(R::POST, 0, I::RegisterREGISTERNAME, C::N, false, U::never, S::secure,
            {"RegInf_user", "RegInf_pass", "RegInf_email", "RegInf_lang"}, kNone),
        row(R::POST, 0, I::RegisterSEND_ACTIVATIONCODE, C::N, false, U::never, S::secure,
            {"RegInf_user", "RegInf_email"}, kNone),
        row(R::POST, 0, I::RegisterACTIVATE_ACTIVATIONCODE, C::IP, false, U::never, S::secure,
            {"RegInf_user", "RegInf_email", "RegInf_ac"}, kNone),
        row(R::POST, 0, I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME, C::N, false, U::never, S::secure,
            {"RegInf_user"}, kNone),
        row(R::POST, 0, I::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL, C::N, false, U::never, S::secure,
            {"RegInf_email"}, kNone),
        row(R::POST, 0, I::RegisterCHANGE_PASSWORD, C::IP, false, U::never, S::secure,
            {"RegInf_user", "RegInf_pass", "RegInf_newpass"}, kNone),
        row(R::POST, 0, I::UploadIMG, C::IP, false, U::never, S::secure,
            {"JPEGData_b64", "FileData_b64", "ThumbData_b64"}, kNone),
        row(R::GET, 10, I::OpenHISTOLOGYPANEL, C::IP, false, U::never, S::secure, kNone, kNone),
        row(R::GET, 10, I::OpenIMAGEFXPANEL, C::IP, false, U::never, S::secure, kNone, kNone),
        row(R::POST, 0, I::BROWSE, C::IP, false, U::never, S::secure, {"url"}, kLanguage),
        row(R::POST, 0, I::CreateITEM, C::IP, false, U::never, S::secure, kItemFields, kLanguage),
        row(R::POST, 0, I::UpdateITEM, C::IP, false, U::never, S::secure, kItemFields, kLanguageAndFileName),
        row(R::POST, 0, I::CreateITEMV2, C::IP, false, U::never, S::secure, {"data"}, kLanguage),
        row(R::POST, 0, I::UpdateITEMV2, C::IP, false, U::never, S::secure, {"data"}, kLanguageAndFileName),
        row(R::POST, 0, I::DeleteITEM, C::IP, false, U::never, S::secure, {"id"}, kLanguage),
        row(R::GET, 0, I::MoveITEM, C::IP, false, U::never, S::secure, {"id", "new_parent_id"}, kLanguage),
        row(R::GET, 0, I::SwapITEM, C::IP, false, U::never, S::secure, {"id", "new_orden"}, kLanguage),
        row(R::POST, 0, I::ANALYTICS, C::N, false, U::never, S::secure, {"code", "values"}, kNone),
    };
    // Slots beyond the listed rows become null pointers, so whoever walks the table must check
    // each entry. A slot count below the number of rows would cut off the last ones without
    // notice, so the constant has to grow with the list.
    rows.resize(kComunicationTypeSlots);
    return rows;
}

} // namespace KES::ENLACER_lib
