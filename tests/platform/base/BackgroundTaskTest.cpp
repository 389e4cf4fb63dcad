/*
 * Starts real background work and checks what the task reports while it runs, after it ends and
 * after it is cancelled or dropped. The work gets a cancel flag and returns a bool; an exception
 * counts as failure. Waits have a deadline, so a stuck task fails a check instead of hanging the
 * run.
 */
#include "platform/base/BackgroundTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Waits for the task within a deadline.
bool finished(const base::BackgroundTask& task) {
    // A steady clock is not moved by changes to the system time, so the ten seconds hold.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.is_done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(BackgroundTask, TellsWhatTheWorkGaveOnceItIsDone) {
    const struct {
        const char* what;
        base::BackgroundTask::Work work;
        bool succeeded;
    } cases[] = {
        {"true", [](const std::atomic<bool>&) { return true; }, true},
        {"false", [](const std::atomic<bool>&) { return false; }, false},
        {"a throw", [](const std::atomic<bool>&) -> bool { throw std::runtime_error("disk gone"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        base::BackgroundTask task(c.work);
        ASSERT_TRUE(finished(task));
        EXPECT_EQ(task.succeeded(), c.succeeded);
    }
    // A task without work counts as done, so waiting for it ends at once, but not as succeeded.
    const base::BackgroundTask empty;
    EXPECT_TRUE(empty.is_done());
    EXPECT_FALSE(empty.succeeded());
}

TEST(BackgroundTask, ACancelOrADroppedTaskRaisesTheWorksFlag) {
    std::atomic<bool> release{false};
    // The work stays in its loop until release is set, so the checks before that can't race with
    // its end. The cancel comes before the release, so the flag is up when the work reads it.
    base::BackgroundTask task([&release](const std::atomic<bool>& cancelled) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !cancelled.load();
    });
    EXPECT_FALSE(task.is_done());
    EXPECT_FALSE(task.succeeded()) << "not before it is done";
    task.cancel();
    release = true;
    ASSERT_TRUE(finished(task));
    EXPECT_FALSE(task.succeeded()) << "the work saw the cancel";

    // Dropped while it runs: the work still ends, on state it shares with nothing gone.
    auto seen = std::make_shared<std::atomic<int>>(0);
    {
        // The shared pointer is captured by value, so the counter outlives both the task and this
        // block. 0 means still running, 1 that the cancel was seen, 2 that the loop ran out of
        // time.
        base::BackgroundTask dropped([seen](const std::atomic<bool>& cancelled) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!cancelled && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *seen = cancelled ? 1 : 2;
            return true;
        });
    }
    // Polls for the result, so the test does not depend on the destructor waiting for the work.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (*seen == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(*seen, 1);
}

}  // namespace
