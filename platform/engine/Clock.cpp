/*
 * Paces frames on the steady clock: a call that comes early sleeps until the deadline, and each
 * call after the first returns the time measured since the one before.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RealClock::RealClock(double frames_per_second) : period_(1.0 / frames_per_second) {}

double RealClock::next_frame() {
    double now = steady_seconds();
    // A negative last_ marks the first call, which has no earlier time to measure from.
    if (last_ < 0.0) {
        last_ = now;
        deadline_ = now + period_;
        return period_;
    }
    if (now < deadline_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(deadline_ - now));
        now = steady_seconds();
    }
    const double dt = now - last_;
    last_ = now;
    // A late frame moves the schedule on instead of rushing to catch up.
    deadline_ = deadline_ + period_ < now ? now + period_ : deadline_ + period_;
    return dt;
}

}  // namespace engine
