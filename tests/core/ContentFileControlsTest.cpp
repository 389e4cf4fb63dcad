/*
 * Tests finding a downloaded package, a folder per content key below
 * Pelto_Statics::local_contents_path, and encrypting its study file on first use. Asking for the
 * study file's path does the work: a plain .wux is replaced by a .wux_@e@n@c file, whose path is
 * returned, and later calls return that file unchanged. The fixture sets the key and the contents
 * folder before each test, and put() builds packages there. The central rule is that a readable
 * copy exists at every moment, which the tests probe with an unusable key and with processes
 * killed part way.
 */
#include "core/ContentFileControls.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>
#include <vector>

#include "core/Pelto_Statics.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTestAdvertKey = "test-advert-key1";
// Bounds the wait for a child process, so a child that hangs fails the test instead of blocking
// the run.
constexpr testkit::Millis kChildLimit{30000};
// The mix of Hangul and Han characters gives the encryption round trip multi-byte text to
// preserve.
const std::string kPlain = R"({"title":"광고 / 广告","subtitle":"s","section_1":"{}"})";

class ContentFileControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::Settings s;
        s.set("pelto_crypto_pw", kTestAdvertKey);
        settings_.install(s);
        Pelto_Statics::local_contents_path = dir_.str() + "/download/contents";
    }
    // This path must match the contents folder assigned in SetUp, or put() and the lookups would
    // use different places.
    fs::path package(const std::string& key) const {
        return dir_.path() / "download/contents" / key;
    }
    void put(const std::string& key, const std::string& name, const std::string& bytes = "x") {
        dir_.write("download/contents/" + key + "/" + name, bytes);
    }
    // Comparing the complete set of names also catches leftovers, and a set makes the order of the
    // directory listing irrelevant.
    std::set<std::string> files_of(const std::string& key) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(package(key)))
            names.insert(e.path().filename().string());
        return names;
    }

    testkit::TempFolder dir_;
    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
};

TEST_F(ContentFileControlsTest, PresenceNeedsTheVideoAndAStudyFileWithExactExtensions) {
    // A package needs v.mp4 plus one of the two study file forms. The extension is compared whole
    // and with its case: v.wux.bak ends in .bak and does not count, nor does v.MP4.
    const struct {
        const char* key;
        std::vector<std::string> files;
        bool present;
    } cases[] = {
        {"video_only", {"v.mp4"}, false},
        {"video_and_plain", {"v.mp4", "v.wux"}, true},
        {"video_and_encrypted", {"v.mp4", "v.wux_@e@n@c"}, true},
        {"video_and_others", {"v.mp4", "v.txt", "v.jpg", "v.wux.bak"}, false},
        {"upper_case", {"v.MP4", "v.WUX"}, false},
        {"empty", {}, false},
    };
    ContentFileControls controls;
    for (const auto& c : cases) {
        // Created explicitly because the row without files never calls put(), and an empty folder
        // is a different case from the missing one checked after the loop.
        fs::create_directories(package(c.key));
        for (const auto& f : c.files)
            put(c.key, f);
        EXPECT_EQ(controls.do_we_have_contentFile(std::string(c.key)), c.present) << c.key;
    }
    EXPECT_FALSE(controls.do_we_have_contentFile(std::string("never_downloaded")));

    // A type local to this test is accepted, so the lookup depends on the member common_fileName
    // and not on a particular record class.
    struct Record {
        std::string common_fileName;
    };
    EXPECT_TRUE(controls.do_we_have_contentFile(Record{"video_and_plain"}));
}

TEST_F(ContentFileControlsTest, UnsafeContentKeysNeverReachTheFileSystem) {
    // A package outside the contents folder that a crafted key would otherwise reach.
    dir_.write("download/escape/v.mp4", "x");
    dir_.write("download/escape/v.wux", kPlain);
    ContentFileControls controls;
    // Refusal is a plain result, false or an empty path, never an exception. An empty key or a
    // single dot would mean the contents folder itself, so they are refused like the keys with
    // separators.
    for (const std::string key : {"../escape", "..", ".", "", "a/b", "a\\b"}) {
        EXPECT_FALSE(controls.do_we_have_contentFile(key)) << key;
        EXPECT_EQ(controls.get_contentFile_path_via_downloadedFolder(key), "") << key;
        EXPECT_EQ(controls.get_movieFile_path_via_downloadedFolder(key), "") << key;
    }
    // The path call deletes a plain file after encrypting it, so its survival shows that no
    // encryption ran here.
    EXPECT_TRUE(fs::exists(dir_.path() / "download/escape/v.wux"));
}

TEST_F(ContentFileControlsTest, FirstUseEncryptsOnceAndRemovesThePlainFile) {
    put("ad", "ad.mp4");
    put("ad", "ad.wux", "\xEF\xBB\xBF" + kPlain);
    ContentFileControls controls;
    const std::string expected = package("ad").string() + "/ad.wux_@e@n@c";

    const std::string first = controls.get_contentFile_path_via_downloadedFolder("ad");
    EXPECT_EQ(first, expected);
    EXPECT_EQ(files_of("ad"), (std::set<std::string>{"ad.mp4", "ad.wux_@e@n@c"}));
    const std::string cipher = testkit::read_all(first);
    // The plain file began with a byte order mark, yet the decrypted text equals kPlain without
    // it, so the mark is dropped before encrypting.
    EXPECT_EQ(Crypto_manager::Decrypt(cipher, kTestAdvertKey), kPlain);

    // Equal bytes and an equal write time together show that the second call reused the file;
    // encrypting again would at least touch the time.
    const auto written = fs::last_write_time(first);
    EXPECT_EQ(controls.get_contentFile_path_via_downloadedFolder("ad"), expected);
    EXPECT_EQ(testkit::read_all(first), cipher);
    EXPECT_EQ(fs::last_write_time(first), written);
    EXPECT_TRUE(controls.do_we_have_contentFile(std::string("ad")));
    EXPECT_EQ(controls.get_movieFile_path_via_downloadedFolder("ad"),
              package("ad").string() + "/ad.mp4");
}

TEST_F(ContentFileControlsTest, FolderWithoutStudyFileOrVideoGivesEmptyPaths) {
    put("bare", "notes.txt");
    ContentFileControls controls;
    EXPECT_EQ(controls.get_contentFile_path_via_downloadedFolder("bare"), "");
    EXPECT_EQ(controls.get_movieFile_path_via_downloadedFolder("bare"), "");
}

TEST_F(ContentFileControlsTest, AFailedEncryptionKeepsThePlainFile) {
    put("ad", "ad.mp4");
    put("ad", "ad.wux", kPlain);
    base::Settings s;
    s.set("pelto_crypto_pw", "short");  // not a usable key
    settings_.install(s);
    // The controls are created after the bad key is installed. The plain file is the only copy at
    // this point, so it may be deleted only once encryption has succeeded.
    EXPECT_THROW(ContentFileControls().get_contentFile_path_via_downloadedFolder("ad"),
                 CryptoError);
    EXPECT_EQ(files_of("ad"), (std::set<std::string>{"ad.mp4", "ad.wux"}));
}

// The hook is an ordinary function without captured state, so the chosen step travels through this
// global, which a forked child inherits as a copy.
std::string g_kill_at;
void kill_at_step(std::string_view step) {
    // SIGKILL cannot be caught, so no destructor or cleanup code runs and the folder stays exactly
    // as the step left it.
    if (step == g_kill_at) ::raise(SIGKILL);
}

TEST_F(ContentFileControlsTest, AProcessKilledInTheMiddleLeavesAPackageThatStillOpens) {
    // What a kill while the encrypted file was being written leaves behind.
    const auto write_partial = [&] {
        const auto partial = base::temporary_name_for(package("ad") / "ad.wux_@e@n@c");
        dir_.write(fs::relative(partial, dir_.path()).string(), "L/vv/YS");
    };
    // The empty step and "beside whole" lay out their files by hand; the other two names are steps
    // reported by the code under test, at which a real child is killed.
    for (const std::string step : {"", "encrypted in place", "plain deleted", "beside whole"}) {
        SCOPED_TRACE("killed after: " + (step.empty() ? std::string("partial write") : step));
        fs::remove_all(package("ad"));
        put("ad", "ad.mp4");
        put("ad", "ad.wux", kPlain);
        if (step.empty()) {
            write_partial();
        } else if (step == "beside whole") {
            // A partial write of another run beside a whole encrypted file and its plain twin.
            put("ad", "ad.wux_@e@n@c", Crypto_manager::Encrypt(kPlain, kTestAdvertKey));
            write_partial();
        } else {
            // Must be set before the fork, because a later change in the parent would not reach
            // the child.
            g_kill_at = step;
            testkit::ChildProcess child = testkit::ChildProcess::fork([] {
                ContentFileControls(kill_at_step).get_contentFile_path_via_downloadedFolder("ad");
                return 0;  // not reached: the step kills the child
            });
            const testkit::ChildEnd end = child.wait(kChildLimit);
            // Also guards the step names: if a name no longer matched, the child would return 0
            // and this would fail instead of testing nothing.
            ASSERT_TRUE(end.signalled_by(SIGKILL)) << end.describe();
        }
        // Built without the hook, so this process is not killed when the same steps run here.
        ContentFileControls controls;
        EXPECT_TRUE(controls.do_we_have_contentFile(std::string("ad")));
        // This call has to finish the interrupted work, whether it finds the plain file, the
        // encrypted one or both.
        const std::string path = controls.get_contentFile_path_via_downloadedFolder("ad");
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(Crypto_manager::Decrypt(base::read_text_file(path), kTestAdvertKey), kPlain);
        // Finished: nothing of the interrupted encryption is left, no temporary file either.
        EXPECT_EQ(files_of("ad"), (std::set<std::string>{"ad.mp4", "ad.wux_@e@n@c"}));
        EXPECT_EQ(controls.get_contentFile_path_via_downloadedFolder("ad"), path);
    }
}

// Until the contents folder is set, a content key would name a folder at the file system's root
// ("/tmp" for the key "tmp"); nothing there is looked up, encrypted or deleted.
TEST_F(ContentFileControlsTest, NothingIsTouchedWhileTheContentsFolderIsNotSet) {
    const fs::path root_folder = "/tmp";
    // The process id keeps simultaneous test runs from sharing files in the common folder.
    const std::string stem = "vesk_contents_unset_" + std::to_string(::getpid());
    const fs::path video = root_folder / (stem + ".mp4");
    const fs::path plain = root_folder / (stem + ".wux");
    // Declared before the files are written, so they are removed however the test ends. The
    // error_code form keeps the destructor from throwing when a file, such as the encrypted one,
    // does not exist.
    struct Removed {
        std::vector<fs::path> files;
        ~Removed() {
            for (const auto& f : files) {
                std::error_code ec;
                fs::remove(f, ec);
            }
        }
    } removed{{video, plain, fs::path(plain.string() + "_@e@n@c")}};
    // Each temporary stream closes at the end of its statement, so the bytes are in the file
    // before any lookup.
    std::ofstream(video) << "x";
    std::ofstream(plain) << kPlain;

    Pelto_Statics::local_contents_path = "";
    base::LogCapture log;
    ContentFileControls controls;
    EXPECT_FALSE(controls.do_we_have_contentFile(std::string("tmp")));
    EXPECT_EQ(controls.get_contentFile_path_via_downloadedFolder("tmp"), "");
    EXPECT_EQ(controls.get_movieFile_path_via_downloadedFolder("tmp"), "");
    EXPECT_TRUE(log.contains("contents folder is not set"));
    // Unchanged text and no encrypted twin show that the path call stopped before its encryption
    // step.
    EXPECT_EQ(testkit::read_all(plain), kPlain);
    EXPECT_FALSE(fs::exists(plain.string() + "_@e@n@c"));
}

}  // namespace
