/*
 * Reads a composition document from disk and hands it to the scene's COMPS_Script, which loads it
 * in a routine. True means that the load was started, not that it has finished.
 */
#include "app/StartComposition.h"

#include "composition/COMPS_Script.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

#include <pugixml.hpp>

namespace atlas {

bool StartComposition(const std::string& path) {
    auto doc = std::make_shared<pugi::xml_document>();
    // The file is read before the scene is touched, so an unreadable one does not start it.
    if (const auto read = doc->load_file(path.c_str()); !read) {
        platform::Log::error("--composition " + path + ": " + read.description());
        return false;
    }
    auto& scene = platform::Scene::current();
    // Starting comes before the component lookup, and is left out when the scene already runs.
    if (!scene.started()) scene.start();
    auto comps = scene.findComponent<COMPS_Script>();
    if (!comps) {
        platform::Log::error("--composition: the scene has no composition loader");
        return false;
    }
    comps->startRoutine(comps->Cargar_Environment(doc, KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR,
                                                  "ResetStates", KES::ENVIRONMENT_lib::AfterLoad::nothing));
    return true;
}

} // namespace atlas
