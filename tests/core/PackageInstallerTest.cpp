// Putting a package in place: a staged unzip, the presence check, the swap, and the old package
// kept whole on every failure and across a kill at any moment.
#include "core/PackageInstaller.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "core/Pelto_Statics.h"
#include "platform/base/Settings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTestZipPw = testkit::kZipPw;
using Files = std::map<std::string, std::string>;

// Every test works in its own temporary folder, with the package under test at
// download/contents/ad. The helpers build archives, lay down an old package and read back what is
// on disk, so tests compare whole folders rather than single files.
class PackageInstallerTest : public ::testing::Test {
  protected:
    // The password put in the settings is the one zip() uses by default, so an archive made
    // without a password argument can be opened by the installer. Both paths must be set before
    // any install, because the installer's folders are found from them.
    void SetUp() override {
        base::Settings s;
        s.set("pelto_zip_pw", kTestZipPw);
        base::install_settings(s);
        Pelto_Statics::local_download_path = dir_.str() + "/download";
        Pelto_Statics::local_contents_path = dir_.str() + "/download/contents";
    }
    // The paths are static and outlive the fixture; without the reset a later test would inherit a
    // folder that is gone.
    void TearDown() override { Pelto_Statics::reset_for_tests(); }

    // The counter gives each archive its own name (made0.zip, then made1.zip), so a test can check
    // that one archive was deleted without meeting another of the same name.
    fs::path zip(const std::vector<testkit::ZipItem>& items, const std::string& pw = kTestZipPw) {
        const fs::path path = dir_.path() / ("made" + std::to_string(made_++) + ".zip");
        testkit::write_zip(path, items, pw);
        return path;
    }
    fs::path zip_of(const Files& files) {
        std::vector<testkit::ZipItem> items;
        for (const auto& [name, bytes] : files)
            items.push_back({name, bytes});
        return zip(items);
    }
    // Overwrites files of the same name but removes nothing, so a caller that needs exactly these
    // files must empty the folder first.
    void put_old(const Files& files) {
        for (const auto& [name, bytes] : files)
            dir_.write("download/contents/ad/" + name, bytes);
    }
    // Maps file name to contents for one level of the folder. A missing folder gives an empty map,
    // which equals neither old_ nor new_, so a lost package fails the comparisons.
    Files package() const {
        Files files;
        const fs::path folder = PackageInstaller::package_folder("ad");
        if (!fs::exists(folder)) return files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = testkit::read_all(entry.path());
        return files;
    }
    bool staging_is_clear() const {
        const fs::path staging = PackageInstaller::staging_folder();
        return !fs::exists(staging) || fs::is_empty(staging);
    }

    testkit::SettingsGuard settings_guard_;
    testkit::TempFolder dir_;
    int made_ = 0;
    const Files old_ = {{"ad.mp4", "old video"}, {"ad.wux", "old study"}};
    // The video is 300000 bytes, so a partly written one is shorter and cannot pass for a whole
    // package.
    const Files new_ = {{"ad.mp4", std::string(300000, 'v')}, {"ad.wux", "new study"}};
};

TEST_F(PackageInstallerTest, AWholePackageReplacesTheOldOneAndItsVideoEndsInLowerCase) {
    put_old(old_);
    const fs::path archive = zip({{"ad.MP4", "new video"}, {"ad.wux", "new study"}});
    EXPECT_TRUE(PackageInstaller().install(archive, "ad"));
    EXPECT_EQ(package(), (Files{{"ad.mp4", "new video"}, {"ad.wux", "new study"}}));
    EXPECT_FALSE(fs::exists(archive)) << "the zip is deleted";
    EXPECT_TRUE(staging_is_clear());

    // A first install needs no old folder, nor the contents folder.
    fs::remove_all(Pelto_Statics::local_contents_path);
    // With the contents folder gone, the install has to create both levels of the path before the
    // package can land.
    EXPECT_TRUE(PackageInstaller().install(zip_of(new_), "ad"));
    EXPECT_EQ(package(), new_);
}

TEST_F(PackageInstallerTest, EveryFailureKeepsTheOldPackageWhole) {
    // Each row spoils an archive in one way and leaves the rest acceptable, so a refusal points at
    // that one rule. The rows cover decryption, entry paths, links, file count, file types and
    // nesting.
    const struct {
        const char* why;
        std::vector<testkit::ZipItem> items;
        std::string password;
    } cases[] = {
        {"wrong password", {{"ad.mp4", "v"}, {"ad.wux", "s"}}, "another-pw"},
        {"a climbing entry", {{"ad.mp4", "v"}, {"../../escaped.wux", "s"}}, kTestZipPw},
        {"an absolute entry", {{"ad.mp4", "v"}, {"/tmp/escaped.wux", "s"}}, kTestZipPw},
        {"a link entry", {{"ad.mp4", "v"}, {"ad.wux", "/etc/passwd", true}}, kTestZipPw},
        {"one file", {{"ad.mp4", "v"}}, kTestZipPw},
        {"no study file", {{"ad.mp4", "v"}, {"ad.txt", "s"}}, kTestZipPw},
        {"no video", {{"a.wux", "v"}, {"b.wux", "s"}}, kTestZipPw},
        {"files only in a subfolder", {{"sub/ad.mp4", "v"}, {"sub/ad.wux", "s"}}, kTestZipPw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Rewritten on each round so that damage to these files in one case does not make the next
        // case fail as well.
        put_old(old_);
        const fs::path archive = zip(c.items, c.password);
        EXPECT_FALSE(PackageInstaller().install(archive, "ad"));
        EXPECT_EQ(package(), old_);
        EXPECT_FALSE(fs::exists(archive));
        EXPECT_TRUE(staging_is_clear());
        EXPECT_FALSE(fs::exists(dir_.path() / "escaped.wux"));
    }

    SCOPED_TRACE("a damaged zip");
    std::string bytes = testkit::read_all(zip_of(new_));
    // A zip keeps its central directory at the end, so cutting the file in half loses the index
    // while the start still looks like a real archive.
    bytes.resize(bytes.size() / 2);
    const fs::path damaged = dir_.write("damaged.zip", bytes);
    EXPECT_FALSE(PackageInstaller().install(damaged, "ad"));
    EXPECT_EQ(package(), old_);
    EXPECT_FALSE(PackageInstaller().install(dir_.write("junk.zip", "not a zip at all"), "ad"));
    EXPECT_EQ(package(), old_);
    EXPECT_TRUE(staging_is_clear());
}

TEST_F(PackageInstallerTest, ACancelBeforeTheSwapKeepsTheOldPackage) {
    put_old(old_);
    // The flag is already set when install begins and the archive itself is good, so only the flag
    // can explain the refusal. The second install, with a false flag, confirms that.
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(PackageInstaller().install(zip_of(new_), "ad", &cancelled));
    EXPECT_EQ(package(), old_);
    EXPECT_TRUE(staging_is_clear());
    const std::atomic<bool> going_on{false};
    EXPECT_TRUE(PackageInstaller().install(zip_of(new_), "ad", &going_on));
    EXPECT_EQ(package(), new_);
}

TEST_F(PackageInstallerTest, LeftoversOfAnInterruptedInstallAreCleared) {
    put_old(old_);
    dir_.write("download/staging/ad/ad.mp4", "half");
    dir_.write("download/staging/ad.zip", "half a zip");
    PackageInstaller::clear_leftovers("ad");
    EXPECT_TRUE(staging_is_clear());
    EXPECT_EQ(package(), old_);
}

// A global because the step hook is a plain function and cannot capture. It is set before the
// fork, so the child starts with its own copy of the value.
std::string g_kill_at;
void kill_at_step(std::string_view step) {
    // SIGKILL cannot be caught, so no destructor or cleanup code runs in the child; what is on
    // disk at that step is what remains.
    if (step == g_kill_at) ::raise(SIGKILL);
}

// A child installs; it is killed at a step or after a delay; the package is then old or new.
TEST_F(PackageInstallerTest, AChildKilledMidSwapLeavesTheOldOrTheNewPackageWhole) {
    constexpr testkit::Millis kChildLimit{20000};
    const struct {
        const char* step;
        // The swap is the turning point: a kill at "unpacked" or "checked" must leave the old
        // package, one at "swapped" or "cleaned" the new.
        bool new_expected;
    } steps[] = {{"unpacked", false}, {"checked", false}, {"swapped", true}, {"cleaned", true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("killed after: ") + s.step);
        // Later rounds start after a completed swap, and put_old removes nothing, so the folder is
        // emptied first.
        fs::remove_all(PackageInstaller::package_folder("ad"));
        put_old(old_);
        const fs::path archive = zip_of(new_);
        g_kill_at = s.step;
        auto child = testkit::ChildProcess::fork([&] {
            PackageInstaller(kill_at_step).install(archive, "ad");
            return 0;  // not reached: the step kills the child
        });
        const testkit::ChildEnd end = child.wait(kChildLimit);
        // A child that ended in another way never reached the step, and the checks below would
        // then prove nothing about it.
        ASSERT_TRUE(end.signalled_by(SIGKILL)) << end.describe();
        // Read before clear_leftovers runs, so the package must be whole without any repair.
        EXPECT_EQ(package(), s.new_expected ? new_ : old_);
        PackageInstaller::clear_leftovers("ad");
        EXPECT_TRUE(staging_is_clear());
    }

    // Kills at any moment of installs that swap two packages back and forth.
    const fs::path a_zip = dir_.path() / "a.zip";
    const fs::path b_zip = dir_.path() / "b.zip";
    // install deletes the archive it is given, so these two stay as masters and the child installs
    // copies of them.
    fs::copy_file(zip_of(old_), a_zip);
    fs::copy_file(zip_of(new_), b_zip);
    // A fixed seed repeats the same delays on every run, though where a kill falls in the child's
    // work still depends on scheduling.
    std::mt19937 random(20240301);
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        auto child = testkit::ChildProcess::fork([&] {
            // Even turns install the old package and odd turns the new, so successive installs
            // change the contents. The loop has no exit; only the kill ends it.
            for (int i = 0;; ++i) {
                const fs::path& source = i % 2 ? b_zip : a_zip;
                // A kill may leave a half-copied work.zip behind, so the next round must be
                // allowed to overwrite it.
                fs::copy_file(source, dir_.path() / "work.zip",
                              fs::copy_options::overwrite_existing);
                PackageInstaller().install(dir_.path() / "work.zip", "ad");
            }
            return 0;
        });
        // The delay is 0 to 39999 microseconds; a draw of 123456, for example, gives 3456.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        child.signal(SIGKILL);
        const testkit::ChildEnd end = child.wait(kChildLimit);
        ASSERT_TRUE(end.signalled_by(SIGKILL)) << end.describe();
        // A very early kill leaves what the round before ended with, which is also one of the two
        // packages; the first round starts from new_, left by the "cleaned" step.
        const Files found = package();
        EXPECT_TRUE(found == old_ || found == new_)
            << "round " << round << ": " << found.size() << " files";
        PackageInstaller::clear_leftovers("ad");
    }
}

}  // namespace
