#include "platform/engine/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "EngineTestSupport.h"

namespace {

using engine::PrefStore;
using enginetest::TempDir;

TEST(PrefStore, ValuesByKindWithDefaultsAndTheyLastAcrossReopening) {
    TempDir dir;
    const auto file = dir.path() / "nested" / "prefs.sqlite3";
    {
        PrefStore store(file);
        EXPECT_EQ(store.get_int("count", 4), 4);
        EXPECT_EQ(store.get_string("lang", "nothing"), "nothing");
        EXPECT_FALSE(store.has("count"));
        EXPECT_TRUE(store.set_int("count", -12));
        EXPECT_TRUE(store.set_float("ratio", 0.1f));
        EXPECT_TRUE(store.set_string("lang", "KOR"));
        EXPECT_TRUE(store.set_string("odd", std::string("a\0b|c", 5)));
        EXPECT_TRUE(store.set_string("word", "你好 안녕"));
    }
    PrefStore store(file);
    EXPECT_EQ(store.get_int("count"), -12);
    EXPECT_EQ(store.get_float("ratio"), 0.1f);
    EXPECT_EQ(store.get_string("lang"), "KOR");
    EXPECT_EQ(store.get_string("odd"), std::string("a\0b|c", 5));
    EXPECT_EQ(store.get_string("word"), "你好 안녕");
    // Another kind reads as absent.
    EXPECT_EQ(store.get_int("lang", 9), 9);
    EXPECT_EQ(store.get_string("count", "none"), "none");
    EXPECT_EQ(store.get_float("count", 2.5f), 2.5f);
    // Overwrite with another kind, then delete.
    EXPECT_TRUE(store.set_string("count", "many"));
    EXPECT_EQ(store.get_string("count"), "many");
    EXPECT_TRUE(store.remove("count"));
    EXPECT_FALSE(store.has("count"));
    EXPECT_EQ(engine::pref_value_text(*store.get("ratio")), "0.1");
    EXPECT_EQ(engine::pref_value_text(*store.get("lang")), "KOR");
}

TEST(PrefStore, UnusableFileIsAClearError) {
    TempDir dir;
    const auto blocker = dir.path() / "file";
    { std::ofstream(blocker) << "x"; }
    try {
        PrefStore store(blocker / "prefs.sqlite3");
        FAIL() << "opened below a plain file";
    } catch (const engine::PrefStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("prefs.sqlite3"), std::string::npos) << e.what();
    }
    { std::ofstream(dir.path() / "garbage.sqlite3") << std::string(4096, 'g'); }
    EXPECT_THROW(PrefStore(dir.path() / "garbage.sqlite3"), engine::PrefStoreError);
}

TEST(PrefStore, AChildKilledWhileWritingLeavesEachKeyOldOrNew) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    constexpr int kKeys = 40;
    const auto key = [](int i) { return "key" + std::to_string(i); };
    {
        PrefStore store(file);
        for (int i = 0; i < kKeys; ++i)
            ASSERT_TRUE(store.set_string(key(i), "old" + std::to_string(i)));
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never returns into the test runner: it writes until it is killed.
        try {
            close(ready[0]);
            PrefStore store(file);
            const std::string padding(2000, 'p');
            bool told = false;
            for (int round = 0;; ++round) {
                for (int i = 0; i < kKeys; ++i) {
                    store.set_string(
                        key(i), "new" + std::to_string(i) + "-" + std::to_string(round) + padding);
                    if (!told) told = write(ready[1], "x", 1) == 1;
                }
            }
        } catch (...) {
        }
        _exit(1);
    }
    close(ready[1]);
    char signal_byte = 0;
    ASSERT_EQ(read(ready[0], &signal_byte, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore store(file);
    int changed = 0;
    for (int i = 0; i < kKeys; ++i) {
        const std::string value = store.get_string(key(i), "<missing>");
        const std::string old_value = "old" + std::to_string(i);
        const std::string new_prefix = "new" + std::to_string(i) + "-";
        if (value == old_value) continue;
        ++changed;
        ASSERT_EQ(value.rfind(new_prefix, 0), 0u) << key(i) << " = " << value.substr(0, 40);
        ASSERT_EQ(value.size() - value.find('p'), 2000u) << key(i) << " was cut short";
    }
    EXPECT_GT(changed, 0);
}

}  // namespace
