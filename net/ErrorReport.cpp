/*
 * Turns a user's message into a queued request: ErrorReportText adds the user's details, and
 * ComunicateERROR logs a trace of the message before handing the text on.
 */
#include "net/ErrorReport.h"

#include "core/EncDigest.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "net/ComunicateWithSever.h"
#include "platform/base/Log.h"
#include "platform/system/SystemLanguage.h"

#include <string>

namespace KES::ENLACER_lib {

std::string ErrorReportText(const std::string& MSG) {
    const auto& user = Pack::USER();
    const std::string name = user.CREDS.GetUser();
    // The digest covers the prefix and the name together: for the name "ana" it is that of
    // "SCHEME#ana".
    return "Error Reported: " + MSG + "\n\n userNAME:  " + name +
           " \n SCHEME_hash:      " + ENC_lib::Md5Sum("SCHEME#" + name) +
           "\n Language:   " + platform::systemLanguageName(user.Language);
}

void ComunicateERROR(const std::string& MSG, std::shared_ptr<TASK_lib::TASK_ITEM> TI) {
    // The report holds what the user typed (an e-mail address, a description): the log only
    // identifies it.
    platform::Log::message("Error report: " + std::to_string(MSG.size()) + " bytes, MD5 " +
                           ENC_lib::Md0Sum(MSG));
    // The logged size is that of MSG alone; the text sent here is longer.
    ComunicateWithSever(std::move(TI), ATLAS_Instruction::ReportERROR, {ErrorReportText(MSG)});
}

} // namespace KES::ENLACER_lib
