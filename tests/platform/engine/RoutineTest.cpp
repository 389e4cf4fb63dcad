/*
 * Tests coroutines that components start and the engine resumes once a frame: waits on frames,
 * time, conditions and other routines, messages by name, stopping, exceptions, and the freeing of
 * coroutine frames. A started routine runs at once up to its first wait, then goes on in later
 * frames after the on_frame hooks. Waiter holds the sample routines, which report through its log
 * and step count, and Counted objects living in their frames show when those are freed. The
 * fixture supplies the engine and frames(); 60 of its frames make one second of real time.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::Routine;
using enginetest::EngineTest;

// Counts live instances, to see coroutine frames freed.
struct Counted {
    // Shared by the whole program, so a coroutine frame left over from one test would upset the
    // counts of the later ones.
    static inline int alive = 0;
    Counted() { ++alive; }
    // Copies are counted because the destructor takes one off for each instance, copied or not.
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

class Waiter : public engine::Component {
  public:
    std::vector<std::string> log;
    int steps = 0;
    double seconds = 1.0;
    bool flag = false;
    std::vector<std::string>* outside_log = nullptr;  // outlives this component

    Waiter() {
        // Registers the methods under names, which is how send_message finds them; a routine is
        // registered by a call of its own because it has to be started, not just called.
        expose("onClick_mark", &Waiter::onClick_mark);
        expose_routine("IEnum_count", &Waiter::IEnum_count);
    }
    void onClick_mark() { log.push_back("mark"); }

    Routine IEnum_count() {
        // Lives in the coroutine frame. The loop has no end, so the destructor runs when the frame
        // itself is destroyed.
        Counted held;
        for (;;) {
            ++steps;
            co_await engine::next_frame();
        }
    }
    Routine game_wait() {
        co_await engine::wait_seconds(seconds);
        log.push_back("game");
    }
    Routine real_wait() {
        co_await engine::wait_real_seconds(seconds);
        log.push_back("real");
    }
    Routine until_flag() {
        co_await engine::wait_until([this] { return flag; });
        log.push_back("flag");
    }
    Routine inner() {
        log.push_back("inner-begin");
        co_await engine::next_frame();
        log.push_back("inner-end");
    }
    Routine outer() {
        log.push_back("outer-begin");
        co_await inner();
        log.push_back("outer-end");
    }
    Routine failing_inner() {
        co_await engine::next_frame();
        throw std::runtime_error("inner broke");
    }
    Routine catching_outer() {
        try {
            co_await failing_inner();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    Routine uncaught() {
        co_await engine::next_frame();
        throw std::runtime_error("nobody catches");
    }
    // The tag is taken by value so that it is copied into the coroutine frame. A reference to the
    // caller's temporary would dangle after the first wait.
    Routine tagged(std::string tag) {
        for (int i = 0; i < 2; ++i) {
            co_await engine::next_frame();
            log.push_back(tag);
        }
    }
    Routine counted_inner() {
        Counted held;
        for (;;)
            co_await engine::next_frame();
    }
    Routine counted_outer() {
        Counted held;
        co_await counted_inner();
    }
    Routine self_destroying() {
        Counted held;
        co_await engine::next_frame();
        // Fetched before the destruction, so the steps after it need no member of this component.
        std::vector<std::string>& outside = *outside_log;
        // Destroying the object does not cut the running step short: execution goes on to the next
        // wait, and the routine is not resumed from there.
        engine().destroy_immediate(object());
        outside.push_back("after destroy, same step");
        co_await engine::next_frame();
        outside.push_back("never");
    }
};

class Routines : public EngineTest {
  protected:
    // Initialised after the base class, so engine_ is ready by then.
    Waiter& waiter_ = engine_.create_object("w").add<Waiter>();
};

TEST(RoutineFrames, AreFreedWhenTheEngineGoesAway) {
    testkit::TempFolder dir;
    {
        engine::Engine engine(enginetest::config_in(dir.path()));
        auto& waiter = engine.create_object("w").add<Waiter>();
        waiter.start_routine(waiter.IEnum_count());
        testkit::frames(engine, 1);
        // The routine is waiting inside its endless loop, so its frame is alive until the engine's
        // end at the closing brace frees it.
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(Routines, AMessageReachesEveryComponentAndStartsNamedRoutines) {
    GameObject& obj = waiter_.object();
    // A second component of the same type on one object, to show that a message does not stop at
    // the first receiver.
    auto& second = obj.add<Waiter>();
    EXPECT_TRUE(obj.send_message("onClick_mark"));
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"mark"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"mark"}));

    EXPECT_TRUE(obj.send_message("IEnum_count"));
    EXPECT_EQ(waiter_.steps, 1);  // runs at once up to its first wait
    EXPECT_EQ(second.steps, 1);
    frames(3);
    // One step at the start and one for each of the three frames make four.
    EXPECT_EQ(waiter_.steps, 4);
    // One routine for each of the two components.
    EXPECT_EQ(engine_.running_routines(), 2u);

    base::LogCapture log;
    EXPECT_FALSE(obj.send_message("no_such_operation"));
    EXPECT_TRUE(log.contains(base::LogLevel::debug, "no_such_operation"));
}

TEST_F(Routines, GameTimeWaitsStopAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    waiter_.start_routine(waiter_.game_wait());
    waiter_.start_routine(waiter_.real_wait());
    engine_.time().set_time_scale(0.0);
    // 120 frames are two real seconds, enough for the one-second real wait, while at scale zero
    // the game clock has not moved.
    frames(120);
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"real"}));
    engine_.time().set_time_scale(1.0);
    // The game wait still needs its full second, because the stopped frames counted for nothing;
    // 59 frames fall one short.
    frames(59);
    EXPECT_EQ(waiter_.log.size(), 1u);
    frames(1);  // 60 frames of 1/60 s make the second
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, HalfTimeScaleDoublesAGameWait) {
    engine_.time().set_time_scale(0.5);
    waiter_.start_routine(waiter_.game_wait());
    // Each frame adds 1/120 s of game time at half scale, so 119 frames stay just under the second
    // and the 120th completes it.
    frames(119);
    EXPECT_TRUE(waiter_.log.empty());
    frames(1);
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"game"}));
    EXPECT_NEAR(engine_.time().game_time(), 1.0, 1e-9);
    EXPECT_NEAR(engine_.time().real_time(), 2.0, 1e-9);
}

TEST_F(Routines, ConditionsAndNestedRoutines) {
    waiter_.start_routine(waiter_.until_flag());
    waiter_.start_routine(waiter_.outer());
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    frames(1);
    // The caller resumes in the frame the awaited routine ends.
    EXPECT_EQ(waiter_.log,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    waiter_.flag = true;
    // The condition is tested again each frame, so the routine goes on in the first frame after
    // the flag is set.
    frames(1);
    EXPECT_EQ(waiter_.log.back(), "flag");

    waiter_.log.clear();
    waiter_.start_routine(waiter_.until_flag());  // already true: no wait at all
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"flag"}));
}

TEST_F(Routines, ResumeInStartOrderAfterEveryFrameHook) {
    struct Frame : engine::Component {
        std::vector<std::string>* log;
        void on_frame() override { log->push_back("frame"); }
    };
    waiter_.start_routine(waiter_.tagged("first"));
    waiter_.start_routine(waiter_.tagged("second"));
    // Added after both routines were started, so the hook coming first in the log is due to the
    // stage of the frame and not to the order of starting.
    waiter_.object().add<Frame>().log = &waiter_.log;
    frames(1);
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"frame", "first", "second"}));
}

TEST_F(Routines, ARoutineOfADestroyedObjectNeverResumesAndItsFrameIsFreed) {
    waiter_.start_routine(waiter_.IEnum_count());
    EXPECT_EQ(Counted::alive, 1);
    engine_.destroy_immediate(waiter_.object());
    // Read before the next frame, after which the component may no longer exist.
    const int steps = waiter_.steps;
    EXPECT_EQ(Counted::alive, 1);  // freed between frames, not mid-frame
    frames(1);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(engine_.running_routines(), 0u);
    EXPECT_EQ(steps, 1);
}

TEST_F(Routines, AWholeChainOfAwaitingRoutinesIsFreedWithItsObject) {
    waiter_.start_routine(waiter_.counted_outer());
    frames(2);
    // The outer routine waits on the inner one and each holds one Counted, so both frames are
    // alive.
    EXPECT_EQ(Counted::alive, 2);
    // Destroying the object must free the waiting caller as well as the routine it waits for;
    // freeing one of them would leave the count at 1.
    engine_.destroy(waiter_.object());
    frames(1);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
    GameObject& other = engine_.create_object("other");
    auto& w = other.add<Waiter>();
    // The journal belongs to the fixture, so it can still be read once the component is gone.
    w.outside_log = &journal_;
    w.start_routine(w.self_destroying());
    frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"after destroy, same step"}));
    // The routine destroyed its object while it was itself running, yet its frame is freed by the
    // end of that same engine frame.
    EXPECT_EQ(Counted::alive, 0);
    frames(2);
    EXPECT_EQ(engine_.find("other"), nullptr);
}

TEST_F(Routines, StopOneOrAll) {
    const auto first = waiter_.start_routine(waiter_.IEnum_count());
    waiter_.start_routine(waiter_.tagged("kept"));
    EXPECT_TRUE(waiter_.routine_running(first));
    // Stopping by handle ends this routine and leaves the other: steps stays at the 1 from the
    // start, while the tagged routine still logs.
    waiter_.stop_routine(first);
    EXPECT_FALSE(waiter_.routine_running(first));
    frames(1);
    EXPECT_EQ(waiter_.steps, 1);
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"kept"}));
    // The tagged routine would log a second time in the next frame, so the unchanged log shows
    // that it was stopped in time.
    waiter_.stop_all_routines();
    frames(2);
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(engine_.running_routines(), 0u);
}

TEST_F(Routines, ExceptionsReachTheAwaitingRoutineOrEndTheRoutineWithALogLine) {
    base::LogCapture log;
    waiter_.start_routine(waiter_.catching_outer());
    const auto lost = waiter_.start_routine(waiter_.uncaught());
    frames(1);
    // The inner routine throws after its wait, and the exception comes out of the co_await in the
    // caller, where an ordinary catch handles it.
    EXPECT_EQ(waiter_.log, (std::vector<std::string>{"caught inner broke"}));
    // With no routine waiting for it, the exception ends this one and is logged; the frame goes on
    // and frames(1) returns normally.
    EXPECT_FALSE(waiter_.routine_running(lost));
    EXPECT_TRUE(log.contains(base::LogLevel::error, "nobody catches"));
}

TEST_F(Routines, AnythingThatFinishesOnItsOwnCanBeAwaited) {
    struct Request {
        // is_done() is the whole interface the wait needs here; the type knows nothing of the
        // engine.
        bool done = false;
        bool is_done() const { return done; }
    };
    struct Fetcher : engine::Component {
        Request request;
        bool resumed = false;
        Routine fetch() {
            // The wait has to look at this member itself, since done is set later from outside; a
            // copy taken now would stay false.
            co_await engine::wait_done(request);
            resumed = true;
        }
    };
    auto& fetcher = engine_.create_object("f").add<Fetcher>();
    fetcher.start_routine(fetcher.fetch());
    engine_.add_frame_hook(engine::FrameStage::polling, [&] {
        // Set during the third frame, in a stage after the routines have run, so the fourth frame
        // is the first in which the routine can see it.
        if (engine_.time().frame_count() == 3) fetcher.request.done = true;
    });
    frames(3);
    EXPECT_FALSE(fetcher.resumed);  // the poll runs after this frame's routines
    frames(1);
    EXPECT_TRUE(fetcher.resumed);
}

TEST(Time, RefusesNegativeScalesAndFrameTimes) {
    engine::Time time;
    base::LogCapture log;
    time.set_time_scale(-1.0);
    // The refused scale leaves the old one in force.
    EXPECT_EQ(time.time_scale(), 1.0);
    time.advance(-0.5);
    // A negative frame time still counts as a frame but moves no clock.
    EXPECT_EQ(time.frame_count(), 1u);
    EXPECT_EQ(time.real_time(), 0.0);
    time.set_time_scale(2.0);
    time.advance(0.25);
    // Twice the 0.25 s frame at scale 2, while the unscaled delta keeps the real length.
    EXPECT_DOUBLE_EQ(time.delta(), 0.5);
    EXPECT_DOUBLE_EQ(time.unscaled_delta(), 0.25);
    EXPECT_DOUBLE_EQ(time.game_time(), 0.5);
    // One line for each of the two refused values, and none for the valid calls after them.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
