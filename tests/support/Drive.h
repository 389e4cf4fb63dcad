#pragma once
// Driving an engine in a test, on the virtual clock: a number of frames, frames until a
// condition holds (never without a frame limit), game seconds, and lines of the scripted
// driver (the language of --script). The condition and driver forms return an assertion
// result, so a test that waits in vain fails with a message instead of hanging:
//   ASSERT_TRUE(testkit::frames_until(engine, [&] { return done; }, 120));
//   EXPECT_TRUE(testkit::drive(engine, "tap onClick_vesktolmar\nexpect scene 0_Main_vesk\n"));
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/engine/Clock.h"

namespace engine {
class Engine;
}

namespace testkit {

inline constexpr double kFrame = engine::kFrameSeconds;

// `count` frames of kFrame each.
void frames(engine::Engine& engine, int count);
// Frames until `done` holds, looking before each frame; fails after `limit` frames.
::testing::AssertionResult frames_until(engine::Engine& engine, const std::function<bool()>& done,
                                        int limit);
// Frames until `done` holds while work beside the frames (a server, a worker thread, the image
// decoder) goes on in real time: a short sleep between frames; fails after `deadline` of real
// time. The virtual clock moves a frame per frame meanwhile.
::testing::AssertionResult frames_within(engine::Engine& engine, const std::function<bool()>& done,
                                         std::chrono::milliseconds deadline);
// Frames until `seconds` of game time have passed (a failure when the time scale holds game
// time all but still).
void run_for(engine::Engine& engine, double seconds);
// Frames until `seconds` of real time have passed (the game clock may be slowed or held).
void run_for_real(engine::Engine& engine, double seconds);
// Frames on `clock` (a real one, for media that plays for real) until `done` holds; false once
// `limit_seconds` of the engine's real time have passed without it.
bool run_until(engine::Engine& engine, engine::Clock& clock, const std::function<bool()>& done,
               double limit_seconds);
// Runs the driver lines; fails with the driver's message ("origin:line: ...").
::testing::AssertionResult drive(engine::Engine& engine, const std::string& lines,
                                 const std::string& origin = "test");

}  // namespace testkit
