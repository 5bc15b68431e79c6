#pragma once
// After the reply check: a finished transfer waits until the pointer buttons have been left
// alone for a second, then leaves the in-progress table and goes to reply processing.
#include "net/DownloadHelper.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace KES::ENLACER_lib {

// Whether a pointer button is in use in this frame's or the previous frame's interaction state.
// Never fails.
bool PointerBusy();
// Ends once the sender's TimeWithoutInteraction reaches 1 s (reset to 0 while busy, else adding
// the frame time). A missing sender counts with a counter of its own. Never fails.
platform::Routine CheckInteraction(std::shared_ptr<DOWNLOAD_HELPER> helper);
// A routine on `MB` (not null): waits for CheckInteraction (also on `MB`), then removes `DeC` from
// the in-progress table and queues it for processing, in that order. Never fails.
platform::Routine Finish(std::shared_ptr<DOWNLOAD_HELPER> helper, std::shared_ptr<DESCARGA_EN_CURSO> DeC,
                         platform::Component* MB);
// The reply check of `DeC`, then its finishing step started on `MB` (run at once without a
// host). Never fails.
void CheckReplyAndFinish(std::shared_ptr<DOWNLOAD_HELPER> helper, std::shared_ptr<DESCARGA_EN_CURSO> DeC,
                         platform::Component* MB);

} // namespace KES::ENLACER_lib
