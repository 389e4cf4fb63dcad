/*
 * Runs the suspension, nesting and ending of coroutine routines. A wait records in the shared
 * RoutineTask where to resume and on what condition, and a nested routine uses the task of the one
 * awaiting it. At its end control passes straight back to that parent; the outermost routine marks
 * the task finished instead. Exceptions climb the same chain and are logged at the top.
 */
#include "platform/engine/Routine.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace engine {
namespace detail {

void RoutineTask::suspend(std::coroutine_handle<> at, WaitKind kind) {
    resume_at = at;
    wait = kind;
    armed_frame = time->frame_count();
}

}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Returning the parent's handle resumes it directly, without deepening the stack.
    if (p.continuation) return p.continuation;
    if (p.task != nullptr) {
        p.task->finished = true;
        p.task->wait = detail::WaitKind::running;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (continuation) {
        // The awaiting routine sees it where it awaited this one.
        failure = std::current_exception();
        return;
    }
    const std::string owner = task != nullptr && task->owner != nullptr
                                  ? describe_component(*task->owner)
                                  : std::string("no component");
    try {
        // Rethrown only to learn its type; both handlers swallow it, so the routine ends normally.
        throw;
    } catch (const std::exception& e) {
        base::log_error(fmt::format("routine of {} failed and ends: {}", owner, e.what()));
    } catch (...) {
        base::log_error(fmt::format("routine of {} failed and ends", owner));
    }
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    // Must be set before the child runs, since its waits reach the task through its own promise.
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

void Routine::Awaiter::await_resume() {
    if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineTask* task = h.promise().task;
    const double now = real ? task->time->real_time() : task->time->game_time();
    // An absolute deadline on the chosen clock: at 10.0, a wait of 0.5 ends at 10.5. The wait kind
    // must name the same clock.
    task->until = now + seconds;
    task->suspend(h, real ? detail::WaitKind::real_time : detail::WaitKind::game_time);
}

}  // namespace engine
