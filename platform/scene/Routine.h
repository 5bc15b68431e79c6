#pragma once
// Routines: C++20 coroutines owned by a component. Starting one runs it synchronously up to its
// first wait; afterwards the scene resumes it once per frame when its wait is over:
//   co_await wait::NextFrame{};        the routines phase of the next frame
//   co_await wait::EndOfFrame{};       after the GUI pass of this frame
//   co_await wait::Seconds{2.0};       once 2 s of (scaled) frame time have passed
//   co_await wait::Until{[&]{...}};    the first routines phase in which the predicate holds
//   co_await otherRoutineHandle;       until that routine has ended (finished or stopped)
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class Component;
struct RoutineState;

namespace wait {
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    double seconds;
};
// The predicate may capture only trivially copyable state (references, pointers, plain values):
// the compiler's handling of temporaries in a co_await expression can destroy an owning capture
// twice. Keep owning state in the routine's own locals and capture a reference to it.
struct Until {
    template <class F>
    requires std::is_trivially_copyable_v<F> && std::is_invocable_r_v<bool, F&> Until(F f)
        : predicate(std::move(f)) {}
    std::function<bool()> predicate;
};
} // namespace wait

// What a suspended routine waits for.
using RoutineWait = std::variant<std::monostate, wait::NextFrame, wait::EndOfFrame, wait::Seconds,
                                 wait::Until, std::shared_ptr<RoutineState>>;

struct RoutineState {
    std::coroutine_handle<> handle;
    Component* host = nullptr;
    bool done = false;
    RoutineWait wait;
    int64_t waitFrame = 0;    // frame in which the current wait began
    double waitUntilTime = 0; // for Seconds
    bool endOfFramePassed = false;
    std::vector<std::shared_ptr<RoutineState>> waiters;
};

// The coroutine type of a routine.
class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : state_(std::move(other.state_)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    std::shared_ptr<RoutineState> release() { return std::move(state_); }

  private:
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

// A started routine; can be awaited by another routine, or polled.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    // True once the routine has finished or been stopped (an empty handle counts as done).
    bool done() const { return !state_ || state_->done; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> awaiting);
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

namespace wait {
// Awaitable forms; each records its wait in the awaiting routine's state.
template <class W> struct Awaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
} // namespace wait

namespace wait {
// Found by argument-dependent lookup wherever a wait is awaited.
inline Awaiter<NextFrame> operator co_await(NextFrame w) {
    return {w};
}
inline Awaiter<EndOfFrame> operator co_await(EndOfFrame w) {
    return {w};
}
inline Awaiter<Seconds> operator co_await(Seconds w) {
    return {w};
}
inline Awaiter<Until> operator co_await(Until w) {
    return {std::move(w)};
}
} // namespace wait
using wait::operator co_await;

void recordWait(RoutineState& state, RoutineWait wait);

template <class W> void wait::Awaiter<W>::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    recordWait(*h.promise().state, std::move(wait));
}

} // namespace platform
