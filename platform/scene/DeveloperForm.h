#pragma once
// The developer form: stands in for a scene editor in which a developer sets a component's fields
// and triggers while the scene runs. Components declare, by name, the fields a developer may set
// and the entries a developer may run; "Component.field" then reaches them (from the command line
// and from input scripts). An unknown name or a value that cannot be read is refused with the
// reason and changes nothing. A declaration lives as long as its component.
#include "platform/base/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;

class DeveloperForm {
  public:
    // Reads `value` into the field; a failure (the reason) must leave the field as it was.
    using Setter = std::function<Result<bool>(std::string_view value)>;
    using Entry = std::function<void()>;

    // Replaces an earlier declaration of the same name on the same component type.
    static void declare(Component& owner, std::string_view field, Setter set);
    static void declareEntry(Component& owner, std::string_view entry, Entry run);

    // Plain kinds: "true"/"false" (also 1/0); a decimal number; any text.
    static void declareBool(Component& owner, std::string_view field, bool& target);
    static void declareInt(Component& owner, std::string_view field, int& target);
    static void declareFloat(Component& owner, std::string_view field, float& target);
    static void declareText(Component& owner, std::string_view field, std::string& target);
    // One of `names` (exactly); the setter gets its position in the list.
    static void declareMember(Component& owner, std::string_view field, std::vector<std::string> names,
                              std::function<void(int)> set);
    // The text of a file (at most 16 MiB), given by its path.
    static void declareTextFile(Component& owner, std::string_view field, std::string& target);

    // "Component.field" = value. Fails, changing nothing, for a name no live component declared
    // or a value its kind cannot read.
    static Result<bool> set(std::string_view qualifiedField, std::string_view value);
    // "Component.entry". Fails for a name no live component declared.
    static Result<bool> run(std::string_view qualifiedEntry);
    // Every declared name of live components, sorted ("C.field" and "C.entry()").
    static std::vector<std::string> names();
    static void reset();
};

} // namespace platform
