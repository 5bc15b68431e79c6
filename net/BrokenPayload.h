#pragma once
// A payload that arrived broken inside a package or out of the disk cache is an item failure,
// not a connection failure: the item is asked for once more, and fails if it breaks again.
#include "net/DescargaEnCurso.h"

#include <string>

namespace KES::ENLACER_lib {

// A cached copy is deleted first. Offline, the item is recorded as not found; after the final
// give-up, or when this item broke before in this run, its task item fails (its receivers are
// served a not-found marker); otherwise a fresh download is queued for the same task item and
// receiver. The link state is not touched. Never fails.
void Descarga_Rota(const DESCARGA_PENDIENTE& DP, DeC_DatOrigin origin, const std::string& reason);

} // namespace KES::ENLACER_lib
