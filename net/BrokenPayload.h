#pragma once
// A package item or a cached copy whose own reply is broken takes the failure path of every
// request; this readies it for that path.
#include "net/DescargaEnCurso.h"

#include <string>

namespace KES::ENLACER_lib {

// A cached copy is deleted first, so that the retry is not served the same bytes again, and the
// request gets its row (package items and cached copies carry none). Offline nothing can be asked
// for: the item is recorded as not found, its task fails, and false is returned. True otherwise.
bool PrepareBrokenItemRetry(DESCARGA_PENDIENTE& DP, DeC_DatOrigin origin, const std::string& reason);

} // namespace KES::ENLACER_lib
