// The push client's stand-in: nothing before init, then the held and inbox notifications as
// opened ones in the next frame, unusable inbox files set aside, tags kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/push/PushClient.h"
#include "tests/support/Drive.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Holds an engine on a temporary folder and records what the client delivers, so each test
// compares the opened_ and received_ lists with what it put in.
class PushClientTest : public ::testing::Test {
  protected:
    static engine::EngineConfig config(const fs::path& dir) {
        engine::EngineConfig c;
        c.data_dir = dir / "data";
        c.cache_dir = dir / "cache";
        return c;
    }
    // Creates the inbox on each call, which does nothing once it exists, so tests may drop files
    // before init as well as after.
    void drop(const std::string& name, const std::string& text) {
        fs::create_directories(client().inbox());
        testkit::write_all(client().inbox() / name, text);
    }
    void start() {
        client().init(
            "app-id", [this](const push::Notification& n) { opened_.push_back(n); },
            [this](const push::Notification& n) { received_.push_back(n); });
    }
    // Fetched from the engine at each use; the tests rely on getting the same client back, with
    // its held notifications, observers and tags.
    push::PushClient& client() { return engine_.local<push::PushClient>(); }

    // Must stay above engine_, whose initialiser reads this path; as members are destroyed in
    // reverse order, the folder also outlives the engine.
    testkit::TempFolder dir_;
    engine::Engine engine_{config(dir_.path())};
    std::vector<push::Notification> opened_;
    std::vector<push::Notification> received_;
};

TEST_F(PushClientTest, HeldAndInboxNotificationsWaitForInitThenArriveInOrderInTheNextFrame) {
    client().hold_opened(R"({"1":"held"})");
    drop("b.json", R"({"1":"second"})");
    // Dropped after b.json yet expected before it, so the inbox must be served by file name and
    // not by order of writing.
    drop("a.json", R"({"1":"first"})");
    drop("note.txt", R"({"1":"not a notification file"})");
    testkit::frames(engine_, 3);
    EXPECT_TRUE(opened_.empty()) << "delivered before init";

    start();
    EXPECT_TRUE(opened_.empty()) << "delivered inside init, not in a frame";
    testkit::frames(engine_, 1);
    ASSERT_EQ(opened_.size(), 3u);
    EXPECT_EQ(opened_[0].additional_data->at("1"), "held");
    EXPECT_EQ(opened_[1].additional_data->at("1"), "first");
    EXPECT_EQ(opened_[2].additional_data->at("1"), "second");
    EXPECT_FALSE(fs::exists(client().inbox() / "a.json"));
    EXPECT_TRUE(fs::exists(client().inbox() / "note.txt"));

    drop("c.json", "{}");
    testkit::frames(engine_, 1);
    ASSERT_EQ(opened_.size(), 4u);
    EXPECT_FALSE(opened_[3].additional_data.has_value()) << "an empty object carries no data";
    testkit::frames(engine_, 2);
    EXPECT_EQ(opened_.size(), 4u) << "a file is delivered once";
}

TEST_F(PushClientTest, UnusableFilesAreSetAsideAndTheInboxKeepsServing) {
    start();
    // One text that does not parse, then an array and a string, which are valid JSON but not
    // objects; all three must be refused.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"1.json", "not json"}, {"2.json", "[1, 2]"}, {"3.json", R"("text")"}};
    for (const auto& c : cases)
        drop(c.name, c.text);
    // The raw string keeps the backslashes, so the parser sees the escapes themselves. By name
    // this file follows the three bad ones, so its arrival in a single frame shows that a refusal
    // does not end the pass.
    drop("4.json", R"({"2":"\uc548\ub155 \u4f60\u597d"})");
    testkit::frames(engine_, 1);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].additional_data->at("2"), "안녕 你好") << "escapes decoded by the parser";
    for (const auto& c : cases) {
        EXPECT_FALSE(fs::exists(client().inbox() / c.name)) << c.name;
        EXPECT_TRUE(fs::exists(client().inbox() / (std::string(c.name) + ".rejected"))) << c.name;
    }
    // Text handed over directly has no file to set aside, so a non-object is reported to the
    // caller by throwing.
    EXPECT_THROW(client().hold_opened("[]"), push::PushError);
}

TEST_F(PushClientTest, InitTellsTheObserversAndTagsAreKept) {
    std::vector<std::pair<bool, bool>> permission;
    // Registered before init so that it sees the change from false to true, which must be reported
    // once.
    client().add_permission_observer(
        [&](bool from, bool to) { permission.emplace_back(from, to); });
    EXPECT_FALSE(client().state().permission);
    start();
    EXPECT_TRUE(client().initialised());
    EXPECT_TRUE(client().state().permission);
    EXPECT_TRUE(client().state().subscribed);
    ASSERT_EQ(permission.size(), 1u);
    EXPECT_EQ(permission[0], std::make_pair(false, true));

    // No frame is run here: receive calls the handler before it returns, unlike opened
    // notifications, which wait for a frame.
    client().receive({"hello", nlohmann::json{{"1", "x"}}});
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_TRUE(opened_.empty()) << "a received notification is not an opened one";

    // The second value replaces the first under the same key, while sent() keeps an entry for both
    // calls.
    client().send_tag("LANG", "KOR");
    client().send_tag("LANG", "ENG");
    EXPECT_EQ(client().tag("LANG"), "ENG");
    EXPECT_EQ(client().sent().size(), 2u);
    EXPECT_EQ(client().tag("none"), std::nullopt);
}

}  // namespace
