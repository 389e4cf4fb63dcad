// The fallback-video list: its text read into records (all or nothing), the lookup of an id and
// the ids in order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clips/BackupVDO_infos.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The optional is dereferenced unchecked, so a caller has to know that the list holds a value
// before it calls this. Order and repeated ids are kept, which lets a single comparison check
// both.
Pairs pairs_of(const BackupVDO_infos::List& list) {
    Pairs out;
    for (const auto& info : *list)
        out.emplace_back(info->vdo_symbol, info->url);
    return out;
}

const std::string kFirst = "http://backup.test/backup_movie/a1B2c3.mp4";
const std::string kSecond = "http://backup.test/backup_movie/x9Y8z7.mp4";

TEST(BackupVDO_infos, ListTextsThatRead) {
    struct Case {
        const char* what;
        std::string text;
        Pairs expected;
    };
    // ☠ parts the records and ☣ the fields within one. In the second case the blank after each of
    // two separators and the closing " \n" are gone from the expected ids and addresses.
    const Case cases[] = {
        {"two records",
         "a1B2c3☣" + kFirst + "☠x9Y8z7☣" + kSecond,
         {{"a1B2c3", kFirst}, {"x9Y8z7", kSecond}}},
        {"blanks after the separators",
         "a1B2c3☣ " + kFirst + "☠ x9Y8z7☣" + kSecond + " \n",
         {{"a1B2c3", kFirst}, {"x9Y8z7", kSecond}}},
        {"one record without a separator", "a1B2c3☣" + kFirst + "\n", {{"a1B2c3", kFirst}}},
        {"a trailing separator adds nothing", "a1B2c3☣" + kFirst + "☠", {{"a1B2c3", kFirst}}},
        {"three fields: the third is ignored",
         "a1B2c3☣" + kFirst + "☣extra☠x9Y8z7☣" + kSecond,
         {{"a1B2c3", kFirst}, {"x9Y8z7", kSecond}}},
        {"an empty text is an empty list", "", {}},
    };
    for (const Case& c : cases) {
        const auto list = BackupVDO_infos::get_info_from_wwwTXT(c.text);
        // ASSERT rather than EXPECT, because the next line dereferences the list. The empty text
        // passes here too: it gives a list with no records, which differs from std::nullopt.
        ASSERT_TRUE(list.has_value()) << c.what;
        EXPECT_EQ(pairs_of(list), c.expected) << c.what;
    }
}

TEST(BackupVDO_infos, ARecordWithoutItsSeparatorKeepsTheListHeldBefore) {
    BackupVDO_infos::List held = BackupVDO_infos::get_info_from_wwwTXT("old☣" + kFirst);
    ASSERT_TRUE(held);
    // The first text opens with a good record and breaks in the second, so the refusal covers the
    // whole text and not just the bad record. The last one ends in ☠ but has no ☣ in its record.
    for (const std::string& text :
         {"a1B2c3☣" + kFirst + "☠x9Y8z7 " + kSecond, std::string("a1B2c3 without its separator"),
          "a1B2c3 " + kFirst + "☠"}) {
        EXPECT_FALSE(BackupVDO_infos::get_info_from_wwwTXT(text).has_value()) << text;
        EXPECT_FALSE(BackupVDO_infos::read_list_into(text, held)) << text;
        EXPECT_EQ(pairs_of(held), (Pairs{{"old", kFirst}})) << text;
    }
    // A good text replaces the held list instead of adding to it: "old" is gone afterwards.
    EXPECT_TRUE(BackupVDO_infos::read_list_into("new☣" + kSecond, held));
    EXPECT_EQ(pairs_of(held), (Pairs{{"new", kSecond}}));
}

TEST(BackupVDO_infos, LookupAndIds) {
    // The id a1B2c3 stands twice, with different addresses. The lookup stops at the first, while
    // the id list below keeps both.
    const auto list = BackupVDO_infos::get_info_from_wwwTXT("a1B2c3☣" + kFirst + "☠x9Y8z7☣" +
                                                            kSecond + "☠a1B2c3☣" + kSecond);
    EXPECT_EQ(BackupVDO_infos::get_url_bySymbol(list, "a1B2c3"), kFirst) << "the first record";
    EXPECT_EQ(BackupVDO_infos::get_url_bySymbol(list, "x9Y8z7"), kSecond);
    EXPECT_EQ(BackupVDO_infos::get_url_bySymbol(list, "a1B2c"), "") << "exact ids only";
    EXPECT_EQ(BackupVDO_infos::get_url_bySymbol(std::nullopt, "a1B2c3"), "") << "no list yet";
    EXPECT_EQ(BackupVDO_infos::make_arrayList_symbols(list),
              (std::vector<std::string>{"a1B2c3", "x9Y8z7", "a1B2c3"}));
    EXPECT_TRUE(BackupVDO_infos::make_arrayList_symbols(std::nullopt).empty());
}

}  // namespace
