/*
 * Turns each co_await into data on the routine's state: a frame number, a target time or a phase
 * count to compare with later.
 */
#include "platform/scene/Routine.h"

#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

namespace platform {

namespace detail {
// Counts end-of-frame phases, so that a wait recorded during one resumes in the next.
int64_t endOfFramePhases = 0;
} // namespace detail

void Routine::promise_type::unhandled_exception() {
    Log::error("Routine ended by an unhandled exception");
}

// Frees the coroutine only if release() was never called, since that leaves state_ null.
Routine::~Routine() {
    if (state_ && state_->handle) {
        state_->handle.destroy();
        state_->handle = {};
        state_->done = true;
    }
}

void recordWait(RoutineState& state, RoutineWait wait) {
    state.wait = std::move(wait);
    state.waitFrame = FrameClock::frameCount();
    if (auto* seconds = std::get_if<wait::Seconds>(&state.wait))
        state.waitUntilTime = FrameClock::time() + seconds->seconds;
    // End-of-frame waits store the phase count in place of the frame number.
    if (std::holds_alternative<wait::EndOfFrame>(state.wait)) state.waitFrame = detail::endOfFramePhases;
}

// Reached only while the awaited routine is not done, so end() has yet to walk its waiters.
void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) {
    auto& waiter = awaiting.promise().state;
    recordWait(*waiter, state_);
    state_->waiters.push_back(waiter);
}

} // namespace platform
