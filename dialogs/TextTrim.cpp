/*
 * Thin wrappers for dialog text: one returns a trimmed copy, the other decodes UTF-8 to count code
 * points.
 */
#include "dialogs/TextTrim.h"

#include "core/TextFields.h"
#include "platform/gui/Utf8.h"

namespace KES::DIALOGS_lib {

std::string Trim(std::string_view text) {
    return std::string(TextFields::Trimmed(text));
}

std::size_t CharCount(std::string_view text) {
    return platform::utf8ToCodePoints(text).size();
}

} // namespace KES::DIALOGS_lib
