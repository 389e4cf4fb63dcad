#pragma once
// Routines: C++20 coroutines that span frames, owned by the component that started them.
//
//   Routine SomeComponent::IEnum_blink() {
//       co_await engine::wait_seconds(0.5);   // game time, stops while the time scale is 0
//       co_await engine::next_frame();
//       co_await IEnum_other();               // runs the other routine to its end
//   }
//   start_routine(IEnum_blink());
//
// A routine runs at once, up to its first wait, when it is started. A wait is checked first in
// the frame after the one it began in, then once per frame, in the routine phase of the frame
// (after every per-frame hook). Routines resume in the order they were started; a routine
// awaited by another belongs to the same entry and resumes its caller in the frame it ends.
// A routine never resumes after its component or object is destroyed, after its scene is left
// or after it was stopped; its frame is freed between frames. An exception that escapes a
// routine is logged as an error and ends that routine (and the routines awaiting it).
// Write routines as member functions, never as capturing coroutine lambdas.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class Time;

namespace detail {

enum class WaitKind { running, next_frame, game_time, real_time, condition };

// The scheduler's record of one started routine chain.
struct RoutineTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    const Time* time = nullptr;
    std::coroutine_handle<> top;
    std::coroutine_handle<> resume_at;  // innermost suspended routine of the chain
    WaitKind wait = WaitKind::running;
    double until = 0.0;
    std::function<bool()> condition;
    std::uint64_t armed_frame = 0;
    bool ended = false;     // stopped or owner destroyed: never resumes
    bool finished = false;  // ran to its end

    void suspend(std::coroutine_handle<> at, WaitKind kind);
    bool live() const { return !ended && !finished; }
};

}  // namespace detail

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // For the scheduler: hands the frame over.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it (from its start) inside the caller's chain.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{handle_}; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// ---- waits ----------------------------------------------------------------------------------

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().task->suspend(h, detail::WaitKind::next_frame);
    }
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled) or of real time (unaffected by the time scale).
struct WaitSeconds {
    double seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A condition checked when the wait begins (no wait when it already holds) and then once per
// frame. It is also the way to await anything that finishes on its own, such as a request that
// the engine polls every frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        detail::RoutineTask* task = h.promise().task;
        task->condition = std::move(condition);
        task->suspend(h, detail::WaitKind::condition);
    }
    void await_resume() const noexcept {}
};

inline NextFrame next_frame() {
    return {};
}
inline WaitSeconds wait_seconds(double seconds) {
    return {seconds, false};
}
inline WaitSeconds wait_real_seconds(double seconds) {
    return {seconds, true};
}
inline WaitUntil wait_until(std::function<bool()> condition) {
    return {std::move(condition)};
}

// Anything with `bool is_done() const` (an HTTP request's handle, a download, ...) can be
// awaited this way; the awaited object must outlive the wait, so a temporary is refused.
template <class T>
concept Completable = requires(const T& t) {
    { t.is_done() } -> std::convertible_to<bool>;
};
template <Completable T>
WaitUntil wait_done(const T& pending) {
    return {[&pending] { return static_cast<bool>(pending.is_done()); }};
}
template <Completable T>
void wait_done(const T&&) = delete;

using RoutineId = std::uint64_t;

}  // namespace engine
