#pragma once
// The GUI's pictures by name, from an icon manifest: one "name = file.png" per line (paths
// relative to the manifest), '#' for comments.
#include "platform/gfx/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IconSet {
  public:
    // Pictures that cannot be read are left out with a log error each; an unreadable manifest
    // gives an empty set and a log error.
    static IconSet load(const std::string& manifestPath);

    // nullptr for unknown names.
    const Texture* find(std::string_view name) const;
    // nullptr and one warning per unknown name.
    const Texture* get(std::string_view name) const;
    // The picture itself, for a holder that keeps it past this set (nullptr for unknown names).
    std::shared_ptr<Texture> share(std::string_view name) const;
    // Adds or replaces a picture.
    void add(std::string name, std::unique_ptr<Texture> texture);
    std::vector<std::string> names() const;
    std::size_t size() const { return icons_.size(); }

  private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> icons_;
};

} // namespace platform
