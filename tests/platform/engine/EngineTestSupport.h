/*
 * Gives engine tests a ready engine, a hook recorder, a stand-alone pointer target and a journal
 * search. A test derives from EngineTest, adds components or registers a target, runs frames and
 * then compares the recorded strings. The journal and the event list hold plain text in order of
 * arrival, so one comparison checks both content and order.
 */
#pragma once
// Helpers for engine tests: a fresh engine over private folders (the kit's TempFolder), and a
// component that records its hooks into a shared journal.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "tests/support/Drive.h"
#include "tests/support/TempFolder.h"

namespace enginetest {

inline engine::EngineConfig config_in(const std::filesystem::path& dir) {
    engine::EngineConfig config;
    config.data_dir = dir / "data";
    config.cache_dir = dir / "cache";
    return config;
}

// Member order matters: the engine is built from dir_, so dir_ comes first, and destruction in
// reverse ends the engine before the journal and the folder.
class EngineTest : public ::testing::Test {
  protected:
    testkit::TempFolder dir_;
    std::vector<std::string> journal_;  // outlives the engine, whose destroy hooks write it
    engine::Engine engine_{config_in(dir_.path())};

    void frames(int count) { testkit::frames(engine_, count); }
};

// Appends "<label>:<hook>" for each hook it sees.
class Recorder : public engine::Component {
  public:
    // Keeps a pointer to the journal, which must outlive the component, up to and including its
    // destroy hook.
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}
    int frames = 0;

  protected:
    void on_create() override { journal_->push_back(label_ + ":create"); }
    void on_start() override { journal_->push_back(label_ + ":start"); }
    void on_frame() override {
        // Counts each frame but writes only the first, so the journal stays short however many
        // frames run.
        if (frames++ == 0) journal_->push_back(label_ + ":frame");
    }
    void on_destroy() override { journal_->push_back(label_ + ":destroy"); }

  private:
    std::vector<std::string>* journal_;
    std::string label_;
};

// Square boxes around objects' screen positions, as a widget layer would report them.
class BoxTarget : public engine::PointerTarget {
  public:
    struct Box {
        engine::ObjectRef object;
        float half_size;
        double depth;
    };
    BoxTarget(engine::Engine& engine) : engine_(engine) {}
    std::vector<Box> boxes;
    std::vector<std::string> events;
    std::function<void(engine::GameObject&)> on_click;
    std::function<void(engine::GameObject&, engine::Vec2)> on_drag;

    // Returns the deepest-valued box that contains the point, or nothing. A destroyed or inactive
    // object is passed over.
    std::optional<engine::PointerHit> hit_test(engine::Vec2 screen) override {
        std::optional<engine::PointerHit> best;
        for (const Box& box : boxes) {
            if (!box.object || !box.object->active_in_hierarchy()) continue;
            const engine::Vec2 at = engine_.screen().world_to_screen(box.object->world_position());
            // half_size is in screen pixels and the edge counts as inside: with 50, a point 50
            // pixels away still hits and 51 misses.
            if (std::abs(at.x - screen.x) > box.half_size ||
                std::abs(at.y - screen.y) > box.half_size)
                continue;
            // Strictly greater, so of two boxes with equal depth the earlier one in the list wins.
            if (!best || box.depth > best->depth) best = engine::PointerHit{box.depth, box.object};
        }
        return best;
    }
    void pointer_pressed(const engine::PointerHit& hit, engine::Vec2) override {
        events.push_back("press " + hit.object->name());
    }
    void pointer_dragged(const engine::PointerHit& hit, engine::Vec2, engine::Vec2 delta) override {
        // Only the horizontal part is recorded, cut to a whole number: a delta of 10.0 gives "drag
        // front 10".
        events.push_back("drag " + hit.object->name() + " " + std::to_string(int(delta.x)));
        if (on_drag && hit.object) on_drag(*hit.object, delta);
    }
    void pointer_released(const engine::PointerHit& hit, engine::Vec2,
                          const std::optional<engine::PointerHit>& under) override {
        // A click needs the release to be over the very object that was pressed; over another
        // object or over nothing it is a plain release.
        const bool click = under && under->object == hit.object;
        // Recorded before on_click runs, so the name is read while the callback has not yet
        // changed anything.
        events.push_back((click ? "click " : "release ") + hit.object->name());
        if (click && on_click) on_click(*hit.object);
    }

  private:
    engine::Engine& engine_;
};

// Gives the index of the first match or -1. The signed result lets tests compare positions, with a
// missing entry sorting before any found one.
inline std::ptrdiff_t position_of(const std::vector<std::string>& journal,
                                  const std::string& entry) {
    for (std::size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace enginetest
