// The translation request (to a test server of its own on 127.0.0.1) with the host a setting,
// and what stays when there is no host or the answer is not a translation.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "clips/Translate.h"
#include "platform/engine/Engine.h"
#include "server/FormFields.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

// Runs Translate's routines inside an engine against a local HTTP server and checks both what was
// asked and what was kept. A test picks the host with use_host and may change the reply with
// set_answer; run then drives one routine frame by frame to its end, after which query and
// get_translated_result show the outcome. The route handler and the test share answer_ and
// last_query_, so both sides take mutex_. Members are built in declaration order: engine_ needs
// dir_, and translate_ refers into engine_.
class TranslateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.route("/translate_a/single", [this](const testkit::HttpTestRequest& request) {
            std::lock_guard lock(mutex_);
            // For "/translate_a/single?client=gtx" the form parser gets "client=gtx"; a target
            // without "?" is parsed as empty text.
            const std::size_t question = request.target.find('?');
            last_query_ = server::FormFields::parse_urlencoded(
                question == std::string::npos ? "" : request.target.substr(question + 1));
            return testkit::HttpTestReply::of(200, "application/json", answer_);
        });
        ASSERT_TRUE(server_.start());
    }
    void use_host(const std::string& host) {
        base::Settings settings = testkit::own_settings();
        settings.set(Translate::kHostSetting, host);
        guard_.install(std::move(settings));
    }
    // Runs the routine to its end: frames with a short real pause (the answer comes over the
    // network), at most about 10 s.
    void run(engine::Routine routine) {
        const auto id = translate_.start_routine(std::move(routine));
        const bool ended = testkit::frames_until(
            engine_,
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return !translate_.routine_running(id);
            },
            5000);
        // A fatal assertion leaves only this helper, so after a timeout the test body still goes
        // on to its own checks.
        ASSERT_TRUE(ended) << "the translation never ended";
    }
    void set_answer(const std::string& answer) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
    }
    std::string query(const std::string& key) {
        std::lock_guard lock(mutex_);
        return last_query_ ? last_query_->first(key).value_or("") : "";
    }

    testkit::SettingsGuard guard_;
    testkit::HttpTestServer server_;
    std::string answer_ = R"([[["Hello, world","你好，世界",null,null,10]],null,"zh-CN"])";
    std::mutex mutex_;
    std::optional<server::FormFields> last_query_;
    testkit::TempFolder dir_;
    engine::Engine engine_{enginetest::config_in(dir_.path())};
    Translate& translate_ = engine_.create_object("translate").add<Translate>();
};

TEST_F(TranslateTest, AskedFromChineseToEnglishTheAnswerIsKept) {
    use_host(server_.url());
    // The text holds "&", which unescaped would end q early, at "你好，世界 ".
    run(translate_.IEnum_go_translate("你好，世界 & 再见"));
    EXPECT_EQ(translate_.get_translated_result(), "Hello, world");
    EXPECT_EQ(query("client"), "gtx");
    EXPECT_EQ(query("sl"), "cn");
    EXPECT_EQ(query("tl"), "en");
    EXPECT_EQ(query("dt"), "t");
    EXPECT_EQ(query("q"), "你好，世界 & 再见") << "the text travels escaped and whole";

    set_answer(R"([[["Goodbye","再见"]]])");
    run(translate_.Process("ko", "再见"));
    EXPECT_EQ(query("sl"), "auto") << "the endpoint detects the source language";
    EXPECT_EQ(query("tl"), "ko");
    EXPECT_EQ(translate_.get_translated_result(), "Goodbye");
}

TEST_F(TranslateTest, NoHostOrNoTranslationLeavesTheLastOne) {
    // The slash at the end of the host must not double the one that starts the path, or the route
    // would not match.
    use_host(server_.url() + "/");
    run(translate_.IEnum_go_translate("你好"));
    ASSERT_EQ(translate_.get_translated_result(), "Hello, world");
    // Each answer breaks at another depth: no JSON, no outer element, no sentence, a number where
    // the text belongs, and an object instead of an array.
    for (const char* answer : {"not json", "[]", "[[]]", R"([[[42]]])", R"({"a":1})"}) {
        set_answer(answer);
        run(translate_.Process("cn", "en", "再见"));
        EXPECT_EQ(translate_.get_translated_result(), "Hello, world") << answer;
    }
    use_host("");  // as shipped
    // A search backwards from position 0 can match only there, so this is a prefix test.
    EXPECT_EQ(Translate::request_url("cn", "en", "好").rfind("/translate_a/single?", 0), 0u);
    run(translate_.Process("cn", "en", "再见"));
    EXPECT_EQ(translate_.get_translated_result(), "Hello, world");
    EXPECT_EQ(testkit::shipped_settings().get_string(Translate::kHostSetting, "unset"), "")
        << "shipped with no endpoint";
}

}  // namespace
