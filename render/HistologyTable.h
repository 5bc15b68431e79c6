#pragma once
// The table of histologies, one slot per tissue (slot i holds tissue i), made at start-up and
// kept for the run: loading a preset copies its values into the slot, never replaces it.
#include "render/AtlasHistology.h"

#include <memory>
#include <string_view>
#include <vector>

namespace KES::HISTOLOGYS_lib {

using HistologyPtr = std::shared_ptr<ATLAS_Histology>;

// The table held by the global pack.
std::vector<HistologyPtr>& GAME_HISTOLOGYS();

// Replaces the table with `n` fresh slots in use, slot i of tissue i (n is 87 at start-up).
void Create_GAME_HISTOLOGYS(int n);
// The slot of the tissue named exactly `name`; none for an unknown name.
HistologyPtr HistologyName2GameHist(std::string_view name);
// The slot whose tissue is `tejido`; none when no slot has it.
HistologyPtr Tejido2GameHist(HISTOLOGY tejido);
// `tejido` itself when some slot has it, else UNDEFINED.
HISTOLOGY Tejido2GameHistNumber(HISTOLOGY tejido);
// The slot whose preset id is `id`; none when no slot has it.
HistologyPtr ID2GameHist(std::string_view id);
// Puts `h` into the first slot not in use and marks it in use; nothing when all are in use.
void Anadir_GAME_HISTOLOGY(const HistologyPtr& h);
// Copies a loaded preset into the table slot that holds `entry` (the same object): its id and
// material values; the slot keeps its tissue, scene flag and name. Nothing for an entry that is
// none or not in the table.
void SetGameHistology(const HistologyPtr& entry, const ATLAS_Histology& loaded);

} // namespace KES::HISTOLOGYS_lib
