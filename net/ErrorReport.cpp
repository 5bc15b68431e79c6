#include "net/ErrorReport.h"

#include "core/EncDigest.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "net/ComunicateWithSever.h"
#include "platform/base/Log.h"
#include "platform/system/SystemLanguage.h"

namespace KES::ENLACER_lib {

std::string ErrorReportText(const std::string& MSG) {
    const auto& user = Pack::USER();
    const std::string name = user.CREDS.GetUser();
    return "Error Reported: " + MSG + "\n\n userNAME:  " + name +
           " \n SCHEME_hash:      " + ENC_lib::Md5Sum("SCHEME#" + name) +
           "\n Language:   " + platform::systemLanguageName(user.Language);
}

void ComunicateERROR(const std::string& MSG, std::shared_ptr<TASK_lib::TASK_ITEM> TI) {
    platform::Log::message(MSG);
    ComunicateWithSever(std::move(TI), ATLAS_Instruction::ReportERROR, {ErrorReportText(MSG)});
}

} // namespace KES::ENLACER_lib
