/*
 * Writes small files into a temporary folder and checks what reading and atomic writing make of
 * them, then checks how a file name's extension is cut.
 */
#include "platform/base/TextFile.h"

#include <gtest/gtest.h>

#include "platform/base/FileName.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(TextFile, ReadsBytesAndDropsAByteOrderMark) {
    testkit::TempFolder dir;
    // The three bytes EF BB BF are the UTF-8 byte-order mark. The brace after them is no hex
    // digit, so the last escape ends there.
    EXPECT_EQ(base::read_text_file(dir.write("a.wux", "\xEF\xBB\xBF{\"k\":\"값\"}")),
              "{\"k\":\"값\"}");
    EXPECT_EQ(base::read_text_file(dir.write("b.wux", "")), "");
    EXPECT_THROW(base::read_text_file(dir.path() / "missing"), base::FileError);
}

TEST(TextFile, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    testkit::TempFolder dir;
    const auto target = dir.write("f.txt", "old");
    base::write_file_atomically(target, "new text");
    EXPECT_EQ(testkit::read_all(target), "new text");
    // The temporary name is derived from the target, so the test can ask for exactly the file that
    // must be gone.
    EXPECT_FALSE(std::filesystem::exists(base::temporary_name_for(target)));

    // A folder that does not exist: an error, and nothing is created.
    const auto nowhere = dir.path() / "no" / "f.txt";
    EXPECT_THROW(base::write_file_atomically(nowhere, "x"), base::FileError);
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

TEST(FileName, ExtensionIsTheTextFromTheLastPoint) {
    EXPECT_EQ(base::extension_of("a.mp4"), ".mp4");
    // Symbols after the last point belong to the extension too, so all of ".wux_@e@n@c" is kept.
    EXPECT_EQ(base::extension_of("a.wux_@e@n@c"), ".wux_@e@n@c");
    EXPECT_EQ(base::extension_of("a.tar.gz"), ".gz");
    EXPECT_EQ(base::extension_of("README"), "");
}

}  // namespace
