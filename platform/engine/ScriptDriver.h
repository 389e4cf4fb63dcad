#pragma once
// Runs a Script against an engine whose first scene is loaded, advancing frames with the given
// clock (RealClock as the app runs, FixedClock for tests and --fast-clock). Pointer commands
// inject events at the object's screen position, so the real hit test decides what is hit.
// Stops at the first failure: an expect that does not hold, a wait-until past its limit, an
// object a command needs that is missing, or the app quitting while lines are left to run
// (a command that makes the app quit ends its own frames early; that alone is no failure).
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Script.h"

namespace engine {

class Clock;
class Engine;
class GameObject;

inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptInvalid = 2;  // malformed or unreadable script

struct ScriptOutcome {
    int exit_code = kScriptPassed;
    // On failure: "origin:line: the line: what was seen".
    std::string message;
    int failed_line = 0;
};

// Writes the current frame as a PNG file; throws std::exception saying what went wrong.
using ScreenshotWriter = std::function<void(const std::filesystem::path&)>;

class ScriptDriver {
  public:
    // Frames a drag spreads its movement over.
    static constexpr int kDragSteps = 8;

    ScriptDriver(Engine& engine, Clock& clock) : engine_(engine), clock_(clock) {}

    // What `screenshot FILE` calls; without one that line fails.
    void set_screenshot_writer(ScreenshotWriter writer) { screenshot_ = std::move(writer); }

    ScriptOutcome run(const Script& script);

  private:
    // "" when the command held, else what was seen.
    std::string execute(const ScriptCommand& command);
    std::string expect(const ScriptCommand& command);
    std::string pointer(const ScriptCommand& command);
    std::string wait_until(const ScriptCommand& command);
    std::string expect_pref(const ScriptCommand& command);
    // One frame; false (and no frame) once the app has asked to quit.
    bool step();
    void run_frames(long long count);

    Engine& engine_;
    Clock& clock_;
    ScreenshotWriter screenshot_;
};

}  // namespace engine
