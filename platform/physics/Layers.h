#pragma once
// The scene's layer table: up to 32 numbered layers, some of them named. A layer mask has bit n
// set for layer n, as the camera culling masks and the ray casts read it.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Scene;

class Layers {
  public:
    static constexpr int count = 32;

    // The table kept with the scene; a fresh scene has only "Default" (layer 0).
    static Layers& of(Scene& scene);
    static Layers& current();

    Layers();

    // Names layer `number`; naming it again with its own name is a no-op. False, with an error
    // log and the table unchanged, for a number outside 0..31, an empty name, a name that
    // another layer already has, or a layer that already has another name.
    bool define(int number, std::string name);
    // The number of the layer with that name; -1 when no layer has it.
    int number(std::string_view name) const;
    // The name of layer `number`; empty when it has none or the number is outside 0..31.
    const std::string& name(int number) const;

    // The mask of the named layers; an unknown name adds nothing, so a mask of unknown names
    // alone is 0 and matches nothing.
    uint32_t mask(std::string_view name) const;
    uint32_t mask(std::initializer_list<std::string_view> names) const;
    // Bit n of layer n, the number taken modulo 32 like the scene's layer field.
    static uint32_t bit(int number);

  private:
    std::array<std::string, count> names_;
};

} // namespace platform
