#pragma once
// Whole replies of the kinds the server scripts send for one request: the content record for an
// item download, the welcome document, remote errors, frameworks, galleries and translations.
#include "peer/ReplyBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace atlas::peer {

struct RemoteErrorValues {
    std::string title = "Server busy";
    std::string message = "Try again in a minute";
    std::string pictureId = "ERR_IMG";
    bool stopGame = false;
    std::string link1Text = "Status";
    std::string link1Url = "https://status.test.invalid";
    std::string link2Text = "Help";
    std::string link2Url = "https://help.test.invalid";
};

class ReplyRecords {
  public:
    // The record a download with `instruction` (its wire name) gets for `id`: a content record
    // of the matching type ("" for an instruction that has no record). Never fails.
    static std::string recordFor(std::string_view instruction, std::string_view id);
    // The reply type a download with `instruction` is answered with ("" when none). Never fails.
    static std::string typeFor(std::string_view instruction);
    // "REMOTEERROR" with its eight elements; `omit` leaves one of them out. Never fails.
    static std::string remoteError(const RemoteErrorValues& values, std::string_view omit = {});
    // "WELCOME_MSG" with the given values. Never fails.
    static std::string welcome(const ReplyValues& values);
    // "FRAMEWORK" with `frameworkXml` inside COMPONENTES_PREDEFINIDOS. Never fails.
    static std::string framework(std::string_view frameworkXml);
    // "MYIMGGALLERY" with one child per image id. Never fails.
    static std::string gallery(const std::vector<std::string>& imageIds);
    // "TRANSLATION" with Spanish and English texts. Never fails.
    static std::string translation(std::string_view es, std::string_view en);
    // "TRANSLATION" with the given texts ("trans_LA" ... "trans_GR"): as a service reply, or with
    // a `Datos` header naming `headerId` when it is given. Never fails.
    static std::string translation(const ReplyValues& texts, std::string_view headerId = {});
    // The texts of numbered translation `id` ("t_" + digits): the record code, a blank and the
    // digits for each of the seven languages, e.g. "GR 000000000007". Never fails.
    static ReplyValues numberedTexts(std::string_view id);
};

} // namespace atlas::peer
