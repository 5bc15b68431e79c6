#pragma once
// One multi-language text, kept packed as sections tagged by locale code. Resolution, editing
// and translations come with the multi-language Parts; this is the record the packs hold.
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

    std::string TransMsg;
    std::string OverrrideCode;
};

} // namespace KES::TRANS_lib
