#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace platform {

namespace {
std::string unqualifiedName(const std::type_info& type) {
    int status = 0;
    const char* mangled = type.name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
} // namespace

const std::string& Component::typeName() const {
    if (typeName_) return *typeName_;
    // Demangling costs far more than the lookups by name that ask for it: once per type, and
    // each component keeps where its type's name is (the map's nodes never move).
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;
    const std::lock_guard lock(guard);
    const std::type_index type(typeid(*this));
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, unqualifiedName(typeid(*this))).first;
    typeName_ = &found->second;
    return found->second;
}

RoutineHandle Component::startRoutine(Routine routine) {
    return owner_->scene().routines().start(this, std::move(routine));
}

void Component::stopAllRoutines() {
    owner_->scene().routines().stopAll(this);
}

} // namespace platform
