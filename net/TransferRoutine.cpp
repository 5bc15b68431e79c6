/*
 * Polls one request frame by frame and moves its outcome into the transfer. The time-out flag is
 * set by the monitor that runs beside this routine; here it ends the polling. Transport errors
 * pass through WithoutAddress before they are stored or logged.
 */
#include "net/TransferRoutine.h"

#include "platform/base/Log.h"
#include "platform/system/SystemInfo.h"

namespace KES::ENLACER_lib {
namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty text is found at every position, so the loop would insert without end; an address
    // ending in "?" has such an empty query.
    if (what.empty()) return;
    // The search goes on behind the inserted text, so a `what` that occurs in the replacement
    // itself is not replaced again.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void TakeReply(DOWNLOAD_HELPER& helper, DESCARGA_EN_CURSO& DeC) {
    const auto& request = *helper.request;
    if (platform::SystemInfo::platform() == platform::PlatformKind::WebPage) {
        DeC.bytes = request.body();
        std::string error = request.error();
        if (error.empty() && request.status() >= 400) error = "HTTP " + std::to_string(request.status());
        DeC.WWWerror = WithoutAddress(error, helper.address);
    } else if (!request.error().empty()) {
        DeC.WWWerror = WithoutAddress(request.error(), helper.address);
        platform::Log::error(" Error: " + *DeC.WWWerror);
    } else {
        DeC.bytes = request.body();
    }
}

} // namespace

std::string WithoutAddress(std::string text, const std::string& address) {
    // The full address goes first: with its query already replaced it would no longer match, and
    // the rest of it would stay in the text.
    ReplaceAll(text, address, "<request>");
    const auto query = address.find('?');
    if (query != std::string::npos) ReplaceAll(text, address.substr(query + 1), "<request>");
    return text;
}

platform::Routine DOWNLOAD_And_DECRYPT_XML_SUBFX(std::shared_ptr<DOWNLOAD_HELPER> helper,
                                                 std::shared_ptr<DESCARGA_EN_CURSO> DeC) {
    if (!helper->request) co_return;
    for (bool first = true;; first = false) {
        if (!first) DeC->percent = helper->request->progress();
        // Tested before done(), so the time-out wins when both hold in the same frame, and the
        // reply is not taken.
        if (DeC->error_timelimit) {
            platform::Log::error("TIMEOUT on :  " + helper->instructionName + "    " +
                                 (DeC->DP ? DeC->DP->Key() : std::string()));
            break;
        }
        if (helper->request->done()) {
            TakeReply(*helper, *DeC);
            break;
        }
        co_await platform::wait::EndOfFrame{};
    }
    // After a time-out the request may still be running, so it is stopped before it is released.
    if (!helper->request->done()) helper->request->abort();
    helper->request.reset();
}

} // namespace KES::ENLACER_lib
