#pragma once
// The built-in GUI text pack: an XML document whose root holds `Items`, each child carrying `i`
// (the index, 0 to 1999), `ES` and `EN`. Shipped as data/gui/TransPack.xml.
#include <optional>
#include <string>

namespace KES::GUI_lib {

// Fills GV.TRANS.ATArr from the pack text: entry i becomes "GUITRANS*" + i with both texts and
// the value in the user's language. Items without an index in 0..1999 or without a text are
// logged and skipped; an unreadable document is logged and fills nothing. Nothing without a pack.
// Returns how many entries were filled.
int DeserializeTRANSPACK(const std::optional<std::string>& TransPack);
// The shipped pack's path: TransPack.xml in the GUI's asset folder.
std::string TransPackPath();
// The shipped pack's text; nullopt (logged) when it cannot be read.
std::optional<std::string> LoadTransPack(const std::string& path = TransPackPath());

} // namespace KES::GUI_lib
