/*
 * Exercises a key-value store kept in a database file: typed values and defaults, two stores open
 * on one file, read batches, unusable and damaged files, and a writer killed part way. Each test
 * works in its own temporary folder and opens stores in inner scopes where a close must come
 * before the next step. Reopening the file, or reading through a second store, is how the tests
 * tell what was really written from what one store merely remembers. The damage test runs one set
 * of checks over several kinds of broken file, and the kill test forks a child that writes while
 * the parent waits for its first line.
 */
#include "platform/engine/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "EngineTestSupport.h"
#include "platform/base/Log.h"
#include "tests/support/ChildProcess.h"

namespace {

using engine::PrefStore;
using testkit::TempFolder;

// Bounds both waits on the child, for its first line and for its end, so a stuck child fails the
// test instead of hanging it.
constexpr testkit::Millis kChildStartLimit{20000};

TEST(PrefStore, ValuesByKindWithDefaultsAndTheyLastAcrossReopening) {
    TempFolder dir;
    // The nested folder does not exist yet; opening the store has to create it.
    const auto file = dir.path() / "nested" / "prefs.sqlite3";
    {
        PrefStore store(file);
        EXPECT_EQ(store.get_int("count", 4), 4);
        EXPECT_EQ(store.get_string("lang", "nothing"), "nothing");
        // Reading with a default must not store that default.
        EXPECT_FALSE(store.has("count"));
        EXPECT_TRUE(store.set_int("count", -12));
        EXPECT_TRUE(store.set_float("ratio", 0.1f));
        EXPECT_TRUE(store.set_string("lang", "KOR"));
        // The length is given because of the zero byte inside: built from the bare literal, the
        // string would end after its first letter. The store has to keep all five bytes.
        EXPECT_TRUE(store.set_string("odd", std::string("a\0b|c", 5)));
        EXPECT_TRUE(store.set_string("word", "你好 안녕"));
    }
    PrefStore store(file);
    EXPECT_EQ(store.get_int("count"), -12);
    // Compared exactly, since a float must come back with the same bits and not merely close.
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
    // A write replaces the kind along with the value: the integer -12 is gone and the key now
    // reads as a string.
    EXPECT_EQ(store.get_string("count"), "many");
    EXPECT_TRUE(store.remove("count"));
    EXPECT_FALSE(store.has("count"));
    // The text is the short form of the float, not the longer digits it shows when widened to
    // double.
    EXPECT_EQ(engine::pref_value_text(*store.get("ratio")), "0.1");
    EXPECT_EQ(engine::pref_value_text(*store.get("lang")), "KOR");
}

TEST(PrefStore, ReadsSeeEveryWriteOfEitherStoreOfTheFileAtOnce) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite3";
    PrefStore store(file);
    // Both stores stay open for the whole test, so neither can rely on closing or reopening to
    // pick up the other's writes.
    PrefStore other(file);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(other.set_string("shared", "v" + std::to_string(round)));
        // The key was read in the round before, so a value remembered from then, such as v0 in
        // round 1, would fail here.
        EXPECT_EQ(store.get_string("shared"), "v" + std::to_string(round));
        EXPECT_TRUE(store.set_int("own", round));
        EXPECT_EQ(other.get_int("own", -1), round);
        EXPECT_EQ(store.get_string("missing", "none"), "none");
    }
    EXPECT_TRUE(other.remove("shared"));
    // Removal through the other store must show as well, not just new values.
    EXPECT_FALSE(store.has("shared"));
    EXPECT_EQ(store.get_string("shared", "gone"), "gone");
}

TEST(PrefStore, AReadBatchReadsAsUsualAndAWriteInItIsDurableAtOnce) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite3";
    PrefStore store(file);
    PrefStore other(file);
    ASSERT_TRUE(store.set_string("a", "1"));
    {
        const PrefStore::ReadBatch outer(store);
        EXPECT_EQ(store.get_string("a"), "1");
        {
            // Batches nest: the end of the inner one must leave the outer one working, which the
            // reads and writes after it show.
            const PrefStore::ReadBatch inner(store);
            EXPECT_EQ(store.get_string("missing", "none"), "none");
        }
        EXPECT_TRUE(store.set_string("b", "2"));
        // Written for good, before the batch ends.
        EXPECT_EQ(other.get_string("b"), "2");
        EXPECT_TRUE(other.set_string("a", "changed"));
        // An open batch is no frozen view: a read in it gives the value the other store has just
        // written, though the same key was read as 1 earlier in the batch.
        EXPECT_EQ(store.get_string("a"), "changed");
        EXPECT_TRUE(store.remove("b"));
        EXPECT_FALSE(other.has("b"));
    }
    // With the batch over, ordinary writes must still reach the file and the other store.
    EXPECT_TRUE(store.set_int("after", 3));
    EXPECT_EQ(other.get_int("after"), 3);
}

TEST(PrefStore, UnusableFileIsAClearError) {
    TempFolder dir;
    // A plain file stands where a folder would be needed, so no store can be created below it.
    const auto blocker = dir.path() / "file";
    { std::ofstream(blocker) << "x"; }
    try {
        PrefStore store(blocker / "prefs.sqlite3");
        FAIL() << "opened below a plain file";
    } catch (const engine::PrefStoreError& e) {
        // The message has to name the file, so that a reader of the error knows which store could
        // not be opened.
        EXPECT_NE(std::string(e.what()).find("prefs.sqlite3"), std::string::npos) << e.what();
    }
}

std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened gives an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store that is not a database any more does not stop the app: it is moved aside, said so in
// the log, and a fresh store starts with every key at its default.
TEST(PrefStore, ADamagedFileIsMovedAsideAndAFreshStoreStartsWithDefaults) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite3";
    const auto damaged = [&] {
        auto aside = file;
        aside += PrefStore::kDamagedSuffix;
        return aside;
    };
    // A store of several pages cut short, as a full disk or a lost write leaves it.
    const auto truncated = [&] {
        {
            PrefStore store(file);
            // The values alone come to 200 times 200, or 40000 bytes, so the file passes the 16384
            // checked below and cutting it in half removes real content.
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(store.set_string("key" + std::to_string(i), std::string(200, 'v')));
        }
        const auto size = std::filesystem::file_size(file);
        ASSERT_GT(size, 16384u);
        std::filesystem::resize_file(file, size / 2);
    };
    const auto random_bytes = [&] {
        // A fixed seed gives the same bytes on each run, so a failure can be repeated.
        std::mt19937 random(1234);
        std::string bytes(8192, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        std::ofstream(file, std::ios::binary) << bytes;
    };
    const auto plain_text = [&] { std::ofstream(file) << std::string(4096, 'g'); };
    const struct {
        const char* form;
        std::function<void()> damage;
    } forms[] = {{"cut short", truncated}, {"random bytes", random_bytes}, {"text", plain_text}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        // Each form starts from an empty folder. A file moved aside in the round before would
        // otherwise hold the plain suffix, and this one would get a numbered name.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        form.damage();
        // A failed ASSERT inside a lambda leaves just the lambda, so the test must stop here by
        // itself.
        if (testing::Test::HasFatalFailure()) return;
        // Read before the store opens, because opening moves the file away.
        const std::string before = bytes_of(file);

        base::LogCapture log;
        {
            PrefStore store(file);
            // The cut-short store did hold key0, so this shows that nothing is carried over from
            // the damaged file.
            EXPECT_FALSE(store.has("key0"));
            EXPECT_EQ(store.get_string("user_selected_lang", "nothing"), "nothing");
            EXPECT_TRUE(store.set_string("user_selected_lang", "KOR"));
        }
        EXPECT_TRUE(log.contains(base::LogLevel::warning, "is damaged")) << form.form;
        // The log line gives the path the file was moved to, so it can be found again.
        EXPECT_TRUE(log.contains(damaged().string())) << form.form;
        EXPECT_EQ(bytes_of(damaged()), before) << "the damaged file is kept as it was";

        // The fresh store is a store like any other from now on.
        log.clear();
        PrefStore again(file);
        EXPECT_EQ(again.get_string("user_selected_lang"), "KOR");
        EXPECT_FALSE(log.contains(base::LogLevel::warning, "is damaged"));
    }

    // A second damage keeps the first damaged file too.
    { std::ofstream(file, std::ios::trunc) << std::string(4096, 'h'); }
    PrefStore store(file);
    auto second = file;
    // The plain suffix is still taken by the file from the last round of the loop, so the new one
    // gets a number instead of overwriting it.
    second += std::string(PrefStore::kDamagedSuffix) + "-2";
    EXPECT_EQ(bytes_of(second), std::string(4096, 'h'));
    EXPECT_TRUE(std::filesystem::exists(damaged()));
}

TEST(PrefStore, AChildKilledWhileWritingLeavesEachKeyOldOrNew) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite3";
    constexpr int kKeys = 40;
    const auto key = [](int i) { return "key" + std::to_string(i); };
    {
        PrefStore store(file);
        // Every key has a known old value before the child starts, so each later reading must be
        // that one or a whole new one.
        for (int i = 0; i < kKeys; ++i)
            ASSERT_TRUE(store.set_string(key(i), "old" + std::to_string(i)));
    }
    // The child writes until it is killed, and says so once it has started.
    testkit::ChildProcess child = testkit::ChildProcess::fork([&] {
        PrefStore store(file);
        // The long tail makes a half-written value show up as a wrong length.
        const std::string padding(2000, 'p');
        for (int round = 0;; ++round) {
            for (int i = 0; i < kKeys; ++i) {
                store.set_string(key(i),
                                 "new" + std::to_string(i) + "-" + std::to_string(round) + padding);
                // Printed after the first write has returned, so once the parent reads the line at
                // least one key has been changed.
                if (round == 0 && i == 0) {
                    std::puts("writing");
                    // Without the flush the line could sit in the output buffer and the parent
                    // would wait until its limit.
                    std::fflush(stdout);
                }
            }
        }
        return 1;
    });
    ASSERT_EQ(child.read_line(kChildStartLimit), "writing") << "the child never wrote";
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    child.signal(SIGKILL);
    // Ending by this signal proves that the child was still writing and had not stopped for a
    // reason of its own.
    ASSERT_TRUE(child.wait(kChildStartLimit).signalled_by(SIGKILL));

    PrefStore store(file);
    int changed = 0;
    for (int i = 0; i < kKeys; ++i) {
        // The fallback matches neither form, so a key that was lost fails the prefix check below.
        const std::string value = store.get_string(key(i), "<missing>");
        const std::string old_value = "old" + std::to_string(i);
        const std::string new_prefix = "new" + std::to_string(i) + "-";
        if (value == old_value) continue;
        ++changed;
        ASSERT_EQ(value.rfind(new_prefix, 0), 0u) << key(i) << " = " << value.substr(0, 40);
        // Nothing ahead of the padding contains a p, so the first one marks its start: new7-3
        // followed by the tail must leave exactly 2000 characters.
        ASSERT_EQ(value.size() - value.find('p'), 2000u) << key(i) << " was cut short";
    }
    // Without a changed key the loop would have compared old values alone and shown nothing about
    // interrupted writes.
    EXPECT_GT(changed, 0);
}

}  // namespace
