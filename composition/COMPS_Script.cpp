/*
 * Stands in for a load by logging its params, appending the document, mode, params and after-load
 * action to handOffs, and then waiting one frame; no scene is built.
 */
#include "composition/COMPS_Script.h"

#include "platform/base/Log.h"

platform::Routine COMPS_Script::Cargar_Environment(std::shared_ptr<pugi::xml_document> doc,
                                                   KES::ENVIRONMENT_lib::LoadMode mode, std::string params,
                                                   KES::ENVIRONMENT_lib::AfterLoad afterLoad) {
    platform::Log::message("Cargar_Environment " + params);
    handOffs.push_back({std::move(doc), mode, std::move(params), afterLoad});
    co_await platform::wait::NextFrame{};
}
