#pragma once
// What the error window shows, as a record (a remote error travels as one to its receiver).
#include "core/AtlasObject.h"

#include <string>

namespace KES::GUI_lib {

class ERROR_data : public ATLAS_OBJECT {
  public:
    ERROR_data(std::string ErrorTITLE, std::string ErrorMSG, bool STOPGAME, bool ISOLATE_ERROR,
               std::string ErrorTXT_ID, std::string SPECIAL_OPTIONS, bool ShowBackButton,
               std::string link1_msg, std::string link1_url, std::string link2_msg, std::string link2_url)
        : ErrorTITLE(std::move(ErrorTITLE)), ErrorMSG(std::move(ErrorMSG)), STOPGAME(STOPGAME),
          ISOLATE_ERROR(ISOLATE_ERROR), ErrorTXT_ID(std::move(ErrorTXT_ID)),
          SPECIAL_OPTIONS(std::move(SPECIAL_OPTIONS)), ShowBackButton(ShowBackButton),
          link1_msg(std::move(link1_msg)), link1_url(std::move(link1_url)), link2_msg(std::move(link2_msg)),
          link2_url(std::move(link2_url)) {}

    // Texts are kept in their packed multi-language form; the window shows them in the user's
    // language.
    std::string ErrorTITLE;
    std::string ErrorMSG;
    bool STOPGAME;
    bool ISOLATE_ERROR;
    std::string ErrorTXT_ID;
    std::string SPECIAL_OPTIONS;
    bool ShowBackButton;
    std::string link1_msg;
    std::string link1_url;
    std::string link2_msg;
    std::string link2_url;
};

} // namespace KES::GUI_lib
