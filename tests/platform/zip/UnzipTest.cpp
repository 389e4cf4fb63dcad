// Unpacking archives from outside: entries that would leave the folder, links, wrong passwords
// and oversized archives fail the whole extraction.
#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/zip/Unzip.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One archive member to write. With `link` set, `bytes` holds the path the link points to and not
// file content.
struct Entry {
    std::string name;
    std::string bytes;
    bool link = false;
};

class UnzipTest : public ::testing::Test {
  protected:
    // Names go in exactly as given, which lets the tests produce entries such as "../up.jpg". The
    // counter gives each archive its own file, so several can exist side by side.
    fs::path make(const std::vector<Entry>& entries, const std::string& password) {
        fs::path path = dir_ / ("a" + std::to_string(count_++) + ".zip");
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const Entry& e : entries) {
            // The final 0 means libzip does not take ownership of the buffer. It reads the bytes
            // only in zip_close, so `entries` has to stay alive and unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
            auto index = static_cast<zip_uint64_t>(
                zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8));
            if (!password.empty())
                zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, password.c_str());
            // The Unix mode lives in the upper 16 bits of the external attributes, hence the
            // shift; S_IFLNK in it is what makes the entry a symbolic link.
            if (e.link)
                zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
        zip_close(archive);
        return path;
    }
    // One byte per entry, so that 11 of them pass the entry limit while staying far below the byte
    // limit.
    static std::vector<Entry> many(int count) {
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({"e" + std::to_string(i), "x"});
        return entries;
    }
    static std::string read(const fs::path& path) { return testkit::read_all(path); }

    testkit::TempFolder folder_;
    // Must stay below folder_: members are initialised in the order of declaration, and this one
    // reads folder_.
    const fs::path dir_ = folder_.path();
    int count_ = 0;
    // At most 1000 bytes and 10 entries; the refused archives go over by exactly one, with 1001
    // bytes or 11 entries.
    const zipfile::Limits limits_{1000, 10};
};

TEST_F(UnzipTest, UnpacksFilesAndFoldersWithThePassword) {
    fs::path archive =
        make({{"a.jpg", "AA"}, {"sub/", ""}, {"sub/b.jpg", "B"}, {"썸네일.jpg", "C"}}, "pw");
    zipfile::extract_all(archive, dir_ / "out", "pw", limits_);
    EXPECT_EQ(read(dir_ / "out/a.jpg"), "AA");
    EXPECT_EQ(read(dir_ / "out/sub/b.jpg"), "B");
    EXPECT_EQ(read(dir_ / "out/썸네일.jpg"), "C");
}

TEST_F(UnzipTest, RefusedArchivesFailTheExtraction) {
    // Each archive breaks a single rule and otherwise fits the limits and password, so a throw can
    // be put down to that rule.
    const std::vector<std::pair<std::string, fs::path>> cases{
        {"climbing", make({{"ok.jpg", "x"}, {"../up.jpg", "x"}}, "pw")},
        {"climbing inside", make({{"a/../../up.jpg", "x"}}, "pw")},
        {"absolute", make({{"/tmp/abs.jpg", "x"}}, "pw")},
        {"drive letter", make({{"C:/x.jpg", "x"}}, "pw")},
        {"backslashes", make({{"..\\up.jpg", "x"}}, "pw")},
        {"link", make({{"link.jpg", "/etc/passwd", true}}, "pw")},
        {"wrong password", make({{"a.jpg", "secret bytes"}}, "other")},
        {"too many entries", make(many(11), "pw")},
        {"too many bytes", make({{"big.jpg", std::string(1001, 'b')}}, "pw")},
    };
    int i = 0;
    for (const auto& [what, archive] : cases) {
        fs::path out = dir_ / ("out" + std::to_string(i++));
        EXPECT_THROW(zipfile::extract_all(archive, out, "pw", limits_), zipfile::ZipError) << what;
    }
    // Both climbing names would land here: "../up.jpg" leaves the output folder directly, and
    // "a/../../up.jpg" does so after stepping into "a".
    EXPECT_FALSE(fs::exists(dir_ / "up.jpg"));
    EXPECT_FALSE(fs::exists("/tmp/abs.jpg"));
    std::ofstream(dir_ / "junk.zip") << "not a zip";
    EXPECT_THROW(zipfile::extract_all(dir_ / "junk.zip", dir_ / "j", "", limits_),
                 zipfile::ZipError);
}

TEST(UnzipNames, SafeEntryNames) {
    for (const char* good : {"a.jpg", "a/b.jpg", "a/", "..a", "a..b/c"})
        EXPECT_TRUE(zipfile::is_safe_entry_name(good)) << good;
    // Dots are refused only as a whole path component, so "a/.." fails where "..a" passes. An
    // empty component fails as well, except after a trailing slash, which marks a folder.
    for (const char* bad : {"", "/a", "../a", "a/..", "a//b", "./a", "a\\b", "C:a", "a/./b"})
        EXPECT_FALSE(zipfile::is_safe_entry_name(bad)) << bad;
}

}  // namespace
