// Advert study history and favourites in the preference store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adverts/LikeManager.h"
#include "adverts/StudyHistory_Manager.h"
#include "core/ListDataSet.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Records = std::vector<Pelto_Statics::Record>;

Pelto_Statics::Record advert(const std::string& key) {
    auto record = std::make_shared<ListDataSet>();
    record->common_fileName = key;
    return record;
}
// Writes a null entry as "null" instead of dereferencing it, because the null helpers below return
// lists that contain such entries.
std::vector<std::string> keys_of(const Records& records) {
    std::vector<std::string> keys;
    for (const auto& r : records)
        keys.push_back(r ? r->common_fileName : "null");
    return keys;
}

class HistoryAndFavourites : public enginetest::EngineTest {
  protected:
    // Reads the stored log directly, without LikeManager. The index names the last used slot, so
    // the loop includes it, and -1 means there is no log. A slot that should exist but does not
    // shows up as "?".
    std::vector<std::string> slots() {
        std::vector<std::string> values;
        const int last = engine_.prefs().get_int("pelto_last_like_index", -1);
        for (int i = 0; i <= last; ++i)
            values.push_back(engine_.prefs().get_string("pelto_like_" + std::to_string(i), "?"));
        return values;
    }
};

// A like appends its key in the next slot, even if the key is there already; an unlike overwrites
// the newest slot holding the key with "nothing" and never shortens the log. Reading runs from the
// newest slot down and skips blanks, repeats and keys outside the catalogue. So liking A, B, A
// stores A, B, A and reads as A, B, while A, A and one unlike leave A in slot 0, still liked.
TEST_F(HistoryAndFavourites, TheFavouritesLogAsATable) {
    const Records catalogue{advert("A"), advert("B"), advert("C"), advert("D")};
    struct Op {
        char what;  // '+' like, '-' unlike
        const char* key;
    };
    const struct {
        const char* why;
        std::vector<Op> ops;
        std::vector<std::string> favourites;  // newest first; empty: none (null)
        std::vector<std::string> slots;
    } cases[] = {
        {"nothing liked", {}, {}, {}},
        {"three likes, newest first",
         {{'+', "A"}, {'+', "B"}, {'+', "C"}},
         {"C", "B", "A"},
         {"A", "B", "C"}},
        {"an unlike blanks its slot",
         {{'+', "A"}, {'+', "B"}, {'+', "C"}, {'-', "B"}},
         {"C", "A"},
         {"A", "nothing", "C"}},
        {"a twice-liked advert stays after one unlike",
         {{'+', "A"}, {'+', "A"}, {'-', "A"}},
         {"A"},
         {"A", "nothing"}},
        {"a like again moves to the front",
         {{'+', "A"}, {'+', "B"}, {'+', "A"}},
         {"A", "B"},
         {"A", "B", "A"}},
        {"unliking what was never liked writes nothing", {{'+', "A"}, {'-', "B"}}, {"A"}, {"A"}},
        {"a key no longer in the catalogue is skipped",
         {{'+', "A"}, {'+', "gone"}},
         {"A"},
         {"A", "gone"}},
        {"all unliked", {{'+', "A"}, {'-', "A"}}, {}, {"nothing"}},
    };
    const LikeManager likes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one preference store, so the log is wiped before each. Four slots are
        // enough, since no case makes more than three likes.
        engine_.prefs().remove("pelto_last_like_index");
        for (int i = 0; i < 4; ++i)
            engine_.prefs().remove("pelto_like_" + std::to_string(i));
        for (const Op& op : c.ops) {
            if (op.what == '+')
                likes.register_like(op.key);
            else
                likes.unregister_like(op.key);
        }
        const auto favourites = likes.get_like_listDataset(catalogue);
        // Having no favourites is reported as an absent value and not as an empty list, so callers
        // must test it before dereferencing.
        if (c.favourites.empty()) {
            EXPECT_FALSE(favourites.has_value());
        } else {
            ASSERT_TRUE(favourites.has_value());
            EXPECT_EQ(keys_of(*favourites), c.favourites);
        }
        // The raw log is compared too, because different logs can read the same: a blanked slot
        // and one never written both give no favourite.
        EXPECT_EQ(slots(), c.slots);
        for (const std::string& key : c.favourites)
            EXPECT_TRUE(likes.is_like_this_content(key));
    }
}

TEST_F(HistoryAndFavourites, NullHelpersAndHeartSizes) {
    const LikeManager likes;
    Records records{advert("A"), advert("B")};
    // Besides returning the list, the call sets the entries of the given vector to null; the next
    // check depends on that.
    EXPECT_EQ(keys_of(likes.listDataset_init_null(records)),
              (std::vector<std::string>{"null", "null"}));
    // When only nulls were present the result is absent, in line with the favourites above.
    EXPECT_FALSE(likes.listDataset_remove_null(records).has_value());
    // Slot 0 is still null, so the result below holds one record, moved up from position 1.
    records[1] = advert("B");
    EXPECT_EQ(keys_of(*likes.listDataset_remove_null(records)), std::vector<std::string>{"B"});

    auto& sprite = engine_.create_object("heart").add<widgets::Sprite>();
    // The flag picks the size for a filled heart, 72 by 75, or for an outline, 67 by 69. The call
    // takes the object and not the sprite.
    likes.set_sprite_size(true, sprite.object());
    EXPECT_EQ(sprite.width(), 72);
    EXPECT_EQ(sprite.height(), 75);
    likes.set_sprite_size(false, sprite.object());
    EXPECT_EQ(sprite.width(), 67);
    EXPECT_EQ(sprite.height(), 69);
    EXPECT_EQ(likes.full_heart_sprite_name, "appbar.heart");
    EXPECT_EQ(likes.outline_heart_sprite_name, "appbar.heart.outline");
}

TEST_F(HistoryAndFavourites, HistoryFlagsAndStudiedTimes) {
    const StudyHistory_Manager history;
    // A key that was never stored reads as not studied, not deleted and with time -1, so no setup
    // is needed before asking.
    EXPECT_FALSE(history.is_this_history_registerd("A"));
    EXPECT_FALSE(history.is_this_deleted_registerd("A"));
    EXPECT_EQ(history.get_studied_time_timeStamp("A"), -1);

    // The time is stored as whole seconds since 1970 in UTC: noon on 1 March 2024 is 1709294400.
    // The clock can be released straight after, since the value is already in the store.
    base::DateTime::set_fixed_now_for_tests(*base::DateTime::from_fields(2024, 3, 1, 12, 0, 0));
    history.register_to_history("A");
    base::DateTime::set_fixed_now_for_tests(std::nullopt);
    EXPECT_EQ(engine_.prefs().get_string("A_history"), "TRUE");
    EXPECT_EQ(engine_.prefs().get_string("A_studied_time"), "1709294400");
    EXPECT_TRUE(history.is_this_history_registerd("A"));
    EXPECT_EQ(history.get_studied_time_timeStamp("A"), 1709294400);

    history.register_to_deleted("A");
    EXPECT_EQ(engine_.prefs().get_string("A_deleted"), "TRUE");
    // Taking a mark back writes "FALSE" and does not remove the key. Leaving the history also
    // resets the studied time to -1.
    history.unregister_to_deleted("A");
    EXPECT_EQ(engine_.prefs().get_string("A_deleted"), "FALSE");
    history.unregister_to_history("A");
    EXPECT_EQ(engine_.prefs().get_string("A_history"), "FALSE");
    EXPECT_EQ(engine_.prefs().get_string("A_studied_time"), "-1");

    // Only the exact text "TRUE" counts. Another case, a trailing space or a 1 reads as not
    // studied.
    for (const char* stored : {"true", "TRUE ", "1"}) {
        engine_.prefs().set_string("B_history", stored);
        EXPECT_FALSE(history.is_this_history_registerd("B")) << stored;
    }
    // The whole text must be an integer. "12.5" is not cut to 12 and the leading space in " 5" is
    // not skipped; both fall back to -1.
    for (const char* stored : {"soon", "12.5", "", " 5"}) {
        engine_.prefs().set_string("B_studied_time", stored);
        EXPECT_EQ(history.get_studied_time_timeStamp("B"), -1) << '"' << stored << '"';
    }
}

// Later times come first and equal times keep the list order. Unreadable text counts as -1, so A
// with "-1" and C with "junk" tie behind B. The last case uses seconds beyond the 32-bit limit of
// 2147483647.
TEST_F(HistoryAndFavourites, StudiedTimeOrderAsATable) {
    const StudyHistory_Manager history;
    const struct {
        const char* why;
        std::vector<std::pair<const char*, const char*>> times;  // key, stored studied time
        std::vector<std::string> order;
    } cases[] = {
        {"latest first", {{"A", "100"}, {"B", "300"}, {"C", "200"}}, {"B", "C", "A"}},
        {"ties keep the list order", {{"A", "5"}, {"B", "7"}, {"C", "5"}}, {"B", "A", "C"}},
        {"never studied last", {{"A", "-1"}, {"B", "1"}, {"C", "junk"}}, {"B", "A", "C"}},
        {"64-bit times", {{"A", "4102444800"}, {"B", "99999999999"}}, {"B", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Records records;
        for (const auto& [key, time] : c.times) {
            // Written straight to the store, because registering could never produce "junk". Each
            // case overwrites the times of the keys it uses, so no reset is needed between them.
            engine_.prefs().set_string(std::string(key) + "_studied_time", time);
            records.push_back(advert(key));
        }
        EXPECT_EQ(keys_of(history.reorder_by_studiedTime(records)), c.order);
    }

    SCOPED_TRACE("A, then B, then A again");
    // There is one studied time per key and studying again overwrites it. A's time moves from 1:00
    // to 3:00 and passes B's 2:00; had the first time been kept, B would lead.
    Records records{advert("A"), advert("B")};
    base::DateTime::set_fixed_now_for_tests(*base::DateTime::from_fields(2024, 3, 1, 1, 0, 0));
    history.register_to_history("A");
    base::DateTime::set_fixed_now_for_tests(*base::DateTime::from_fields(2024, 3, 1, 2, 0, 0));
    history.register_to_history("B");
    base::DateTime::set_fixed_now_for_tests(*base::DateTime::from_fields(2024, 3, 1, 3, 0, 0));
    history.register_to_history("A");
    base::DateTime::set_fixed_now_for_tests(std::nullopt);
    EXPECT_EQ(keys_of(history.reorder_by_studiedTime(records)),
              (std::vector<std::string>{"A", "B"}));
}

}  // namespace
