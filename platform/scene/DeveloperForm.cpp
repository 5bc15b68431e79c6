/*
 * Keeps one process-wide table from "Type.name" to a closure that writes a variable or runs an
 * action. Each declaration pairs its closure with a weak pointer to the owning component; set()
 * and run() look names up through Live(), which drops a declaration whose owner is gone, so its
 * captured reference is not used afterwards. The typed declarers go through declare() and assign
 * only once the text has been read. The table has no lock, so its calls must not overlap between
 * threads.
 */
#include "platform/scene/DeveloperForm.h"

#include "platform/base/RegularFile.h"
#include "platform/scene/Component.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

namespace platform {
namespace {

constexpr std::size_t kMaxTextFile = 16u << 20;

// declare() fills `set` and declareEntry() fills `run`, leaving the other empty; that emptiness is
// how a field is told from an entry.
struct Declared {
    std::weak_ptr<Component> owner;
    DeveloperForm::Setter set;
    DeveloperForm::Entry run;
};

// The transparent std::less<> lets a string_view be looked up without building a string, and the
// map's order is what sorts names().
std::map<std::string, Declared, std::less<>>& Table() {
    static std::map<std::string, Declared, std::less<>> table;
    return table;
}

// The name holds the type, not the instance: of two components of one type, the later to declare
// takes the name over.
std::string Qualified(const Component& owner, std::string_view name) {
    return owner.typeName() + "." + std::string(name);
}

// The pointer leads into the table, so it holds only until that declaration is erased.
const Declared* Live(std::string_view name) {
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return nullptr;
    if (it->second.owner.expired()) {
        table.erase(it);
        return nullptr;
    }
    return &it->second;
}

template <class T> Result<T> Number(std::string_view text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    // The whole text must be consumed: for an int, "3.5" stops at the point and is refused, as is
    // a value out of T's range.
    if (text.empty() || r.ec != std::errc{} || r.ptr != end)
        return Result<T>::failure("\"" + std::string(text) + "\" is not a number");
    // from_chars reads "inf" and "nan" as valid floating-point numbers, so they are turned away
    // here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v))
            return Result<T>::failure("\"" + std::string(text) + "\" is not a finite number");
    return Result<T>::success(v);
}

template <class T> void DeclareNumber(Component& owner, std::string_view field, T& target) {
    DeveloperForm::declare(owner, field, [&target](std::string_view value) {
        auto n = Number<T>(value);
        if (!n) return Result<bool>::failure(n.error);
        target = n.value;
        return Result<bool>::success(true);
    });
}

} // namespace

void DeveloperForm::declare(Component& owner, std::string_view field, Setter set) {
    // The owner must already be held by a shared_ptr: in its constructor weak_from_this() is
    // empty, and Live() would drop the declaration at its first lookup.
    Table()[Qualified(owner, field)] = {owner.weak_from_this(), std::move(set), {}};
}

void DeveloperForm::declareEntry(Component& owner, std::string_view entry, Entry run) {
    Table()[Qualified(owner, entry)] = {owner.weak_from_this(), {}, std::move(run)};
}

void DeveloperForm::declareBool(Component& owner, std::string_view field, bool& target) {
    declare(owner, field, [&target](std::string_view value) {
        if (value == "true" || value == "1") {
            target = true;
        } else if (value == "false" || value == "0") {
            target = false;
        } else {
            return Result<bool>::failure("\"" + std::string(value) + "\" is not true or false");
        }
        return Result<bool>::success(true);
    });
}

void DeveloperForm::declareInt(Component& owner, std::string_view field, int& target) {
    DeclareNumber(owner, field, target);
}

void DeveloperForm::declareFloat(Component& owner, std::string_view field, float& target) {
    DeclareNumber(owner, field, target);
}

void DeveloperForm::declareText(Component& owner, std::string_view field, std::string& target) {
    declare(owner, field, [&target](std::string_view value) {
        target = std::string(value);
        return Result<bool>::success(true);
    });
}

void DeveloperForm::declareMember(Component& owner, std::string_view field, std::vector<std::string> names,
                                  std::function<void(int)> set) {
    declare(owner, field, [names = std::move(names), set = std::move(set)](std::string_view value) {
        // With names {"Off", "Low", "High"}, "High" passes 2 to the setter; a name listed twice
        // gives its first position.
        const auto it = std::find(names.begin(), names.end(), value);
        if (it == names.end()) return Result<bool>::failure("\"" + std::string(value) + "\" names no member");
        set(static_cast<int>(it - names.begin()));
        return Result<bool>::success(true);
    });
}

void DeveloperForm::declareTextFile(Component& owner, std::string_view field, std::string& target) {
    declare(owner, field, [&target](std::string_view value) {
        // The file is read at each set, not at declaration, and its bytes are taken without
        // conversion.
        const auto bytes = readRegularFile(std::string(value), kMaxTextFile);
        if (!bytes) return Result<bool>::failure(bytes.error);
        target.assign(bytes.value.begin(), bytes.value.end());
        return Result<bool>::success(true);
    });
}

Result<bool> DeveloperForm::set(std::string_view qualifiedField, std::string_view value) {
    const Declared* d = Live(qualifiedField);
    // The name of an entry is found too, but its empty setter gets it refused like an unknown
    // name.
    if (!d || !d->set) return Result<bool>::failure(std::string(qualifiedField) + ": no such field to set");
    auto r = d->set(value);
    if (!r) return Result<bool>::failure(std::string(qualifiedField) + ": " + r.error);
    return r;
}

Result<bool> DeveloperForm::run(std::string_view qualifiedEntry) {
    const Declared* d = Live(qualifiedEntry);
    if (!d || !d->run) return Result<bool>::failure(std::string(qualifiedEntry) + ": no such entry to run");
    d->run();
    return Result<bool>::success(true);
}

std::vector<std::string> DeveloperForm::names() {
    std::vector<std::string> out;
    // Expired declarations are skipped but stay in the table. The "()" is for display only: run()
    // takes the name without it.
    for (const auto& [name, d] : Table())
        if (!d.owner.expired()) out.push_back(d.run ? name + "()" : name);
    return out;
}

void DeveloperForm::reset() {
    Table().clear();
}

} // namespace platform
