#include "core/studyfile/Section_DBs.h"

#include <gtest/gtest.h>

namespace {

TEST(Section_DBs, StartsEmptyWithNullBlankedForms) {
    const Section_DBs record;
    EXPECT_FALSE(record.vidad_with_blank.has_value());
    EXPECT_FALSE(record.vidad_with_all_blank.has_value());
    EXPECT_EQ(record.hanzis.size(), 40u);
    EXPECT_EQ(record.pinyins.size(), 40u);
}

TEST(Section_DBs, CreateVidadWithBlankBlanksTheWordListsCharacters) {
    const struct {
        const char* vidad;
        const char* shuoming1;
        const char* expected;
    } cases[] = {
        // The word list names 学习 and 汉语; the first two characters stay as they were.
        {"我们一起学习汉语吧。", "学习 [xuéxí] : 공부하다\n汉语 [hànyǔ] : 중국어",
         "我们一起____________吧。"},
        // Pinyin letters, brackets and the colon of the word list blank nothing; the first two
        // characters of the sentence replace the first two of the result, blanks or not.
        {"A和B，好。", "[A hé B] : 和", "A和__B，好。"},
        {"你好吗？", "你 [nǐ] : 너", "你好_好吗？"},
        {"你好", "你好 [nǐhǎo] : 안녕", "______"},
        {"", "你 : 너", ""},
        {"我们", "", "我们"},
    };
    for (const auto& c : cases) {
        Section_DBs record;
        record.vidad = c.vidad;
        record.shuoming1 = c.shuoming1;
        record.create_vidad_with_blank();
        EXPECT_EQ(record.vidad_with_blank, c.expected) << c.vidad;
    }
}

}  // namespace
