/*
 * Deletes folders and renames file extensions on real files in temporary folders, then checks the
 * disk. A test writes a small tree, calls a FileManager and compares what is left. A manager given
 * a list of folders deletes only below them; a default-built one takes its folders from
 * Pelto_Statics::local_parent_path and, while an engine exists, from that engine. Refusals and
 * name clashes arrive as FileManagerError, and the files concerned must then be unchanged.
 */
#include "core/FileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Pelto_Statics.h"
#include "platform/engine/Engine.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Returns a set because directory_iterator gives entries in no fixed order; comparing whole sets
// also catches a leftover or an extra file.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

TEST(FileManager, DeletesAWholePackageTreeBelowTheAppsFolder) {
    testkit::TempFolder app;
    app.write("download/contents/ad1/ad1.mp4", "video");
    app.write("download/contents/ad1/sub/deeper/x.wux", "{}");
    app.write("download/contents/ad2/ad2.mp4", "other");
    const FileManager files({app.path()});
    files.delete_all_folder(app.str() + "/download/contents/ad1");
    EXPECT_FALSE(fs::exists(app.path() / "download/contents/ad1"));
    EXPECT_TRUE(fs::exists(app.path() / "download/contents/ad2/ad2.mp4"));
    // A folder that is not there: nothing happens.
    EXPECT_NO_THROW(files.delete_all_folder(app.str() + "/download/contents/ad1"));
}

TEST(FileManager, RefusesToDeleteOutsideOrAtTheAppsFolders) {
    testkit::TempFolder outside;
    testkit::TempFolder app;
    outside.write("keep/file.txt", "precious");
    app.write("download/x.txt", "x");
    fs::create_directory_symlink(outside.path() / "keep", app.path() / "download" / "link");
    const FileManager files({app.path() / "download"});
    // The third entry starts with the allowed path as text, but climbs two levels to the parent of
    // the app folder and down into the other temporary folder. In the fourth, ".." is taken from
    // the link's target, so it means the outside folder and not app/download.
    const std::string refused[] = {
        outside.str() + "/keep",  // elsewhere
        app.str() + "/download",  // the app's folder itself
        app.str() + "/download/../../" + outside.path().filename().string() + "/keep",
        app.str() + "/download/link/..",  // resolves outside through the link
    };
    for (const std::string& folder : refused)
        EXPECT_THROW(files.delete_all_folder(folder), FileManagerError) << folder;
    // The link itself is no folder: left alone, and its target untouched.
    files.delete_all_folder(app.str() + "/download/link");
    EXPECT_EQ(testkit::read_all(outside.path() / "keep/file.txt"), "precious");
    EXPECT_TRUE(fs::exists(app.path() / "download/x.txt"));
    // An empty list of folders means nothing may be deleted, not that there is no limit.
    EXPECT_THROW(FileManager(std::vector<fs::path>{}).delete_all_folder(app.str() + "/download"),
                 FileManagerError);
}

TEST(FileManager, DefaultFoldersAreTheStateHoldersAndTheEngines) {
    // local_parent_path is static and would carry the value set below into later tests.
    const testkit::StaticsReset statics;
    testkit::TempFolder app;
    app.write("data/download/contents/ad/v.mp4", "v");
    app.write("cache/old/x.wuxcr", "c");
    app.write("elsewhere/f", "f");
    Pelto_Statics::local_parent_path = app.str() + "/data";
    FileManager().delete_all_folder(app.str() + "/data/download/contents/ad");
    EXPECT_FALSE(fs::exists(app.path() / "data/download/contents/ad"));
    // No engine exists yet, so only the data folder is known and the cache folder is refused. The
    // same call succeeds below once an engine is alive.
    EXPECT_THROW(FileManager().delete_all_folder(app.str() + "/cache/old"), FileManagerError);
    {
        engine::EngineConfig config;
        config.data_dir = app.path() / "data";
        config.cache_dir = app.path() / "cache";
        const engine::Engine engine(config);
        // A new FileManager is built for each call, after the engine, so it picks up cache_dir.
        FileManager().delete_all_folder(app.str() + "/cache/old");
        EXPECT_FALSE(fs::exists(app.path() / "cache/old"));
        EXPECT_THROW(FileManager().delete_all_folder(app.str() + "/elsewhere"), FileManagerError);
    }
}

TEST(FileManager, ChangeExtensionRenamesOnlyTheNamesExtension) {
    testkit::TempFolder app;
    // The folder name itself holds the extension text; it must stay as it is.
    const fs::path folder = app.path() / "pack.MP4";
    app.write("pack.MP4/a.mp4", "1");
    app.write("pack.MP4/b.MP4", "2");
    app.write("pack.MP4/c.MP4.txt", "3");
    app.write("pack.MP4/d.wux", "4");
    // The two middle arguments are the spellings looked for, the last one is the result. So b.MP4
    // becomes b.mp4, a.mp4 already fits, and c.MP4.txt stays because its extension is .txt.
    FileManager({app.path()}).change_extension(folder.string(), ".mp4", ".MP4", ".mp4");
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"a.mp4", "b.mp4", "c.MP4.txt", "d.wux"}));
    EXPECT_EQ(testkit::read_all(folder / "b.mp4"), "2");

    app.write("thumbs/t1.jpg", "j");
    app.write("thumbs/t2.JPG", "J");
    // The new extension matches neither spelling, so both files have to be renamed.
    FileManager({app.path()}).change_extension(app.str() + "/thumbs", ".JPG", ".jpg", ".img_thumb");
    EXPECT_EQ(names_in(app.path() / "thumbs"),
              (std::set<std::string>{"t1.img_thumb", "t2.img_thumb"}));
}

TEST(FileManager, ChangeExtensionFailsWhenTheNewNameExists) {
    testkit::TempFolder app;
    // The two names differ only in case, so this test needs a case-sensitive file system.
    app.write("p/v.mp4", "lower");
    app.write("p/v.MP4", "upper");
    // Renaming v.MP4 would land on the existing v.mp4, and a plain file system rename would
    // silently replace it. The call must throw and leave both contents in place.
    EXPECT_THROW(
        FileManager({app.path()}).change_extension(app.str() + "/p", ".mp4", ".MP4", ".mp4"),
        FileManagerError);
    EXPECT_EQ(testkit::read_all(app.path() / "p/v.mp4"), "lower");
    EXPECT_EQ(testkit::read_all(app.path() / "p/v.MP4"), "upper");
}

}  // namespace
