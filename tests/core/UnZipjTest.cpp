// The two unzip forms and the folder zip of the makers' upload.
#include "core/UnZipj.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "core/Zipj.h"
#include "platform/base/Log.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {

// The password given to nearly all unzip calls here. A case for a wrong password changes the one
// the zip is written with instead.
constexpr const char* kPw = testkit::kZipPw;

// Lists a folder as relative names with forward slashes, folders marked by a closing slash so that
// empty ones show too. A set is used because the order of directory iteration is not fixed.
std::set<std::string> tree_of(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).generic_string() +
                     (entry.is_directory() ? "/" : ""));
    return names;
}

class UnZipjTest : public ::testing::Test {
  protected:
    testkit::TempFolder dir_;
};

TEST_F(UnZipjTest, BothFormsUnpackIntoTheFolderAndDeleteTheZipWhenAsked) {
    // Both forms have to meet the same expectations, so one body runs for each.
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream form" : "package form");
        const fs::path zip = dir_.path() / "p.zip";
        testkit::write_zip(zip, {{"a.mp4", "video"}, {"sub/b.wux", "study"}}, kPw);
        const std::string target = dir_.str() + "/out/";
        // A file of the same name is already there and must be overwritten. The folder "sub" is
        // not, so unpacking has to create it.
        dir_.write("out/a.mp4", "an older file of that name");
        const bool ok =
            stream ? UnZipj::UnZipFiles(UnZipj::kStreamForm, zip.string(), target, kPw, false)
                   : UnZipj::UnZipFiles(zip.string(), target, kPw, false);
        EXPECT_TRUE(ok);
        EXPECT_EQ(testkit::read_all(dir_.path() / "out/a.mp4"), "video");
        EXPECT_EQ(testkit::read_all(dir_.path() / "out/sub/b.wux"), "study");
        EXPECT_TRUE(fs::exists(zip));
        // Unpacks a second time over the files just written, now with the delete flag set; the
        // first call had it off and left the zip in place.
        EXPECT_TRUE(stream
                        ? UnZipj::UnZipFiles(UnZipj::kStreamForm, zip.string(), target, kPw, true)
                        : UnZipj::UnZipFiles(zip.string(), target, kPw, true));
        EXPECT_FALSE(fs::exists(zip));
        // Clears the target so that the second form cannot pass on files left by the first.
        fs::remove_all(target);
    }
}

TEST_F(UnZipjTest, RefusedZipsGiveFalseAndLeaveNothingOutsideTheTarget) {
    // The password column is what the zip is written with; the unzip call always uses kPw. Only
    // the first row therefore fails on the password, and the others fail on an entry name or a
    // link.
    const struct {
        const char* why;
        std::vector<testkit::ZipItem> items;
        std::string password;
    } cases[] = {
        {"wrong password", {{"a.mp4", "v"}}, "not-the-pw"},
        {"climbing", {{"ok.mp4", "v"}, {"../up.wux", "x"}}, kPw},
        {"climbing deeper", {{"sub/../../up.wux", "x"}}, kPw},
        {"absolute", {{"/abs.wux", "x"}}, kPw},
        {"backslash", {{"..\\up.wux", "x"}}, kPw},
        {"link", {{"ln", "/etc/passwd", true}}, kPw},
    };
    for (const bool stream : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(stream ? "stream: " : "package: ") + c.why);
            const fs::path zip = dir_.path() / "bad.zip";
            testkit::write_zip(zip, c.items, c.password);
            base::LogCapture log;
            // The target lies two folders deep so that an escape would land where the test can see
            // it: "t/in/" with "../up.wux" leads to "t/up.wux", and "sub/../../up.wux" leads to
            // the same place.
            const std::string target = dir_.str() + "/t/in/";
            EXPECT_FALSE(
                stream ? UnZipj::UnZipFiles(UnZipj::kStreamForm, zip.string(), target, kPw, true)
                       : UnZipj::UnZipFiles(zip.string(), target, kPw, true));
            // The message carries the file name of the zip without its folder.
            EXPECT_TRUE(log.contains(base::LogLevel::error, "unzip of bad.zip failed"));
            EXPECT_FALSE(fs::exists(zip)) << "deleted as asked, also on failure";
            EXPECT_FALSE(fs::exists(dir_.path() / "t/up.wux"));
            EXPECT_FALSE(fs::exists(dir_.path() / "up.wux"));
            EXPECT_FALSE(fs::exists(dir_.path() / "t/in/ln"));
            // Whatever a row left below "t" must not reach the checks of the next row.
            fs::remove_all(dir_.path() / "t");
        }
    }
}

TEST_F(UnZipjTest, ALinkAlreadyInTheTargetIsNeverFollowed) {
    const fs::path outside = dir_.path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(dir_.path() / "t");
    // Two kinds of link are laid out: one to a folder, which an entry would have to pass through,
    // and one exactly where an entry is to be written. They are handled differently below.
    fs::create_directory_symlink(outside, dir_.path() / "t/sub");
    fs::create_symlink(outside / "f.wux", dir_.path() / "t/f.wux");
    const fs::path zip = dir_.path() / "p.zip";
    testkit::write_zip(zip, {{"f.wux", "x"}}, kPw);
    EXPECT_TRUE(UnZipj::UnZipFiles(zip.string(), dir_.str() + "/t/", kPw, false));
    EXPECT_FALSE(fs::is_symlink(dir_.path() / "t/f.wux")) << "the link is replaced";
    EXPECT_FALSE(fs::exists(outside / "f.wux"));
    testkit::write_zip(zip, {{"sub/g.wux", "x"}}, kPw);
    // A link in the middle of the path cannot be replaced like the file link above, so the unzip
    // is refused.
    EXPECT_FALSE(UnZipj::UnZipFiles(zip.string(), dir_.str() + "/t/", kPw, false));
    // Covers both attempts: neither the replaced link nor the folder link let a file through.
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(UnZipjTest, TheStreamFormOfAMissingZipTouchesNothing) {
    base::LogCapture log;
    // The delete flag is set although there is nothing to delete; the result is a plain false with
    // a log line, and the target folder is not created.
    EXPECT_FALSE(UnZipj::UnZipFiles(UnZipj::kStreamForm, dir_.str() + "/none.zip",
                                    dir_.str() + "/never/", kPw, true));
    EXPECT_FALSE(fs::exists(dir_.path() / "never"));
    EXPECT_TRUE(log.contains("does not exist"));
}

TEST_F(UnZipjTest, AZippedFolderKeepsEmptyFoldersAndNeedsThePassword) {
    dir_.write("src/a.mp4", "video");
    dir_.write("src/deep/b.wux", "study");
    fs::create_directories(dir_.path() / "src/empty");
    const std::string zip = dir_.str() + "/folder.zip";
    ASSERT_TRUE(Zipj::do_compress(zip, dir_.str() + "/src", kPw));
    // No file with this suffix may remain beside a finished zip.
    EXPECT_FALSE(fs::exists(zip + ".writing"));
    EXPECT_FALSE(UnZipj::UnZipFiles(zip, dir_.str() + "/nopw/", "", false));
    ASSERT_TRUE(UnZipj::UnZipFiles(zip, dir_.str() + "/back/", kPw, false));
    // The names start below "src": the folder itself is not part of the zip. "empty/" comes back
    // although it holds no file, so folders need entries of their own.
    EXPECT_EQ(tree_of(dir_.path() / "back"),
              (std::set<std::string>{"a.mp4", "deep/", "deep/b.wux", "empty/"}));
    EXPECT_EQ(testkit::read_all(dir_.path() / "back/deep/b.wux"), "study");

    base::LogCapture log;
    fs::create_symlink("/etc/passwd", dir_.path() / "src/link");
    // Writes to the path of the good zip from above. The refusal must come without touching that
    // file, which the check for its existence relies on.
    EXPECT_FALSE(Zipj::do_compress(zip, dir_.str() + "/src", kPw));
    EXPECT_TRUE(log.contains("is a link"));
    EXPECT_TRUE(fs::exists(zip)) << "the earlier zip stays";
    // A missing source folder gives false and does not throw.
    EXPECT_FALSE(Zipj::do_compress(zip, dir_.str() + "/missing", kPw));
}

}  // namespace
