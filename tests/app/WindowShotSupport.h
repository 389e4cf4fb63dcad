#pragma once
// Screenshots of the app in its own window under an Xvfb of the test's own: a run of the program
// with a driver script (its screenshot commands write the pictures) against the tests' seeded
// makers' server, with the tests' own settings, and pixel reads of a picture in the 720 x 1280
// screen's pixels, top-left origin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/widgets/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Requirement.h"
#include "tests/support/SeededServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/XvfbServer.h"

namespace windowshot {

inline constexpr testkit::Millis kRunLimit{120000};
inline constexpr int kScreenW = 720;
inline constexpr int kScreenH = 1280;

struct Rgb {
    int r, g, b;
};

inline bool near(Rgb c, Rgb want) {
    return std::abs(c.r - want.r) < 16 && std::abs(c.g - want.g) < 16 &&
           std::abs(c.b - want.b) < 16;
}
inline bool dark(Rgb c) {
    return c.r < 110 && c.g < 110 && c.b < 110;
}
inline bool white(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

// How the program runs: which one of the build's programs, and on which clock (media that
// really plays needs the real one).
struct WindowRun {
    std::string program = "app";
    bool fast_clock = true;
};

class WindowShot : public ::testing::Test {
  protected:
    // Each test has an Xvfb of its own, with room for the whole 720 x 1280 window.
    void SetUp() override {
        VESK_TEST_NEEDS(testkit::XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
        xvfb_ = std::make_unique<testkit::XvfbServer>(800, 1400);
        ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
    }

    // Runs the app in a window with the script and the options (words separated by spaces);
    // false (with the output as a test failure) when it did not exit 0 or opened no window.
    bool run_in_window(const std::string& script_text, const std::string& options,
                       const WindowRun& run = {}) {
        const std::filesystem::path script = folder_.write("shot.txt", script_text);
        const testkit::SeededServer server;
        testkit::ProgramOptions program;
        program.merge_stderr = true;
        // The window's system libraries (D-Bus, the GL driver) keep memory to the end of the
        // process, which the leak checker would pin on this run; the app's own code is checked
        // for leaks by every headless test.
        program.environment = {
            {"DISPLAY", xvfb_->display()},
            {"ASAN_OPTIONS", "detect_leaks=0"},
            {"VESK_SETTINGS", testkit::write_settings(dir_ / "own.json", server.settings())}};
        std::vector<std::string> argv = {std::string(VESK_BIN_DIR) + "/" + run.program};
        if (run.fast_clock) argv.push_back("--fast-clock");
        std::istringstream words(options);
        for (std::string word; words >> word;)
            argv.push_back(word);
        for (const std::string& more : {std::string("--data-dir"), (dir_ / "data").string(),
                                        std::string("--script"), script.string()})
            argv.push_back(more);
        testkit::ChildProcess app = testkit::ChildProcess::start(argv, program);
        const testkit::ChildEnd end = app.wait(kRunLimit);
        const std::string output = app.output();
        EXPECT_TRUE(end.exited_with(0)) << end.describe() << "\n" << output;
        EXPECT_EQ(output.find("headless"), std::string::npos) << "no window opened:\n" << output;
        return end.exited_with(0);
    }
    // Reads the picture; keeps a copy in $VESK_KEEP_SCREENSHOTS when that names a folder.
    bool load(const std::filesystem::path& shot) {
        auto decoded = widgets::decode_image_file(shot);
        EXPECT_NE(decoded.image, nullptr) << decoded.error;
        if (decoded.image == nullptr) return false;
        picture_ = decoded.image;
        EXPECT_EQ(picture_->width, kScreenW);
        EXPECT_EQ(picture_->height, kScreenH);
        if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return true;
    }
    // Screen pixels of 720 x 1280, top-left origin, mapped onto the picture's size.
    Rgb at(int x, int y) const {
        const int px = x * picture_->width / kScreenW;
        const int py = y * picture_->height / kScreenH;
        const auto* p = &picture_->rgba[(static_cast<std::size_t>(py) * picture_->width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    template <class Test>
    int count(int left, int top, int right, int bottom, Test test) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (test(at(x, y))) ++n;
        return n;
    }

    testkit::TempFolder folder_;
    const std::filesystem::path dir_ = folder_.path();
    std::unique_ptr<testkit::XvfbServer> xvfb_;
    std::shared_ptr<const widgets::Image> picture_;
};

}  // namespace windowshot
