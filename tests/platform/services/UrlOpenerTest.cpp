/*
 * Runs UrlOpener against a shell script that takes the place of the desktop's opener and records
 * what it was given, so no browser or mail program starts. A test builds an engine whose settings
 * name the opener program, switches desktop use on or leaves it off, then checks the returned
 * outcome, the log and the recorded arguments. The script runs as a process of its own, so its
 * record is waited for up to a deadline. Without use_desktop(true) the address goes to the log
 * instead.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Outcome = services::UrlOpener::Outcome;

constexpr auto kOpenerDeadline = std::chrono::seconds(10);

class UrlOpenerTest : public ::testing::Test {
  protected:
    // An engine whose configuration names the opener program.
    services::UrlOpener& make(const std::string& program) {
        engine::EngineConfig config = enginetest::config_in(dir_.path());
        config.settings.set("url_opener", program);
        // A second call in the same test would destroy the engine that the first call's reference
        // came from.
        engine_ = std::make_unique<engine::Engine>(config);
        return engine_->local<services::UrlOpener>();
    }
    // A stand-in for xdg-open that writes its arguments to a file.
    fs::path fake_opener() {
        // printf puts a bar after every argument, so one argument "a b" records "a b|" while a
        // split one would record "a|b|". The script writes to args.tmp and renames it, so a reader
        // that sees args sees it complete.
        const fs::path script = dir_.path() / "fake-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > '"
                              << (dir_.path() / "args").string() << ".tmp' && mv '"
                              << (dir_.path() / "args").string() << ".tmp' '"
                              << (dir_.path() / "args").string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    // On a timeout it returns a text rather than failing, so the caller's comparison fails and
    // prints the reason.
    std::string wait_for_args() {
        const auto until = std::chrono::steady_clock::now() + kOpenerDeadline;
        const fs::path file = dir_.path() / "args";
        while (!fs::exists(file)) {
            if (std::chrono::steady_clock::now() > until) return "(the opener never ran)";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    testkit::TempFolder dir_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(UrlOpenerTest, HeadlessItLogsTheAddressAndAnEmptyOneOpensNothing) {
    services::UrlOpener& opener = make(fake_opener().string());
    base::LogCapture log;
    EXPECT_EQ(opener.open("https://pages.test/faq", "the FAQ page"), Outcome::logged);
    EXPECT_TRUE(log.contains(base::LogLevel::info, "open the FAQ page: https://pages.test/faq"));
    EXPECT_EQ(opener.open("", "the how-to page"), Outcome::empty_address);
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "the how-to page has no address"));
    opener.use_desktop(true);
    EXPECT_EQ(opener.open("", "the how-to page"), Outcome::empty_address);
    // The count is checked along with the file, since an opener just started might not have
    // written its arguments yet.
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_FALSE(fs::exists(dir_.path() / "args"));
}

TEST_F(UrlOpenerTest, InAWindowTheAddressIsTheOpenersOneArgument) {
    services::UrlOpener& opener = make(fake_opener().string());
    opener.use_desktop(true);
    // The subject holds characters a shell or a URL would act on, and Korean text. Each such byte
    // of its UTF-8 form becomes a percent code: "[" gives %5B, a space %20.
    const std::string address =
        services::mailto_link("makers@mail.test", "[모라닌] 건의/문의; $(rm -rf x)");
    EXPECT_EQ(opener.open(address, "the mail"), Outcome::handed_to_desktop);
    EXPECT_EQ(wait_for_args(), address + "|");
    EXPECT_EQ(address,
              "mailto:makers@mail.test?subject=%5B%EB%AA%A8%EB%9D%BC%EB%8B%8C%5D%20%EA%B1%B4%EC%9D%"
              "98%2F%EB%AC%B8%EC%9D%98%3B%20%24%28rm%20-rf%20x%29");
}

TEST_F(UrlOpenerTest, WithoutTheOpenerProgramTheAddressIsLogged) {
    services::UrlOpener& opener = make("vesk-no-such-opener");
    opener.use_desktop(true);
    base::LogCapture log;
    EXPECT_EQ(opener.open("https://pages.test/", "the page"), Outcome::no_opener);
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "no \"vesk-no-such-opener\" program"));
    EXPECT_EQ(opener.running(), 0u);
}

}  // namespace
