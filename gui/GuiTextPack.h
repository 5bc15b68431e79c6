#pragma once
// The built-in GUI text pack: an XML document whose root holds `Items`, each child carrying `i`
// (the index, 0 to 1999), `ES` and `EN`. Shipped as data/gui/TransPack.xml; the GUI controller
// reads it into the GUI text table.
#include <optional>
#include <string>

namespace KES::GUI_lib {

// The shipped pack's path: TransPack.xml in the GUI's asset folder.
std::string TransPackPath();
// The shipped pack's text; nullopt (logged) when it cannot be read.
std::optional<std::string> LoadTransPack(const std::string& path = TransPackPath());

} // namespace KES::GUI_lib
