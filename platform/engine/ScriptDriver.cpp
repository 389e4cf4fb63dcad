/*
 * Plays a parsed script against a live engine, one command after another on the calling thread.
 * run() passes each command to execute(), which injects input, checks state or writes a file, and
 * lets time pass only through step(), one engine tick per call. The private methods share one
 * convention: an empty string means success, and anything else says what was seen instead. run()
 * turns the first such text, or an exception's message, into a failed outcome with the script's
 * origin and line.
 */
#include "platform/engine/ScriptDriver.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TextHolder.h"
#include "platform/engine/TreeDump.h"
#include "platform/engine/ViewRoot.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

std::string in_quotes(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

// Tells an object that is switched off itself from one hidden by a parent, so a failure message
// points at the right object. If both are off, the object's own state is the one reported.
std::string activity(const GameObject& object) {
    if (object.active_in_hierarchy()) return "active";
    return object.active_self() ? "inactive (a parent is inactive)" : "inactive";
}

}  // namespace

// Returns false without ticking once a quit was requested; the loops in this class rely on that to
// end.
bool ScriptDriver::step() {
    if (engine_.quit_requested()) return false;
    engine_.tick(clock_.next_frame());
    return true;
}

// The count is tested before step(), so a count of 0 runs no frame.
void ScriptDriver::run_frames(long long count) {
    for (long long i = 0; i < count && step(); ++i) {
    }
}

ScriptOutcome ScriptDriver::run(const Script& script) {
    for (const ScriptCommand& command : script.commands()) {
        std::string seen;
        try {
            // Quit is tested before each command, so a quit during one command fails the next one.
            // If frames or wait is the last command and the app quits in it, the run still
            // succeeds.
            seen = engine_.quit_requested() ? "the app quit before this line" : execute(command);
        } catch (const std::exception& e) {
            seen = e.what();
        }
        if (!seen.empty())
            return {
                kScriptFailed,
                fmt::format("{}:{}: {}: {}", script.origin(), command.line, command.source, seen),
                command.line};
    }
    return {};
}

std::string ScriptDriver::execute(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::frames:
            run_frames(static_cast<long long>(command.amount));
            return {};
        case Kind::wait: {
            const double until = engine_.time().real_time() + command.amount;
            // The tolerance keeps rounding in the summed frame times from costing an extra frame.
            // A wait of 0 runs no frame at all.
            while (engine_.time().real_time() + kTimeEpsilon < until && step()) {
            }
            return {};
        }
        case Kind::tap:
        case Kind::press:
        case Kind::release:
        case Kind::drag:
            return pointer(command);
        case Kind::key:
            engine_.input().inject_key_down(command.target);
            // Down and up go into separate frames, so code that looks at input once per frame can
            // see the key held before it is let go.
            step();
            engine_.input().inject_key_up(command.target);
            step();
            return {};
        case Kind::type: {
            GameObject* object = resolve_object_path(engine_, command.target);
            if (object == nullptr) return fmt::format("no object {}", in_quotes(command.target));
            if (!object->active_in_hierarchy())
                return fmt::format("{} is {}", in_quotes(command.target), activity(*object));
            TextHolder* holder = text_holder_of(*object);
            if (holder == nullptr || !holder->accepts_typing())
                return fmt::format("{} takes no typing", in_quotes(command.target));
            // The text goes straight to the holder and not through key events; the step afterwards
            // gives the scene one frame to react.
            holder->type_text(command.text);
            step();
            return {};
        }
        case Kind::expect_scene:
        case Kind::expect_active:
        case Kind::expect_inactive:
        case Kind::expect_text:
        case Kind::expect_pref:
            return expect(command);
        case Kind::wait_until_scene:
        case Kind::wait_until_active:
        case Kind::wait_until_inactive:
            return wait_until(command);
        case Kind::dump:
            write_tree_dump(engine_, command.target);
            return {};
        case Kind::screenshot:
            // Calling an empty std::function would throw std::bad_function_call, whose message
            // would tell the script's author little.
            if (!screenshot_) return "this run has no screenshot writer";
            screenshot_(command.target);
            return {};
    }
    return "unknown command";
}

std::string ScriptDriver::pointer(const ScriptCommand& command) {
    GameObject* object = resolve_object_path(engine_, command.target);
    if (object == nullptr) return fmt::format("no object {}", in_quotes(command.target));
    if (!object->active_in_hierarchy())
        return fmt::format("{} is {}", in_quotes(command.target), activity(*object));
    // The position is taken once, before any frame runs. If the object moves when pressed, the
    // rest of the gesture still uses the original point, and object is not touched again even if a
    // frame destroys it.
    const Vec2 at = engine_.screen().world_to_screen(seen_position(*object));
    Input& input = engine_.input();
    switch (command.kind) {
        case Kind::press:
            input.inject_pointer_down(at);
            step();
            break;
        case Kind::release:
            input.inject_pointer_up(at);
            step();
            break;
        case Kind::tap:
            input.inject_pointer_down(at);
            step();
            input.inject_pointer_up(at);
            step();
            break;
        // Only drag gets here, since execute() sends no other kind. Each event has its own frame,
        // so a drag takes kDragSteps + 2 frames unless the app quits.
        default: {
            input.inject_pointer_down(at);
            step();
            const Vec2 total{static_cast<float>(command.dx), static_cast<float>(command.dy)};
            for (int i = 1; i <= kDragSteps; ++i) {
                // Each point is computed from the start and not from the previous point, so
                // rounding does not add up. With DX 100, halfway through the steps the pointer is
                // 50 pixels along, and the last move lands on the release point.
                input.inject_pointer_move(at + total * (static_cast<float>(i) / kDragSteps));
                step();
            }
            input.inject_pointer_up(at + total);
            step();
        }
    }
    return {};
}

std::string ScriptDriver::expect(const ScriptCommand& command) {
    // Scene and pref are handled before the lookup below because their target is a name or a key,
    // not an object path.
    if (command.kind == Kind::expect_scene) {
        if (engine_.active_scene_name() == command.target) return {};
        return fmt::format("the scene is {}", in_quotes(engine_.active_scene_name()));
    }
    if (command.kind == Kind::expect_pref) return expect_pref(command);
    GameObject* object = resolve_object_path(engine_, command.target);
    if (object == nullptr) return fmt::format("no object {}", in_quotes(command.target));
    switch (command.kind) {
        case Kind::expect_active:
            return object->active_in_hierarchy() ? std::string() : activity(*object);
        // A missing object has already failed above, so this passes only for an object that
        // exists. On failure activity() gives "active".
        case Kind::expect_inactive:
            return object->active_in_hierarchy() ? activity(*object) : std::string();
        default: {
            const TextHolder* holder = text_holder_of(*object);
            if (holder == nullptr) return "the object shows no text";
            // The comparison is exact, including case and blanks.
            const std::string shown = holder->shown_text();
            return shown == command.text ? std::string()
                                         : fmt::format("the text is {}", in_quotes(shown));
        }
    }
}

std::string ScriptDriver::expect_pref(const ScriptCommand& command) {
    const auto value = engine_.prefs().get(command.target);
    if (!value) return "the pref is not set";
    const std::string& wanted = command.text;
    bool same = false;
    // The stored type decides how the wanted text is read. For an integer, "07" matches 7, but
    // "7.0" does not, because parsing stops at the point.
    if (const auto* i = std::get_if<long long>(&*value)) {
        long long expected = 0;
        const auto r = std::from_chars(wanted.data(), wanted.data() + wanted.size(), expected);
        same = r.ec == std::errc() && r.ptr == wanted.data() + wanted.size() && expected == *i;
    } else if (const auto* d = std::get_if<double>(&*value)) {
        // Both sides are compared as float. A pref that began as the float 0.1 widens to about
        // 0.10000000149, which differs from the double 0.1 but equals "0.1" read as a float.
        float expected = 0;
        const auto r = std::from_chars(wanted.data(), wanted.data() + wanted.size(), expected);
        same = r.ec == std::errc() && r.ptr == wanted.data() + wanted.size() &&
               expected == static_cast<float>(*d);
    } else {
        same = std::get<std::string>(*value) == wanted;
    }
    if (same) return {};
    const char* kind = std::holds_alternative<long long>(*value) ? "int"
                       : std::holds_alternative<double>(*value)  ? "float"
                                                                 : "text";
    return fmt::format("the pref holds {} {}", kind, in_quotes(pref_value_text(*value)));
}

std::string ScriptDriver::wait_until(const ScriptCommand& command) {
    const double limit = engine_.time().real_time() + command.amount;
    // The path is resolved anew on each check, since frames run in between may create or destroy
    // the object. A missing object satisfies neither active nor inactive.
    const auto holds = [&] {
        if (command.kind == Kind::wait_until_scene)
            return engine_.active_scene_name() == command.target;
        const GameObject* object = resolve_object_path(engine_, command.target);
        if (object == nullptr) return false;
        return object->active_in_hierarchy() == (command.kind == Kind::wait_until_active);
    };
    // The condition is tested before the limit, so one that comes true in the very frame that
    // reaches the limit still passes. With a limit of 0 it is tested once and no frame runs.
    while (!holds()) {
        if (engine_.time().real_time() + kTimeEpsilon >= limit) {
            if (command.kind == Kind::wait_until_scene)
                return fmt::format("after {} s the scene is {}", command.amount,
                                   in_quotes(engine_.active_scene_name()));
            const GameObject* object = resolve_object_path(engine_, command.target);
            return fmt::format("after {} s {}", command.amount,
                               object == nullptr ? "there is no such object" : activity(*object));
        }
        // Without this exit the loop would never end after a quit, because time no longer
        // advances.
        if (!step()) return "the app quit while waiting";
    }
    return {};
}

}  // namespace engine
