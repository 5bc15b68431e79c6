/*
 * Passes the sender's two calls on to WatchTransfer and CheckReplyAndFinish; the monitor works on
 * the transfer alone, so its sender parameter stays unnamed.
 */
#include "net/TransferMonitor.h"

#include "net/TransferFinish.h"
#include "net/TransferWatch.h"

namespace KES::ENLACER_lib {

platform::Routine Check_WWW_Process(std::shared_ptr<DOWNLOAD_HELPER>,
                                    std::shared_ptr<DESCARGA_EN_CURSO> DeC) {
    return WatchTransfer(std::move(DeC));
}

void DOWNLOAD_And_DECRYPT_XML_POSTPROCESS(std::shared_ptr<DOWNLOAD_HELPER> helper,
                                          std::shared_ptr<DESCARGA_EN_CURSO> DeC, platform::Component* MB) {
    CheckReplyAndFinish(std::move(helper), std::move(DeC), MB);
}

} // namespace KES::ENLACER_lib
