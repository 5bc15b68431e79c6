/*
 * Hands developer settings to platform::DeveloperForm and logs the outcome of each, either for the
 * whole --set list or for one line of an input script. A refusal ends up as an error line in the
 * log and stops neither the list nor the script.
 */
#include "app/DeveloperSettings.h"

#include "platform/base/Log.h"
#include "platform/scene/DeveloperForm.h"

namespace atlas {

int ApplyDeveloperSets(const std::vector<std::string>& sets) {
    int applied = 0;
    for (const std::string& s : sets) {
        const auto eq = s.find('=');
        // The split is at the first '=', so "A.b=c=d" sets A.b to "c=d". Without '=' the whole
        // text is the name and the value is empty.
        const auto r =
            platform::DeveloperForm::set(std::string_view(s).substr(0, eq),
                                         eq == std::string::npos ? "" : std::string_view(s).substr(eq + 1));
        if (!r) {
            platform::Log::error("atlas: --set " + r.error);
            continue;
        }
        platform::Log::message("Developer form: " + s.substr(0, eq) + " set");
        ++applied;
    }
    return applied;
}

void RunDeveloperCommand(const platform::ScriptEvent& e) {
    const bool isSet = e.kind == platform::ScriptEvent::Kind::Set;
    const auto r =
        isSet ? platform::DeveloperForm::set(e.text, e.argument) : platform::DeveloperForm::run(e.text);
    const std::string where = "Input script line " + std::to_string(e.line) + ": ";
    if (!r)
        platform::Log::error(where + r.error);
    else
        platform::Log::message(where + e.text + (isSet ? " set" : " run"));
}

} // namespace atlas
