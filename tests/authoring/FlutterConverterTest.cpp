// The companion converter against the real makers' server: the walk from the last clip to the
// first, clips whose scrambled file is present left alone, a study file that does not decrypt
// skipped without an upload, each upload stored under the clip's code as the companion's file
// and restoring to the clip's study file, and a list that does not come as a JSON array.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/SceneManager_upload_flutter.h"
#include "core/JCrypto.h"
#include "core/studyfile/Crypto_manager.h"
#include "tests/authoring/ToolTestSupport.h"
#include "tests/support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;

// The path helpers point into the seed folder that the server works on, so the tests can see and
// change its files directly instead of going through requests.
class FlutterConverter : public tooltest::ToolTest {
  protected:
    fs::path site() const { return seed_.root / "main" / "vesk_chinese_test" / "public"; }
    fs::path study_file(const std::string& code) const {
        return site() / "contents" / (code + ".wuxcr");
    }
    fs::path flutter_file(const std::string& code) const {
        return site() / "contents" / "for_flutter" / (code + ".wuxcrf");
    }
    // Keeps the order of the server's rows. The tests take positions from it, such as all[0] for
    // the clip converted last.
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const auto& row : server_rows(tooltest::kKoreanTestSite))
            out.push_back(row->common_fileName);
        return out;
    }
    // Looks the component up at each call, so the converter scene has to be open before this is
    // used.
    SceneManager_upload_flutter& converter() {
        return component<SceneManager_upload_flutter>("0_SceneManager");
    }
    // Taps the button and runs the batch to its end; every status line it showed, in order.
    std::vector<std::string> run_batch() {
        std::vector<std::string> statuses;
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(drive("tap onClick_fast_korean\n"));
        // The condition also does the recording. It notes the status before it asks whether the
        // batch still runs, so the line shown at the end is kept too. A status that stays for
        // several looks is noted once: A, A, B gives A, B.
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] {
            const std::string now = text("label_status");
            if (statuses.empty() || statuses.back() != now) statuses.push_back(now);
            return !converter().running();
        }));
        return statuses;
    }
};

TEST_F(FlutterConverter, ConvertsEveryClipFromTheLastToTheFirstAndThenLeavesThemAlone) {
    const std::vector<std::string> all = codes();
    ASSERT_GE(all.size(), 2u);
    open("upload_flutter");
    const std::vector<std::string> statuses = run_batch();

    const std::size_t n = all.size();
    std::vector<std::string> checks;
    // Picks out the checking lines by their start, since the uploading lines stand between them in
    // the same record.
    for (const std::string& s : statuses)
        if (s.rfind(std::string(SceneManager_upload_flutter::kChecking) + "   ", 0) == 0)
            checks.push_back(s);
    ASSERT_EQ(checks.size(), n);
    // With five clips, k = 0 expects all[4] at 5/5 and k = 4 expects all[0] at 1/5.
    for (std::size_t k = 0; k < n; ++k)
        EXPECT_EQ(checks[k], fmt::format("{}   {}  {}/{}", SceneManager_upload_flutter::kChecking,
                                         all[n - 1 - k], n - k, n))
            << "positions count down from N to 1";
    EXPECT_EQ(statuses.back(),
              fmt::format("{}   {}  1/{}", SceneManager_upload_flutter::kUploading, all[0], n));

    for (const std::string& code : all) {
        ASSERT_TRUE(fs::exists(flutter_file(code))) << code << " stored as the companion's file";
        // The two files are encrypted in different ways, so each is turned back by its own routine
        // and the plain texts are compared.
        const std::string plain =
            Crypto_manager::Decrypt(testkit::read_all(study_file(code)), testkit::kClipKey);
        EXPECT_EQ(JCrypto::restore_from_crypto(testkit::read_all(flutter_file(code))), plain)
            << code << ": the scrambled file restores to the clip's study file";
    }
    EXPECT_EQ(converter().counts().uploaded, static_cast<int>(n));

    // Taken before the second run, because writing the file again would change its time even with
    // the same content.
    const auto stamp = fs::last_write_time(flutter_file(all[0]));
    run_batch();
    EXPECT_EQ(converter().counts().present, static_cast<int>(n)) << "only presence checks";
    // The counts belong to one run: the first ended with every clip uploaded, and this one starts
    // again from zero.
    EXPECT_EQ(converter().counts().uploaded, 0);
    EXPECT_EQ(fs::last_write_time(flutter_file(all[0])), stamp);
    EXPECT_NE(text("label_summary").find("올림 0"), std::string::npos) << text("label_summary");
}

TEST_F(FlutterConverter, AStudyFileThatDoesNotDecryptIsSkippedWithoutAnUpload) {
    const std::vector<std::string> all = codes();
    ASSERT_GE(all.size(), 3u);
    // Two ways to fail: all[1] has content that does not decrypt, and all[2] has no study file.
    // Both count as skipped. The batch goes backwards, so the upload of all[0] shows that it went
    // on after them.
    testkit::write_all(study_file(all[1]), "bm90IGEgY2lwaGVyIHRleHQ=");
    fs::remove(study_file(all[2]));
    open("upload_flutter");
    run_batch();
    EXPECT_FALSE(fs::exists(flutter_file(all[1]))) << "nothing stale under its name";
    EXPECT_FALSE(fs::exists(flutter_file(all[2])));
    EXPECT_TRUE(fs::exists(flutter_file(all[0])));
    // With exactly three clips 3 % 3 is 0 and this checks all[0] again; with more it checks
    // all[3].
    EXPECT_TRUE(fs::exists(flutter_file(all[3 % all.size()])));
    EXPECT_EQ(converter().counts().skipped, 2);
    EXPECT_EQ(converter().counts().uploaded, static_cast<int>(all.size()) - 2);
}

TEST_F(FlutterConverter, ATapWhileTheBatchRunsStartsNoSecondOneAndBackLeavesForTheHub) {
    const std::size_t n = codes().size();
    open("upload_flutter");
    ASSERT_TRUE(drive("tap onClick_fast_korean\nframes 2\ntap onClick_fast_korean\n"));
    // The batch must still be running here, otherwise the second tap would not have fallen within
    // it.
    ASSERT_TRUE(converter().running());
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return !converter().running(); }));
    EXPECT_EQ(converter().counts().uploaded, static_cast<int>(n))
        << "the batch ran once to its end";
    EXPECT_TRUE(drive("key Escape\nframes 2\nexpect scene main_support\n"));
}

TEST_F(FlutterConverter, AListThatDoesNotComeAsAJsonArrayEndsTheBatch) {
    struct Case {
        const char* what;
        int status;
        const char* body;
    };
    // The last case carries a body that would pass as an empty list, so only the status can end
    // that batch.
    for (const Case& c :
         {Case{"an object", 200, "{\"filename\": \"hls01\"}"},
          Case{"not JSON", 200, "Fatal error on line 3"}, Case{"a server error", 500, "[]"}}) {
        testkit::HttpTestServer fake;
        fake.route("/", [&](const testkit::HttpTestRequest&) {
            return testkit::HttpTestReply::of(c.status, "text/plain", c.body);
        });
        // The port is read after the start and goes into the host setting before the scene opens,
        // so the batch asks this server.
        fake.start();
        settings_.current().set("main_host", "http://127.0.0.1:" + std::to_string(fake.port()));
        open("upload_flutter");
        const std::vector<std::string> statuses = run_batch();
        EXPECT_EQ(statuses.back(), SceneManager_upload_flutter::kDownloadError) << c.what;
        // One request means that the list was asked for once and no presence check or upload
        // followed.
        EXPECT_EQ(fake.asked().size(), 1u) << c.what << ": nothing after the list";
    }
}

}  // namespace
