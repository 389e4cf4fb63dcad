#pragma once
// Tests of the clip items (loader, rows, cards, today's card, menu): an engine over private
// folders whose hosts point at a test server of their own (the kit's) that serves thumbnails,
// study files and the menu by path and counts what it is asked; JPEG pictures made for the test;
// and frames paced a millisecond apart, so the server's replies (real time) arrive while the
// loaders' waits (game time, on the virtual clock) run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clips/vesk_ListDataSet.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"
#include "platform/widgets/ImageDecoder.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/StudyFileFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace cliptest {

inline constexpr const char* kThumbFolder = "/wuxlor/vesk_chinese_test/thumbs/";
inline constexpr const char* kContentFolder = "/wuxlor/vesk_chinese_test/contents/";
inline constexpr const char* kMenuFile = "/wuxlor/vesk_chinese_eng/menu_edited.txt";

// A w x h JPEG of stripes (so it does not compress to almost nothing).
inline std::string jpeg_bytes(const std::filesystem::path& scratch, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int x = 0; x < w; x += 4) {
        SDL_Rect stripe{x, 0, 2, h};
        SDL_FillRect(surface, &stripe,
                     SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 7), 90, 160, 255));
    }
    IMG_SaveJPG(surface, scratch.c_str(), 90);
    SDL_FreeSurface(surface);
    return testkit::read_all(scratch);
}

// A w x h PNG of one colour (a few dozen bytes).
inline std::string png_bytes(const std::filesystem::path& scratch, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 90, 255));
    IMG_SavePNG(surface, scratch.c_str());
    SDL_FreeSurface(surface);
    return testkit::read_all(scratch);
}

// What the test server answers for one path: a status and a body.
struct Reply {
    int status = 200;
    std::string body;
};

class ClipServer {
  public:
    ClipServer() {
        server_.route("/", [this](const testkit::HttpTestRequest& request) {
            std::lock_guard lock(mutex_);
            ++hits_[request.path];
            const auto it = replies_.find(request.path);
            if (it == replies_.end()) return testkit::HttpTestReply::of(404, "text/plain", "");
            return testkit::HttpTestReply::of(it->second.status, "application/octet-stream",
                                              it->second.body);
        });
    }
    // The server's threads read the replies: they end before the replies go.
    ~ClipServer() { server_.stop(); }
    ClipServer(const ClipServer&) = delete;
    ClipServer& operator=(const ClipServer&) = delete;
    ::testing::AssertionResult start() { return server_.start(); }
    std::string base() const { return server_.url(); }

    void serve(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void serve_thumb(const std::string& code, std::string body, int status = 200) {
        serve(kThumbFolder + code + ".jpg", {status, std::move(body)});
    }
    void serve_study_file(const std::string& code, std::string body, int status = 200) {
        serve(kContentFolder + code + ".wuxcr", {status, std::move(body)});
    }
    int hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int thumb_hits(const std::string& code) const { return hits(kThumbFolder + code + ".jpg"); }
    int study_hits(const std::string& code) const { return hits(kContentFolder + code + ".wuxcr"); }

  private:
    testkit::HttpTestServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
};

class ClipItemTest : public ::testing::Test {
  protected:
    static constexpr int kPacedFrameLimit = 20000;

    ClipItemTest() {
        EXPECT_TRUE(server_.start());
        base::Settings settings = testkit::own_settings();
        settings.set("main_host", server_.base());
        settings.set("second_host", server_.base());
        settings_.install(settings);
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
    }
    ~ClipItemTest() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    std::string cache_folder() const { return engine_->folders().temporary_cache(); }

    // A frame, then real time until the work outside the frame is over (at most 2 s): the
    // virtual clock stands still meanwhile, so a busy machine cannot make a local reply late.
    void paced_frame() {
        engine_->tick(testkit::kFrame);
        http::Client& client = http::client(*engine_);
        const widgets::ImageDecoder& decoder = engine_->local<widgets::ImageDecoder>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while ((client.running() > 0 || decoder.working() > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            client.poll();
        }
    }
    void paced_frames(int count) {
        for (int i = 0; i < count; ++i)
            paced_frame();
    }
    ::testing::AssertionResult paced_until(const std::function<bool()>& done,
                                           int limit = kPacedFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return ::testing::AssertionSuccess();
            paced_frame();
        }
        if (done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the condition did not hold within " << limit << " frames";
    }
    // Game seconds on paced frames.
    void paced_seconds(double seconds) {
        paced_frames(static_cast<int>(seconds / testkit::kFrame) + 1);
    }

    std::string jpeg(int w, int h) { return jpeg_bytes(dir_ / "scratch.jpg", w, h); }
    std::string png(int w, int h) { return png_bytes(dir_ / "scratch.png", w, h); }
    // A study file of two sections, encrypted under the tests' clip key.
    static std::string study_file() {
        return Crypto_manager::Encrypt(
            fixture::study_file({fixture::section("0", "2.5"), fixture::section("2.5", "5")}),
            testkit::kClipKey);
    }

    static std::shared_ptr<vesk_ListDataSet> clip(const std::string& code) {
        auto r = std::make_shared<vesk_ListDataSet>();
        r->common_fileName = code;
        r->subtitle = "새로 이사 온 이웃이에요";
        r->vdo_length = " 1:12 ";
        r->subtitle_chinese_withBlank = "我是新来的__";
        r->showToday_infos = "我是新来的__/邻居/wǒ shì xīn lái de lín jū";
        r->uploadTime = vesk_ListDataSet::str_date_to_dateTime("20240105");
        r->updateTime = vesk_ListDataSet::str_date_to_dateTime("20240105");
        return r;
    }

    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    ClipServer server_;
    testkit::SettingsGuard settings_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace cliptest
