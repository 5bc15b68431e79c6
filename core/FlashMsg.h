#pragma once
// A flash message: a short notice shown over the interface for a few seconds, with an optional
// second line, picture and related link. Its id is the digest of its text.
#include "core/AtlasObject.h"
#include "core/TransHelper.h"

#include <memory>
#include <string>

namespace platform {
class Texture;
}

enum class flashtype { undefined = 0, inf = 1, warning = 2, error = 3 };
enum class flashpos { undefined = 0, top = 1, center = 2, bottom = 3, bottomright = 4 };
enum class flashover { undefined = 0, screen = 1, followmouse = 2, stage = 3 };

class FlashMsg : public KES::ATLAS_OBJECT {
  public:
    // A blank message: an empty slot of the queue.
    FlashMsg();
    FlashMsg(const std::string& msg, float duration);
    FlashMsg(const std::string& msg, float duration, ::flashtype type);
    FlashMsg(const std::string& msg, float duration, float fadeIn, float fadeOut);
    FlashMsg(const std::string& msg, float duration, ::flashtype type, float fadeIn, float fadeOut);
    FlashMsg(const std::string& msg, float duration, ::flashtype type, ::flashpos pos, ::flashover over,
             float fadeIn, float fadeOut, const platform::Texture* TX);

    std::string md5_id;
    const platform::Texture* TX = nullptr;
    ::flashtype flashtype = ::flashtype::undefined;
    ::flashpos flashpos = ::flashpos::undefined;
    ::flashover flashover = ::flashover::undefined;
    std::string msg;
    // Shared: the lines wait as receivers for their numbered translations.
    std::shared_ptr<KES::TRANS_lib::TransHelper> msg_translated =
        std::make_shared<KES::TRANS_lib::TransHelper>();
    std::shared_ptr<KES::TRANS_lib::TransHelper> submsg_translated =
        std::make_shared<KES::TRANS_lib::TransHelper>();
    float duration = 0;
    // What is left to hold at full opacity.
    float remaining = 0;
    bool ready = false;
    bool fadingIN = true;
    float fadingIN_length = 0, fadingIN_t = 0, fadingIN_percent = 0;
    bool fadingOUT = false;
    float fadingOUT_length = 0, fadingOUT_percent = 1, fadingOUT_t = 1;
    std::string RelatedUrl;

  private:
    void init(const std::string& text, float seconds, float fadeIn, float fadeOut);
};
