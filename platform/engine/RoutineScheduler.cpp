/*
 * Keeps started routines in tasks_, in start order, and drives them through three calls. start()
 * runs a routine to its first wait, resume_due() later checks each wait and resumes the innermost
 * suspended coroutine, and collect() destroys frames that no longer count as live. The owner's
 * list holds raw pointers into tasks_, so collect() removes both entries together while the owner
 * is alive.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Destroying frames may run destructors that start or stop routines; a few rounds settle it.
constexpr int kShutdownRounds = 8;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    end_all();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine,
                                  std::vector<detail::RoutineTask*>& owned) {
    if (!routine.valid()) return 0;
    auto task = std::make_unique<detail::RoutineTask>();
    detail::RoutineTask* t = task.get();
    t->id = next_id_++;
    t->owner = &owner;
    t->time = &time_;
    Routine::Handle handle = routine.release();
    // Must be set before the resume below: a wait reached in the body finds its record through the
    // promise.
    handle.promise().task = t;
    t->top = handle;
    t->resume_at = handle;
    tasks_.push_back(std::move(task));
    owned.push_back(t);
    handle.resume();
    return t->id;
}

bool RoutineScheduler::due(const detail::RoutineTask& task) const {
    // With armed_frame 7, frame 7 is refused and frame 8 is the first that can pass, even for a
    // wait of 0 seconds.
    if (time_.frame_count() <= task.armed_frame) return false;
    switch (task.wait) {
        case detail::WaitKind::next_frame:
            return true;
        case detail::WaitKind::game_time:
            return time_.game_time() + kTimeEpsilon >= task.until;
        case detail::WaitKind::real_time:
            return time_.real_time() + kTimeEpsilon >= task.until;
        case detail::WaitKind::condition:
        case detail::WaitKind::running:
            return false;
    }
    return false;
}

void RoutineScheduler::resume_due() {
    // The count is taken once, so a routine started during the pass is appended beyond it and left
    // for a later pass. Indexing survives the reallocation such an append can cause, and the task
    // pointer stays valid because each record has its own heap allocation.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask* task = tasks_[i].get();
        if (!task->live()) continue;
        if (task->wait == detail::WaitKind::condition) {
            if (time_.frame_count() <= task->armed_frame) continue;
            bool holds = false;
            if (!detail::guarded("routine wait condition", [&] { holds = task->condition(); })) {
                task->ended = true;
                continue;
            }
            // The condition is arbitrary code and may have ended this very task, so live() is
            // asked again before resuming.
            if (!holds || !task->live()) continue;
            task->condition = nullptr;
        } else if (!due(*task)) {
            continue;
        }
        task->wait = detail::WaitKind::running;
        task->resume_at.resume();
    }
}

void RoutineScheduler::collect() {
    // Dead tasks leave tasks_ before any frame is destroyed, since destructors run by destroy()
    // may start routines and so change tasks_. The stable partition keeps the survivors in start
    // order.
    std::vector<std::unique_ptr<detail::RoutineTask>> done;
    auto keep = std::stable_partition(tasks_.begin(), tasks_.end(),
                                      [](const auto& task) { return task->live(); });
    std::move(keep, tasks_.end(), std::back_inserter(done));
    tasks_.erase(keep, tasks_.end());
    for (auto& task : done) {
        if (task->owner != nullptr && task->owner->alive_)
            std::erase(task->owner->tasks_, task.get());
        task->top.destroy();
    }
}

void RoutineScheduler::end_all() {
    for (int round = 0; round < kShutdownRounds && !tasks_.empty(); ++round) {
        for (auto& task : tasks_)
            task->ended = true;
        collect();
    }
}

std::size_t RoutineScheduler::live_count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return task->live(); }));
}

}  // namespace engine
