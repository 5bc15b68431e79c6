/*
 * Parses the unread part of a composition's text into `doc`, once per record, and reports failures
 * as a Result.
 */
#include "composition/AtlasEnvironment.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

namespace KES::ENVIRONMENT_lib {

platform::Result<bool> ATLAS_Environment::Deserializar_Enviroment_SUBFUNCTION_SR() {
    using Result = platform::Result<bool>;
    if (deserialized) return Result::success(true);
    if (!SR) return Result::failure("composition " + ID() + " has no text to read");
    std::string text = SR->position < SR->text.size() ? SR->text.substr(SR->position) : std::string();
    // Moved to the end before parsing, so after a failed parse a second call sees only empty text
    // and fails again.
    SR->position = SR->text.size();
    auto parsed = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = parsed->load_string(text.c_str());
    if (!result || !parsed->document_element())
        return Result::failure("composition " + ID() + " is not XML: " +
                               (result ? std::string("no root element") : result.description()));
    // Stored only after the checks above, so a failure leaves `doc` as it was.
    doc = std::move(parsed);
    deserialized = true;
    return Result::success(true);
}

} // namespace KES::ENVIRONMENT_lib
