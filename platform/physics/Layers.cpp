/*
 * Keeps a table of 32 names by layer number and turns names into numbers and bit masks. After the
 * constructor only define() writes to it; it keeps names unique and never renames a layer, so
 * number() can stop at the first match.
 */
#include "platform/physics/Layers.h"

#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

Layers& Layers::of(Scene& scene) {
    return scene.attachment<Layers>();
}

Layers& Layers::current() {
    return of(Scene::current());
}

Layers::Layers() {
    names_[0] = "Default";
}

bool Layers::define(int number, std::string name) {
    const std::string what = "Layers: cannot name layer " + std::to_string(number) + " \"" + name + "\": ";
    if (number < 0 || number >= count) {
        Log::error(what + "the number is outside 0..31");
        return false;
    }
    if (name.empty()) {
        Log::error(what + "the name is empty");
        return false;
    }
    // Must come before the search below, which would find this very layer and refuse its own name.
    if (names_[number] == name) return true;
    if (int other = this->number(name); other >= 0) {
        Log::error(what + "layer " + std::to_string(other) + " has that name");
        return false;
    }
    if (!names_[number].empty()) {
        Log::error(what + "it is \"" + names_[number] + "\"");
        return false;
    }
    names_[number] = std::move(name);
    return true;
}

int Layers::number(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& Layers::name(int number) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return number >= 0 && number < count ? names_[number] : none;
}

uint32_t Layers::mask(std::string_view name) const {
    const int n = number(name);
    return n < 0 ? 0u : bit(n);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> names) const {
    uint32_t out = 0;
    for (std::string_view name : names)
        out |= mask(name);
    return out;
}

uint32_t Layers::bit(int number) {
    // Wrapping keeps the shift within the 32 bits: 33 gives bit 1, and -1 gives bit 31.
    return 1u << (static_cast<unsigned>(number) & 31u);
}

} // namespace platform
