#pragma once
// Where the sender hands an attempt on: the transfer monitor beside the transfer, and the reply
// check once the transfer routine has ended.
#include "net/DownloadHelper.h"

#include <memory>

namespace KES::ENLACER_lib {

// The time-out count of one transfer, started beside the transfer routine (WatchTransfer).
platform::Routine Check_WWW_Process(std::shared_ptr<DOWNLOAD_HELPER> helper,
                                    std::shared_ptr<DESCARGA_EN_CURSO> DeC);
// Called by the send routine once `DeC` holds the finished transfer (bytes or WWWerror, or the
// failure of an attempt that could not be sent): the reply check, the wait for an idle pointer
// and the queueing for processing (CheckReplyAndFinish). Never fails.
void DOWNLOAD_And_DECRYPT_XML_POSTPROCESS(std::shared_ptr<DOWNLOAD_HELPER> helper,
                                          std::shared_ptr<DESCARGA_EN_CURSO> DeC, platform::Component* MB);

} // namespace KES::ENLACER_lib
