/*
 * Loads the pictures named by a text manifest into a map ordered by name, and hands them out as
 * borrowed pointers or with shared ownership. load goes through the manifest line by line; an
 * entry that fails is logged and passed over, so the rest still load. Lookups take a string_view
 * directly, through the map's transparent comparison.
 */
#include "platform/gui/IconSet.h"

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

namespace platform {
namespace {

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// Upper limits handed to readRegularFile: 1 MiB for a manifest, 64 MiB for one picture.
constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

// Gives null and fills `why` on failure, leaving the log line to load, which knows the icon's
// name.
std::unique_ptr<Texture> loadPicture(const std::filesystem::path& path, std::string& why) {
    const auto bytes = readRegularFile(path.string(), kMaxPictureBytes);
    if (!bytes) {
        why = bytes.error;
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(1, 1);
    if (bytes.value.empty() || !texture->loadImage(bytes.value)) {
        why = "not a picture that can be read";
        return nullptr;
    }
    texture->wrapMode = WrapMode::Clamp;
    return texture;
}

} // namespace

IconSet IconSet::load(const std::string& manifestPath) {
    IconSet set;
    const auto manifest = readRegularFile(manifestPath, kMaxManifestBytes);
    if (!manifest) {
        Log::error("GUI: cannot read the icon manifest " + manifestPath + ": " + manifest.error);
        return set;
    }
    std::istringstream in(std::string(manifest.value.begin(), manifest.value.end()));
    const auto folder = std::filesystem::path(manifestPath).parent_path();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trim(line);
        // The line is trimmed by now, so an indented '#' also starts a comment and the '\r' of a
        // CRLF file is gone.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=', so a file name may contain one: "a = b=c.png" gives a and
        // b=c.png. Without any '=' both parts are empty and the check below refuses the line.
        const auto eq = line.find('=');
        const std::string name = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        const std::string file = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        if (name.empty() || file.empty()) {
            Log::warning(manifestPath + " line " + std::to_string(number) +
                         ": expected name = file (skipped)");
            continue;
        }
        std::string why;
        auto texture = loadPicture(folder / file, why);
        if (!texture) {
            Log::error("GUI: cannot read the icon " + name + " from " + (folder / file).string() + ": " +
                       why);
            continue;
        }
        texture->name = name;
        // A name listed twice keeps the later picture, since add overwrites.
        set.add(name, std::move(texture));
    }
    return set;
}

const Texture* IconSet::find(std::string_view name) const {
    auto it = icons_.find(name);
    return it == icons_.end() ? nullptr : it->second.get();
}

const Texture* IconSet::get(std::string_view name) const {
    if (const Texture* t = find(name)) return t;
    // The set is static and so shared by all IconSets: a name missing from two of them is warned
    // about once.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::warning("GUI: no icon named \"" + std::string(name) + "\"");
    return nullptr;
}

std::shared_ptr<Texture> IconSet::share(std::string_view name) const {
    auto it = icons_.find(name);
    return it == icons_.end() ? nullptr : it->second;
}

void IconSet::add(std::string name, std::unique_ptr<Texture> texture) {
    // Replacing drops only this set's reference. Holders from share keep the old picture, but a
    // raw pointer from find or get lasts no longer than the last owner.
    icons_[std::move(name)] = std::move(texture);
}

std::vector<std::string> IconSet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : icons_)
        out.push_back(name);
    return out;
}

} // namespace platform
