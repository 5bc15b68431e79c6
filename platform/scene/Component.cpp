#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace platform {

std::string Component::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return owner_->scene().routines().start(this, std::move(routine));
}

void Component::stopAllRoutines() {
    owner_->scene().routines().stopAll(this);
}

} // namespace platform
