/*
 * Picks the folder from the environment; an empty variable counts as unset, and without HOME the
 * path starts at ".".
 */
#include "SampleSourceFolder.h"

#include <cstdlib>

namespace sample {

std::string SampleSourceFolder() {
    if (const char* chosen = std::getenv("ATLAS_SAMPLE_SOURCES"); chosen != nullptr && *chosen != '\0')
        return chosen;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && *home != '\0' ? home : ".") + "/.cache/atlas-sample";
}

} // namespace sample
