/*
 * Resumes routines whose waits are over and frees the frames of those that end. start() puts a
 * routine in active_ and runs its first step; the two phases then walk active_ and resume what is
 * due. Finished and stopped routines both go through end(), which resumes their waiters directly.
 * The running stack is shared by all schedulers and keeps a frame from being destroyed while its
 * code executes.
 */
#include "platform/scene/RoutineScheduler.h"

#include "platform/base/FrameClock.h"

#include <algorithm>

namespace platform {

namespace detail {
extern int64_t endOfFramePhases;
}

namespace {
// Routines being resumed right now, innermost last; their frames may not be destroyed yet.
std::vector<RoutineState*> running;

bool isRunning(const RoutineState* s) {
    return std::find(running.begin(), running.end(), s) != running.end();
}
} // namespace

RoutineScheduler::~RoutineScheduler() {
    stopEverything();
}

RoutineHandle RoutineScheduler::start(Component* host, Routine routine) {
    auto state = routine.release();
    if (!state || !state->handle) return RoutineHandle(state);
    state->host = host;
    active_.push_back(state);
    resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || !state->handle) return;
    state->wait = std::monostate{};
    running.push_back(state.get());
    state->handle.resume();
    running.pop_back();
    // A routine stopped during its own step was marked done but kept its frame; this second end()
    // can free it, as it has just left running.
    if (state->handle.done() || state->done) end(state);
}

// Ends a routine that finished or was stopped: frees its frame and resumes its waiters.
void RoutineScheduler::end(const std::shared_ptr<RoutineState>& state) {
    state->done = true;
    if (state->handle && !isRunning(state.get())) {
        state->handle.destroy();
        state->handle = {};
    }
    if (phaseDepth_ == 0) std::erase(active_, state);
    // Taking the list first means a second end() of the same state finds no waiters to resume
    // again.
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& w : waiters) {
        auto* awaited = std::get_if<std::shared_ptr<RoutineState>>(&w->wait);
        if (!w->done && awaited && *awaited == state) resume(w);
    }
}

// All states are marked done before the first end(), so a stopped routine waiting for another
// stopped one is not resumed. The list comes by value because end() may erase from active_.
void RoutineScheduler::stopStates(std::vector<std::shared_ptr<RoutineState>> states) {
    for (auto& s : states)
        s->done = true;
    for (auto& s : states)
        end(s);
}

void RoutineScheduler::stopAll(const Component* host) {
    std::vector<std::shared_ptr<RoutineState>> states;
    for (auto& s : active_)
        if (!s->done && s->host == host) states.push_back(s);
    stopStates(std::move(states));
}

void RoutineScheduler::stopEverything() {
    stopStates(active_);
}

bool RoutineScheduler::isReady(const RoutineState& s) const {
    const int64_t frame = FrameClock::frameCount();
    // A wait recorded in frame 7 is due from frame 8, so a routine started in the update pass is
    // not resumed in the phase right after it.
    if (std::holds_alternative<wait::NextFrame>(s.wait)) return frame > s.waitFrame;
    if (std::holds_alternative<wait::Seconds>(s.wait))
        return frame > s.waitFrame && FrameClock::time() >= s.waitUntilTime;
    if (auto* until = std::get_if<wait::Until>(&s.wait))
        return frame > s.waitFrame && (!until->predicate || until->predicate());
    return false;
}

// By index over the routines there were when the phase began: those started meanwhile are
// appended and wait for the next phase, those ended meanwhile stay in place, marked done.
template <class Due> void RoutineScheduler::runPhase(Due due) {
    ++phaseDepth_;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!active_[i]->done && due(*active_[i])) {
            // The copy stays valid if the resumed routine starts another one and active_
            // reallocates.
            const auto state = active_[i];
            resume(state);
        }
    if (--phaseDepth_ == 0) std::erase_if(active_, [](const auto& s) { return s->done; });
}

void RoutineScheduler::runFramePhase() {
    runPhase([this](const RoutineState& s) { return isReady(s); });
}

void RoutineScheduler::runEndOfFramePhase() {
    const int64_t phase = ++detail::endOfFramePhases;
    // A wait recorded at count 4 is due in phase 5; one recorded during phase 5 stores 5 and is
    // held until phase 6.
    runPhase([phase](const RoutineState& s) {
        return std::holds_alternative<wait::EndOfFrame>(s.wait) && s.waitFrame < phase;
    });
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const auto& s) { return !s->done; }));
}

std::size_t RoutineScheduler::activeCount(const Component* host) const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [&](auto& s) { return !s->done && s->host == host; }));
}

} // namespace platform
