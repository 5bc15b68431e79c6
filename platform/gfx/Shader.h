#pragma once
// A shader found by name. It is a description (which of our programs draws it and how); the
// GL program itself is made by the context when it first draws with it, so shaders can be
// found and compared without a context. Every name gives the same object for the whole run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which cut the program applies. Both: the plane when its flag is on, else the sphere.
enum class ShaderCut { None, Plane, Sphere, Both };

struct ShaderVariant {
    bool flat = false;        // unlit texture times colour
    bool transparent = false; // alpha blended, drawn after the opaque objects, back to front
    bool cullBack = false;    // back faces are not drawn; otherwise they show the back colour
    ShaderCut cut = ShaderCut::None;
    bool operator==(const ShaderVariant&) const = default;
};

class Shader {
  public:
    Shader(std::string name, ShaderVariant variant) : name_(std::move(name)), variant_(variant) {}

    // nullptr with a log warning for a name that is not registered.
    static std::shared_ptr<const Shader> find(std::string_view name);
    static std::vector<std::string> names();

    const std::string& name() const { return name_; }
    const ShaderVariant& variant() const { return variant_; }
    bool transparent() const { return variant_.transparent; }

  private:
    std::string name_;
    ShaderVariant variant_;
};

} // namespace platform
