#include "net/RequestFields.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/system/SystemInfo.h"

namespace KES::ENLACER_lib {
namespace {

// A special name that matches no branch adds nothing and is not logged, so a new one needs its own
// branch.
void AddSpecialField(DOWNLOAD_HELPER& helper, const DESCARGA_PENDIENTE& DP, const std::string& special,
                     std::string_view RKey) {
    if (special == "ADD_FILENAME_DECRYPTED") {
        if (DP.RI->ITEM_ID.empty())
            platform::Log::error("!!!!!!!!!  ADD_FILENAME_DECRYPTED  VACIO en la instruccion  " +
                                 InstructionName(DP.Instruction));
        helper.AddObfuscatedField("fileName_decrypted", DP.RI->ITEM_ID, RKey);
    } else if (special == "ADD_SYSTEMLANGUAGE") {
        // The language is the one held in the user pack, not one asked of the system here.
        helper.AddObfuscatedField("LANGUAGE", platform::systemLanguageName(Pack::USER().Language), RKey);
    } else if (special == "ADD_SOFTWAREVERSION") {
        helper.AddObfuscatedField("VERSION", Pack::SOFTWARE().CurrentVersion, RKey);
    } else if (special == "ADD_PLATFORM") {
        helper.AddObfuscatedField("PLATFORM", platform::platformKindName(platform::SystemInfo::platform()),
                                  RKey);
    }
}

// Names and values pair up by index. With three names and two values the third field is sent empty
// and an error is logged; values beyond the last name are ignored.
void AddParameterFields(DOWNLOAD_HELPER& helper, const DESCARGA_PENDIENTE& DP, std::string_view RKey) {
    const auto& names = DP.CT->ParamFields;
    const auto& values = DP.ParamFieldsValues;
    // A request without values sends no parameter fields at all, not every name empty.
    if (names.empty() || values.empty()) return;
    if (values.size() < names.size())
        platform::Log::error("Parameter values missing in the instruction  " +
                             InstructionName(DP.Instruction) + ": sent empty");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!DP.CT->ParamFields_StrToPHP) {
            platform::Log::warning("PARAM FIELD NOT ENCRIPTED :  " + names[i]);
            continue;
        }
        helper.AddObfuscatedField(names[i], i < values.size() ? values[i] : std::string(), RKey);
    }
}

// N sends nothing, IP sends the user id, session and passhash, and any other kind sends only the
// first two.
void AddCredentialFields(DOWNLOAD_HELPER& helper, CredsType creds, std::string_view RKey) {
    if (creds == CredsType::N) return;
    const auto& user = Pack::USER().CREDS;
    helper.AddObfuscatedField("userID", user.GetId(), RKey);
    helper.AddObfuscatedField("sID", user.GetSession(), RKey);
    if (creds == CredsType::IP) helper.AddObfuscatedField("passhash", user.GetPasshash(), RKey);
}

} // namespace

void AddRequestFields(DOWNLOAD_HELPER& helper, const DESCARGA_PENDIENTE& DP, std::string_view RKey) {
    if (!DP.CT || !DP.RI) return;
    for (const auto& special : DP.CT->SpecialFields)
        AddSpecialField(helper, DP, special, RKey);
    AddParameterFields(helper, DP, RKey);
    if (!DP.RI->DataHash.empty()) helper.AddObfuscatedField("DataHash", DP.RI->DataHash, RKey);
    helper.AddObfuscatedField("VERSION", Pack::SOFTWARE().CurrentVersion, RKey);
    helper.AddObfuscatedField("Instruction", InstructionName(DP.Instruction), RKey);
    AddCredentialFields(helper, DP.CT->Credentials, RKey);
}

} // namespace KES::ENLACER_lib
