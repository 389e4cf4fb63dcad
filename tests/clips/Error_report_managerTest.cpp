// The report of a clip whose video never starts, end to end: the start watchdog of the study
// scene reports the clip once, and the report reaches the makers' server (the real one, on
// 127.0.0.1 port 0) with its "filename" and "pw"; the report's object then goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "server/MakersServer.h"
#include "server/Sites.h"
#include "tests/clips/StudySceneTestSupport.h"

namespace {

using namespace studytest;

class ErrorReport : public StudySceneTest {
  protected:
    void SetUp() override {
        {
            server::SiteSet sites(data_.path());
            sites.by_folder("main/vesk_chinese_test")
                .contents()
                ->insert({{"filename", "clip_never"}, {"level", "1"}});
        }
        server::ServerConfig config;
        config.data_root = data_.path();
        config.url_pw = testkit::kUrlPw;
        config.worker_threads = 2;
        server_ = std::make_unique<server::MakersServer>(config);
        const int port = server_->start();
        base::Settings settings = test_settings();
        settings.set("main_host", "http://127.0.0.1:" + std::to_string(port));
        base::install_settings(std::move(settings));
    }
    void TearDown() override { server_->stop(); }
    long long reports_of(const std::string& code) {
        server::SiteSet sites(data_.path());
        for (const auto& [name, count] :
             sites.by_folder("main/vesk_chinese_test").contents()->error_reports())
            if (name == code) return count;
        return 0;
    }

    testkit::TempFolder data_;
    std::unique_ptr<server::MakersServer> server_;
};

TEST_F(ErrorReport, TheWatchdogReportsAClipThatNeverStartsToTheServer) {
    auto clip_record = std::make_shared<vesk_ListDataSet>();
    clip_record->common_fileName = "clip_never";
    vesk_Statics::toStudy_listDataSet = clip_record;
    video::SimulatedSource never = clip();
    never.never_starts = true;
    open_playing(evenly(3, 1, 2, 1), never);
    run_for(9.9);
    EXPECT_EQ(count_named("error_report_obj"), 0) << "no report before ten seconds";
    // Looked at every frame: a fast reply ends the report a few frames after it began.
    ASSERT_TRUE(frames_until([&] { return count_named("error_report_obj") == 1; }, 60))
        << "the watchdog made no report";
    // The answer comes over the network: frames with a short real pause, up to 10 s.
    const bool gone = frames_until(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return count_named("error_report_obj") == 0;
        },
        5000);
    ASSERT_TRUE(gone) << "the report never ended";
    EXPECT_EQ(reports_of("clip_never"), 1);
    run_for(10.0);
    EXPECT_EQ(reports_of("clip_never"), 1) << "one report per scene load";
}

}  // namespace
