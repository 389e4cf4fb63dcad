#pragma once
// Screenshots of the app in its own window under an Xvfb of the test's own: a run of the program
// with a driver script (its screenshot commands write the pictures), and pixel reads of a picture
// in the 720 x 1280 screen's pixels, top-left origin.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/widgets/Image.h"
#include "tests/platform/render/XvfbServer.h"

namespace windowshot {

inline constexpr int kRunSeconds = 120;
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

class WindowShot : public ::testing::Test {
  protected:
    explicit WindowShot(const char* name) {
        dir_ = std::filesystem::temp_directory_path() / fmt::format("vesk-{}-{}", name, ::getpid());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~WindowShot() override { std::filesystem::remove_all(dir_); }

    // Each test has an Xvfb of its own, with room for the whole 720 x 1280 window.
    void SetUp() override {
        if (!rendertest::XvfbServer::installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        xvfb_ = std::make_unique<rendertest::XvfbServer>(800, 1400);
        ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
    }

    // Runs the app in a window with the script and the options; false (with the output as a
    // test failure) when it did not exit 0 or opened no window.
    bool run_in_window(const std::string& script_text, const std::string& options) {
        const std::filesystem::path script = dir_ / "shot.txt";
        std::ofstream(script) << script_text;
        const std::filesystem::path log = dir_ / "log.txt";
        // The window's system libraries (D-Bus, the GL driver) keep memory to the end of the
        // process, which the leak checker would pin on this run; the app's own code is checked
        // for leaks by every headless test.
        const std::string command = fmt::format(
            "DISPLAY='{}' ASAN_OPTIONS=detect_leaks=0 timeout {} '{}/app' --fast-clock {} "
            "--data-dir '{}' --script '{}' >'{}' 2>&1",
            xvfb_->display(), kRunSeconds, VESK_BIN_DIR, options, (dir_ / "data").string(),
            script.string(), log.string());
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        const std::string output((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_EQ(output.find("headless"), std::string::npos) << "no window opened:\n" << output;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

    std::filesystem::path dir_;
    std::unique_ptr<rendertest::XvfbServer> xvfb_;
    std::shared_ptr<const widgets::Image> picture_;
};

}  // namespace windowshot
