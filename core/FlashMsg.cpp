/*
 * Builds messages for the flash queue. The constructors that take a text go through init, which
 * makes the message live, derives its id from the text and splits the duration into fade-in, hold
 * and fade-out; type, position and picture are set on top.
 */
#include "core/FlashMsg.h"

#include "core/EncDigest.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"

FlashMsg::FlashMsg() {
    NULL_ = true;
}

FlashMsg::FlashMsg(const std::string& msg, float duration) {
    const auto& d = KES::Pack::FLASHMSG();
    init(msg, duration, d.FadeIN, d.FadeOUT);
}

// The :: is needed because the member flashtype hides the enum of the same name inside the class.
FlashMsg::FlashMsg(const std::string& msg, float duration, ::flashtype type) : FlashMsg(msg, duration) {
    flashtype = type;
}

FlashMsg::FlashMsg(const std::string& msg, float duration, float fadeIn, float fadeOut) {
    init(msg, duration, fadeIn, fadeOut);
}

FlashMsg::FlashMsg(const std::string& msg, float duration, ::flashtype type, float fadeIn, float fadeOut) {
    init(msg, duration, fadeIn, fadeOut);
    flashtype = type;
}

FlashMsg::FlashMsg(const std::string& msg, float duration, ::flashtype type, ::flashpos pos, ::flashover over,
                   float fadeIn, float fadeOut, const platform::Texture* picture) {
    init(msg, duration, fadeIn, fadeOut);
    flashtype = type;
    flashpos = pos;
    flashover = over;
    TX = picture;
}

void FlashMsg::init(const std::string& text, float seconds, float fadeIn, float fadeOut) {
    NULL_ = false;
    msg = text;
    md5_id = KES::ENC_lib::Md5Sum(text);
    duration = seconds;
    fadingIN_length = fadeIn;
    fadingOUT_length = fadeOut;
    fadingIN_t = 0;
    fadingOUT_t = fadeOut;
    // 10 s with fades of 0.5 s each leave 9 s of hold.
    remaining = seconds - fadeIn - fadeOut;
}
