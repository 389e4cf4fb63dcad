// The makers' diagnostics: the stopwatch line, the public-address check (no address, a reply, a
// failure), the developer test components (cipher, download progress, world position, JSON).
#include <gtest/gtest.h>

#include <regex>

#include "core/Check_test_manager.h"
#include "core/DataProcess_manager.h"
#include "core/IP_Warning_manager.h"
#include "core/JSon_testtest.h"
#include "core/JoinManager.h"
#include "core/Tap_arranger.h"
#include "core/TimeChecker.h"
#include "core/crypto_test_manager.h"
#include "core/download_testManager.h"
#include "core/get_absolute_pos.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/Log.h"
#include "platform/widgets/Label.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TestSettings.h"

namespace {

constexpr std::chrono::seconds kRequestDeadline{20};  // for a loopback request

// Components do their work while frames run. Apart from the stopwatch and the direct static calls,
// a test therefore creates its object, runs frames and then reads the captured log or the
// component's own fields.
class Diagnostics : public enginetest::EngineTest {
  protected:
    // The tests' settings with the hosts (and the public-address service) at `base`.
    void use_server(const std::string& base, const std::string& ip_service = "") {
        // Each call starts again from own_settings, so a service address given in an earlier call
        // does not carry over into the next one.
        base::Settings settings = testkit::own_settings();
        settings.set("main_host", base);
        settings.set("url_get_ip", ip_service);
        settings_.install(settings);
    }
    ::testing::AssertionResult until_logged(const std::string& fragment) {
        // The replies arrive over several frames, so this keeps the engine running until the
        // fragment is in the log or the deadline has passed. A fragment logged earlier also
        // counts, which is why a repeated wait needs a cleared log first.
        return testkit::frames_within(
            engine_, [&] { return log_.contains(fragment); }, kRequestDeadline);
    }

    testkit::SettingsGuard settings_;
    base::LogCapture log_;
};

TEST_F(Diagnostics, TheStopwatchLogsTheMillisecondsSinceItsStart) {
    TimeChecker checker;
    checker.start_check();
    // regex_match has to match the whole line, so the time must be plain digits, with no fraction
    // and nothing after "ms".
    EXPECT_TRUE(
        std::regex_match(checker.gap_line("load"), std::regex(R"(load\)   time gap: \d+ms)")))
        << checker.gap_line("load");
    // Moving the start back stands in for a real wait. The gap is then 1500 ms plus the few the
    // test itself took, so the line begins with 15 as long as that extra stays below 100 ms.
    checker.startTime -= std::chrono::milliseconds(1500);
    checker.end_check("parse");
    ASSERT_FALSE(log_.lines().empty());
    const std::string& line = log_.lines().back().text;
    EXPECT_TRUE(line.starts_with("parse)   time gap: 15")) << line;
}

TEST_F(Diagnostics, WithoutAnAddressThePublicAddressCheckAsksNothing) {
    use_server(testkit::kNoServer);
    auto& check = engine_.create_object("ip").add<IP_Warning_manager>();
    frames(3);
    // Having no address is a case of its own: it gets its own message and must not be reported as
    // a failed request.
    EXPECT_TRUE(log_.contains("no address to ask"));
    EXPECT_FALSE(log_.contains("network error"));
    EXPECT_EQ(check.my_ip, "none");
}

TEST_F(Diagnostics, ThePublicAddressGoesToTheLogAndAFailureSaysSo) {
    testkit::HttpTestServer server;
    server.route("/ip", [](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(200, "text/plain", "203.0.113.7");
    });
    server.route("/down", [](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(503, "text/plain", "busy");
    });
    ASSERT_TRUE(server.start());
    use_server(testkit::kNoServer, server.url("/ip"));
    auto& check = engine_.create_object("ip").add<IP_Warning_manager>();
    ASSERT_TRUE(until_logged("203.0.113.7"));
    EXPECT_TRUE(log_.contains(base::LogLevel::debug, "203.0.113.7")) << "a debug line only";
    EXPECT_EQ(check.my_ip, "none") << "nothing is kept";

    // An error status from a live server and an address without a server must end alike. For the
    // 503, this means that the body "busy" is not taken for an address.
    for (const std::string& url : {server.url("/down"), std::string(testkit::kNoServer) + "/ip"}) {
        SCOPED_TRACE(url);
        // Without this, the "network error" of the first round would satisfy the wait of the
        // second at once.
        log_.clear();
        use_server(testkit::kNoServer, url);
        engine_.create_object("ip").add<IP_Warning_manager>();
        EXPECT_TRUE(until_logged("network error"));
    }
}

TEST_F(Diagnostics, TheCipherTestLogsTheEncryptionAndTheServersAnswer) {
    testkit::HttpTestServer server;
    std::string asked;
    server.route("/test/cryptotest.php", [&](const testkit::HttpTestRequest& request) {
        // The handler stores the target before it replies, so once the reply has been logged the
        // test can read the string.
        asked = request.target;
        return testkit::HttpTestReply::of(200, "text/plain", "cipher ok");
    });
    ASSERT_TRUE(server.start());
    use_server(server.url());
    engine_.create_object("crypto").add<crypto_test_manager>();
    ASSERT_TRUE(until_logged("cipher test reply: cipher ok"));
    // The test encrypts the same text again and looks for the result in the log, which works
    // because equal text and key give equal output.
    EXPECT_TRUE(log_.contains(Crypto_manager::Encrypt("사랑해", testkit::kAdvertKey)));
    EXPECT_TRUE(asked.starts_with("/test/cryptotest.php?p=")) << "made unique: " << asked;
    EXPECT_FALSE(log_.contains(testkit::kAdvertKey)) << "the key itself is never logged";
}

TEST_F(Diagnostics, TheDownloadTestShowsItsProgress) {
    testkit::HttpTestServer server;
    server.route(
        "/wuxlor/peltamor_vidad/contents/newpolo.zip", [](const testkit::HttpTestRequest&) {
            return testkit::HttpTestReply::of(200, "application/zip", std::string(64 * 1024, 'z'));
        });
    ASSERT_TRUE(server.start());
    use_server(server.url());
    engine::GameObject& object = engine_.create_object("download");
    auto& label = engine_.create_object("progress", &object).add<widgets::Label>();
    auto& test = object.add<download_testManager>();
    // The label is handed over before the first frame, so the component has it by the time it
    // reports progress.
    test.label_progress = label;
    frames(2);
    EXPECT_EQ(label.text(), "") << "nothing asked yet";
    object.send_message("onClick_download");
    ASSERT_TRUE(testkit::frames_within(
        engine_, [&] { return test.www.is_done(); }, kRequestDeadline));
    // The request can be done before the component has shown it; these frames let it write the
    // final progress, a full 1 printed without decimals.
    frames(2);
    EXPECT_FALSE(test.www.is_error());
    EXPECT_EQ(label.text(), "1");
}

TEST_F(Diagnostics, ThePositionTestLogsItsWorldHeightEveryTenthOfASecond) {
    engine::GameObject& parent = engine_.create_object("parent");
    parent.set_local_position({0, 2, 0});
    engine::GameObject& child = engine_.create_object("child", &parent);
    child.set_local_position({0, 0.5f, 0});
    // The component sits on the child, whose own height is 0.5. Only with the parent's 2 added
    // does the logged height become 2.5, so a local height would not match.
    child.add<get_absolute_pos>();
    frames(1);
    EXPECT_TRUE(log_.contains("hey"));
    frames(30);  // half a second
    int heights = 0;
    for (const base::LogLine& line : log_.lines())
        heights += line.text == "2.5" ? 1 : 0;
    // Thirty frames are half a second, so one frame is a sixtieth and about five lines are due.
    // The upper bound leaves room for a line at the start and for rounding at the end.
    EXPECT_GE(heights, 5);
    EXPECT_LE(heights, 7);
}

TEST_F(Diagnostics, TheJsonTestReadsChineseThatTheParserDecodes) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"({"chinese": "\u4f60\u597d"})", "你好"},
        {R"({"chinese": "say \u0022\u4f60\u0022"})", "say \"你\""},  // an escaped quote stays text
        {R"({"chinese": "\ud83d\ude00"})", "😀"},                     // a surrogate pair
        {R"({"other": "x"})", std::nullopt},
        {R"({"chinese": 5})", std::nullopt},
        {"[1]", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& [text, chinese] : cases)
        EXPECT_EQ(JSon_testtest::read_chinese(text), chinese) << text;

    auto& test = engine_.create_object("json").add<JSon_testtest>();
    test.str = "  {\"chinese\": \"\\u4e2d\\u6587\"}\n";
    frames(3);
    EXPECT_EQ(test.str, "{\"chinese\": \"\\u4e2d\\u6587\"}") << "kept trimmed";
    EXPECT_TRUE(log_.contains("中文"));
}

TEST_F(Diagnostics, ThePlaceholdersActOnNothing) {
    auto& object = engine_.create_object("placeholders");
    auto& taps = object.add<Tap_arranger>();
    object.add<JoinManager>();
    auto& label = engine_.create_object("label_result").add<widgets::Label>();
    label.set_text("as the scene left it");
    auto& check = object.add<Check_test_manager>();
    check.label_result = label;
    frames(3);
    EXPECT_EQ(taps.current_section, 0);
    EXPECT_EQ(taps.lasst_section, 0);
    // The true result shows that the message found a receiver, so the unchanged label below means
    // that the handler ran without touching it.
    EXPECT_TRUE(object.send_message("onClick_check"));
    EXPECT_EQ(label.text(), "as the scene left it");

    // A shallow copy: the same items in the same order, shared ones still shared.
    const auto shared = std::make_shared<int>(7);
    const std::vector<std::shared_ptr<int>> list{shared, std::make_shared<int>(8)};
    const auto copy = DataProcess_manager::copy_arralist(list);
    ASSERT_EQ(copy.size(), 2u);
    // This compares the pointers, so a copy that cloned the integers would fail here although the
    // values matched.
    EXPECT_EQ(copy[0], shared);
    EXPECT_EQ(*copy[1], 8);
}

}  // namespace
