#pragma once
// The transfer routine: follows the platform request of one attempt until it is done.
#include "net/DownloadHelper.h"

#include <memory>
#include <string>

namespace KES::ENLACER_lib {

// Each frame copies the request's progress into `DeC.percent`; when the request is done, or the
// monitor has set `error_timelimit`, takes the body into `DeC.bytes` or the transport's error
// into `DeC.WWWerror` (in web pages both, and statuses from 400 count as errors), releases the
// request and ends. Never fails; a sender without a request ends at once.
platform::Routine DOWNLOAD_And_DECRYPT_XML_SUBFX(std::shared_ptr<DOWNLOAD_HELPER> helper,
                                                 std::shared_ptr<DESCARGA_EN_CURSO> DeC);
// `text` with every occurrence of `address`, and of its query, replaced by "<request>": the
// address carries the protected fields and must not reach the log. Never fails.
std::string WithoutAddress(std::string text, const std::string& address);

} // namespace KES::ENLACER_lib
