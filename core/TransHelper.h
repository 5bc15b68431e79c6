#pragma once
// One multi-language text, kept packed as sections tagged by locale code. Resolution, editing
// and translations come with the multi-language Parts; this is the record the packs hold.
#include "core/TransLocales.h"

#include <string>

namespace KES::TRANS_lib {

class TransHelper {
  public:
    TransHelper() = default;
    explicit TransHelper(std::string packed) : TransMsg(std::move(packed)) {}
    // A text whose language is fixed to `code` (the Latin names of labels).
    static TransHelper WithOverride(std::string code) {
        TransHelper t;
        t.OverrrideCode = std::move(code);
        return t;
    }

    // The packed text: "#" code message code "#" per enabled locale with a non-empty message,
    // in locale-table order.
    std::string FullMsg() const { return Repacked(fullmsg); }
    // Takes a packed text; the display text becomes the default locale's section when present.
    void FullMsg(const std::string& packed) {
        fullmsg = packed;
        TransMsg = Section(fullmsg, localeDefaultCode);
    }
    // The same message in every enabled locale.
    TransHelper& SetAllMsg(const std::string& msg) {
        std::string packed;
        for (const auto& l : locales())
            if (l->available && !msg.empty()) packed += "#" + l->code + msg + l->code + "#";
        fullmsg = packed;
        TransMsg = msg;
        return *this;
    }

    std::string TransMsg;
    std::string OverrrideCode;
    std::string fullmsg;

  private:
    // The locale's section: from the first "#"+code to the first code+"#"; "" when absent.
    static std::string Section(const std::string& packed, const std::string& code) {
        std::size_t a = packed.find("#" + code);
        std::size_t b = packed.find(code + "#");
        if (a == std::string::npos || b == std::string::npos || b <= a + 2) return {};
        return packed.substr(a + 3, b - a - 3);
    }
    static std::string Repacked(const std::string& packed) {
        std::string out;
        for (const auto& l : locales()) {
            std::string msg = Section(packed, l->code);
            if (l->available && !msg.empty()) out += "#" + l->code + msg + l->code + "#";
        }
        return out;
    }
};

} // namespace KES::TRANS_lib
