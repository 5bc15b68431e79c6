#pragma once
// What the error window shows, as a record (a remote error travels as one to its receiver).
#include "core/AtlasObject.h"
#include "core/TransHelper.h"

#include <memory>
#include <string>

namespace platform {
class Texture;
}

namespace KES::GUI_lib {

class ERROR_data : public ATLAS_OBJECT {
  public:
    // Texts in the packed multi-language form (or plain text).
    ERROR_data(const std::string& ErrorTITLE, const std::string& ErrorMSG, bool STOPGAME, bool ISOLATE_ERROR,
               std::string ErrorTXT_ID, std::string SPECIAL_OPTIONS, bool ShowBackButton,
               const std::string& link1_msg, std::string link1_url, const std::string& link2_msg,
               std::string link2_url)
        : STOPGAME(STOPGAME), ISOLATE_ERROR(ISOLATE_ERROR), ErrorTXT_ID(std::move(ErrorTXT_ID)),
          SPECIAL_OPTIONS(std::move(SPECIAL_OPTIONS)), ShowBackButton(ShowBackButton),
          link1_url(std::move(link1_url)), link2_url(std::move(link2_url)) {
        this->ErrorTITLE->FullMsg(ErrorTITLE);
        this->ErrorMSG->FullMsg(ErrorMSG);
        this->link1_msg->FullMsg(link1_msg);
        this->link2_msg->FullMsg(link2_msg);
    }

    // Shared, so that translations arriving later land in the texts shown.
    std::shared_ptr<TRANS_lib::TransHelper> ErrorTITLE = std::make_shared<TRANS_lib::TransHelper>();
    std::shared_ptr<TRANS_lib::TransHelper> ErrorMSG = std::make_shared<TRANS_lib::TransHelper>();
    bool STOPGAME;
    bool ISOLATE_ERROR;
    std::string ErrorTXT_ID;
    std::shared_ptr<platform::Texture> ErrorTXT; // the picture; none at first
    std::string SPECIAL_OPTIONS;
    bool ShowBackButton;
    std::shared_ptr<TRANS_lib::TransHelper> link1_msg = std::make_shared<TRANS_lib::TransHelper>();
    std::string link1_url;
    std::shared_ptr<TRANS_lib::TransHelper> link2_msg = std::make_shared<TRANS_lib::TransHelper>();
    std::string link2_url;
};

} // namespace KES::GUI_lib
