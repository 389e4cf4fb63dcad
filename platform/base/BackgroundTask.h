#pragma once
// One piece of slow work (unpacking, swapping folders) on a thread of its own, so the frames go
// on meanwhile. The owner polls is_done() (a routine awaits it with engine::wait_done) and then
// reads succeeded(). Dropping the task, or cancel(), raises the flag the work was given; the
// work decides where it can still stop. The work's state is shared with the thread, so a task
// dropped while the thread runs leaves nothing dangling; the work must not reach its owner.
#include <atomic>
#include <functional>
#include <memory>

namespace base {

class BackgroundTask {
  public:
    using Work = std::function<bool(const std::atomic<bool>& cancelled)>;

    BackgroundTask() = default;
    // Starts `work` at once.
    explicit BackgroundTask(Work work);
    BackgroundTask(BackgroundTask&&) noexcept = default;
    BackgroundTask& operator=(BackgroundTask&& other) noexcept;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    ~BackgroundTask();

    explicit operator bool() const { return state_ != nullptr; }
    // An empty task is done and did not succeed.
    bool is_done() const;
    // What the work returned (false when it threw); false until it is done.
    bool succeeded() const;
    void cancel();

  private:
    struct State {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
        std::atomic<bool> succeeded{false};
    };

    std::shared_ptr<State> state_;
};

}  // namespace base
