#pragma once
// Keeps every started routine of one engine and resumes them once per frame, in the order they
// were started (see Routine.h for what a wait means). Ended routines are never resumed; their
// frames are destroyed by collect(), which the engine calls between frames only, so a routine
// that destroys its own object (or stops itself) keeps running safely to its next wait.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns its id (0 when `routine` is empty).
    RoutineId start(Component& owner, Routine routine, std::vector<detail::RoutineTask*>& owned);

    // One pass over the routines that were waiting when the pass began.
    void resume_due();

    // Frees the frames of ended and finished routines and forgets them (and drops them from
    // their owners' lists). Owners must still be in memory: call it before freeing components.
    void collect();

    // Ends everything (engine shutdown); frames are freed at once.
    void end_all();

    std::size_t live_count() const;

  private:
    bool due(const detail::RoutineTask& task) const;

    const Time& time_;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
