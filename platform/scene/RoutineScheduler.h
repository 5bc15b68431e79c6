#pragma once
// Runs the routines of one scene. A routine that stops itself (or is stopped while it runs)
// goes on to its next wait and is then ended; waiters of a stopped routine resume as if it had
// finished.
#include "platform/scene/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step at once; afterwards it is resumed by the phases below.
    RoutineHandle start(Component* host, Routine routine);
    void stopAll(const Component* host);
    void stopEverything();

    // The routines phase (after the update pass): next-frame, seconds and predicate waits.
    void runFramePhase();
    // After the GUI pass: end-of-frame waits.
    void runEndOfFramePhase();

    std::size_t activeCount() const;
    std::size_t activeCount(const Component* host) const;

  private:
    void resume(const std::shared_ptr<RoutineState>& state);
    void end(const std::shared_ptr<RoutineState>& state);
    void stopStates(std::vector<std::shared_ptr<RoutineState>> states);
    bool isReady(const RoutineState& state) const;
    template <class Due> void runPhase(Due due);

    // Routines that end while a phase walks the list stay in it, marked done, until the phase is
    // over: the walk needs no copy of the list and each end no search of it.
    std::vector<std::shared_ptr<RoutineState>> active_;
    int phaseDepth_ = 0;
};

} // namespace platform
