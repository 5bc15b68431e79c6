#pragma once
// The transfer monitor: counts the time a transfer takes (at most 0.05 s per frame, shared
// between the transfers in flight) and marks a time-out when the count reaches the limit.
#include "net/DescargaEnCurso.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace KES::ENLACER_lib {

// The floor of every computed limit.
inline constexpr float kMinimumTimeLimitSeconds = 60.0f;

// The time limit of `DeC` with `inFlight` transfers in progress: 5 x inFlight + 5, plus for a
// package 2 x its estimated size over the minimum speed, at least 60 s; the row's
// MaxWait instead when it is above 0. Never fails.
float TransferTimeLimit(const DESCARGA_EN_CURSO& DeC, int inFlight);
// One monitor step: false (nothing counted) once `percent` is 1; otherwise counts this frame's
// share and, at the limit, marks the time-out ("  DOWNLOAD TIMEOUT  "); then true. Never fails.
bool Check_WWW_Process_SUBFUNCTION(DESCARGA_EN_CURSO& DeC);
// The monitor routine: a step each frame (at the end of the frame) until a step returns false
// or a failure is marked, then takes one frame's share back off the count and ends.
platform::Routine WatchTransfer(std::shared_ptr<DESCARGA_EN_CURSO> DeC);

} // namespace KES::ENLACER_lib
