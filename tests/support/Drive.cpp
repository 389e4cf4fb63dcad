/*
 * Advances the engine from tests by ticking it until a frame count, a condition or a span of time
 * is reached. Most helpers tick by the fixed kFrame, while run_until() and drive() take their
 * frames from a clock. Game time, the engine's real time and the machine's steady clock are
 * separate measures here, and each helper's limit is counted in just one of them or in frames.
 */
#include "tests/support/Drive.h"

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/engine/Time.h"

namespace testkit {
namespace {

constexpr long long kSlowestTimeScale = 100;
constexpr auto kRealTimeNap = std::chrono::milliseconds(1);

}  // namespace

void frames(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.tick(kFrame);
}

::testing::AssertionResult frames_until(engine::Engine& engine, const std::function<bool()>& done,
                                        int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return ::testing::AssertionSuccess();
        engine.tick(kFrame);
    }
    // A last look after the final tick: a limit of 3 allows 3 ticks and 4 checks, so a condition
    // met by the third tick still passes.
    if (done()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the condition did not hold within " << limit << " frames";
}

::testing::AssertionResult frames_within(engine::Engine& engine, const std::function<bool()>& done,
                                         std::chrono::milliseconds deadline) {
    const auto limit = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return ::testing::AssertionFailure()
                   << "the condition did not hold within " << deadline.count() << " ms";
        engine.tick(kFrame);
        // The nap lets wall-clock time pass for work done outside the ticks, such as on other
        // threads.
        std::this_thread::sleep_for(kRealTimeNap);
    }
    return ::testing::AssertionSuccess();
}

void run_for(engine::Engine& engine, double seconds) {
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    const double until = engine.time().game_time() + seconds - engine::kTimeEpsilon;
    // Game time stands still at a time scale of 0; a hundredth of the speed is the slowest
    // waited out.
    const long long limit = static_cast<long long>(seconds / kFrame) * kSlowestTimeScale + 1;
    // A span worth 60 whole frames may take 60 * 100 + 1 = 6001 ticks, so a stopped game clock
    // ends in a test failure and not an endless loop.
    for (long long i = 0; engine.time().game_time() < until; ++i) {
        if (i == limit) {
            ADD_FAILURE() << seconds << " s of game time did not pass within " << limit
                          << " frames";
            return;
        }
        engine.tick(kFrame);
    }
}

// Has no frame cap, so it relies on ticks moving the engine's real time forward.
void run_for_real(engine::Engine& engine, double seconds) {
    const double until = engine.time().real_time() + seconds - engine::kTimeEpsilon;
    while (engine.time().real_time() < until)
        engine.tick(kFrame);
}

bool run_until(engine::Engine& engine, engine::Clock& clock, const std::function<bool()>& done,
               double limit_seconds) {
    const double until = engine.time().real_time() + limit_seconds;
    // The condition is tested before the time, so one that holds just as the limit passes still
    // counts as met.
    while (!done()) {
        if (engine.time().real_time() > until) return false;
        engine.tick(clock.next_frame());
    }
    return true;
}

::testing::AssertionResult drive(engine::Engine& engine, const std::string& lines,
                                 const std::string& origin) {
    // A fresh clock for each call, so no clock state carries over between scripts.
    engine::FixedClock clock;
    const engine::ScriptOutcome outcome =
        engine::ScriptDriver(engine, clock).run(engine::Script::parse(lines, origin));
    if (outcome.exit_code == engine::kScriptPassed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << outcome.message;
}

}  // namespace testkit
