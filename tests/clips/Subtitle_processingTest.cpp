#include "clips/Subtitle_processing.h"

#include <gtest/gtest.h>

namespace {

TEST(Subtitle_processing, BlanksEveryCharacterButTheKeptMarks) {
    const struct {
        const char* text;
        const char* blank;
    } cases[] = {
        {"你好, 世界!", "＿＿, ＿＿!"},
        {"", ""},
        {"?!~., 。、，？！＿", "?!~., 。、，？！＿"},
        {"A1「好」　x", "＿＿＿＿＿＿＿"},  // letters, digits, quotes, full-width space
        {"我＿了。", "＿＿＿。"},
        {"😀好", "＿＿"},  // one character outside the BMP is one blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(Subtitle_processing::sentence_to_all_blank(c.text), c.blank) << c.text;
}

}  // namespace
