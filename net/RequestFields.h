#pragma once
// The fields of a request, in their fixed order: the row's special fields, the parameters, the
// data hash, the version, the instruction, then the credentials the row asks for.
#include "net/DownloadHelper.h"

#include <string_view>

namespace KES::ENLACER_lib {

// Adds every field of `DP` to `helper`, protected with `RKey`. Missing parameter values are
// sent empty (error logged, naming the instruction); an empty item id for a row that sends it
// is logged and sent empty. Needs `DP.CT` and `DP.RI` (does nothing without them).
void AddRequestFields(DOWNLOAD_HELPER& helper, const DESCARGA_PENDIENTE& DP, std::string_view RKey);

} // namespace KES::ENLACER_lib
