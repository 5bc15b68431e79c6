/*
 * Keeps one shared reply state; a reset assigns in place, so earlier references stay valid.
 */
#include "net/ReplyState.h"

namespace KES::ENLACER_lib {
namespace {
ReplyState state;
}

ReplyState& Replies() {
    return state;
}

void ResetReplyState() {
    state = ReplyState{};
}

} // namespace KES::ENLACER_lib
