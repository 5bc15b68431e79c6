/*
 * Builds the form body in one string; each field adds at least "=", so a non-empty text means that
 * a field came before.
 */
#include "net/WwwForm.h"

#include "core/EncUrlEscape.h"

namespace KES::ENLACER_lib {

std::vector<uint8_t> WWWForm::Body() const {
    std::string text;
    for (const auto& [name, value] : fields_) {
        if (!text.empty()) text += '&';
        text += ENC_lib::UrlEscape(name) + "=" + ENC_lib::UrlEscape(value);
    }
    return {text.begin(), text.end()};
}

} // namespace KES::ENLACER_lib
