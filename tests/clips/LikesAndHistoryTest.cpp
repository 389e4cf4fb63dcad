// Favourites and study history: the preference slots they write, as existing installations hold
// them, and the lists they read back from the catalogue.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clips/Vesk_Study_history_manager.h"
#include "clips/vesk_Like_manager.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/engine/PrefStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Records = vesk_DownloadDB_process::Records;

// Sets only what these lists depend on, the file code and the error mark; everything else keeps
// its default.
std::shared_ptr<vesk_ListDataSet> record(const std::string& code, bool error = false) {
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = code;
    r->is_having_error = error;
    return r;
}

// An absent list and an empty one both give no codes, so tests that care about the difference
// check has_value() themselves.
std::vector<std::string> codes(const vesk_DownloadDB_process::OptionalRecords& records) {
    std::vector<std::string> out;
    if (records)
        for (const auto& r : *records)
            out.push_back(r->common_fileName);
    return out;
}

class SlotsTest : public enginetest::EngineTest {
  protected:
    // The history looks its clips up in the static catalogue, which would carry over from one test
    // to another. Clearing it on both sides protects this test and the next one.
    SlotsTest() { vesk_Statics::reset_for_tests(); }
    ~SlotsTest() override { vesk_Statics::reset_for_tests(); }

    engine::PrefStore& prefs() { return engine_.prefs(); }
    // Slots 0 .. last of a list, as stored (the marker where nothing was written).
    std::vector<std::string> slots(std::string_view prefix, std::string_view index_key,
                                   std::string_view marker) {
        std::vector<std::string> out;
        // The stored number is the highest slot, not a count: 2 means three slots, and the default
        // of -1 makes the loop run zero times.
        const int last = prefs().get_int(index_key, -1);
        for (int i = 0; i <= last; ++i)
            out.push_back(prefs().get_string(std::string(prefix) + std::to_string(i), marker));
        return out;
    }
    std::vector<std::string> like_slots() {
        return slots(vesk_Like_manager::kSlotPrefix, vesk_Like_manager::kLastIndexKey,
                     vesk_Like_manager::kEmptySlot);
    }
    std::vector<std::string> history_slots() {
        return slots(Vesk_Study_history_manager::kSlotPrefix,
                     Vesk_Study_history_manager::kLastIndexKey,
                     Vesk_Study_history_manager::kEmptySlot);
    }
};

TEST_F(SlotsTest, FavouriteToggleTable) {
    // One row: the preferences before, the codes toggled one after another, what each toggle
    // returned, and the slots afterwards. The expected slots run up to the stored last index, with
    // the marker standing for cleared and unwritten slots alike.
    struct Case {
        const char* name;
        std::map<std::string, std::string>
            stored;  // preferences before, as installations hold them
        // -1 leaves the index key unwritten, as on an installation that never had a favourite.
        int stored_last;
        std::vector<std::string> toggles;
        std::vector<bool> added;
        std::vector<std::string> slots_after;
        // Can be true although the last toggle returned false. With "a" in slots 2 and 5,
        // cancelling clears slot 5 only, and slot 2 still makes it a favourite.
        bool still_liked;  // of the last toggled code
    };
    // Adding always goes one past the last index, even if lower slots are free. For "a" toggled
    // three times: slot 0 is written, slot 0 is cleared, then slot 1 is written, which leaves
    // "nothing", "a".
    const Case cases[] = {
        {"first favourite ever", {}, -1, {"a"}, {true}, {"a"}, true},
        {"toggled twice: the slot stays cleared, the index stays raised",
         {},
         -1,
         {"a", "a"},
         {true, false},
         {"nothing"},
         false},
        {"add, cancel, add again",
         {},
         -1,
         {"a", "a", "a"},
         {true, false, true},
         {"nothing", "a"},
         true},
        {"stored twice: only the highest slot is cleared",
         {{"like_0", "b"}, {"like_2", "a"}, {"like_5", "a"}},
         5,
         {"a"},
         {false},
         {"b", "nothing", "a", "nothing", "nothing", "nothing"},
         true},
        {"cleared slots are never reused",
         {{"like_0", "nothing"}, {"like_1", "b"}},
         1,
         {"c"},
         {true},
         {"nothing", "b", "c"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one preference store, so slots of the row before must go. Slot 5 is the
        // highest a row uses; a row that goes past 8 needs a higher bound here.
        for (int i = 0; i <= 8; ++i)
            prefs().remove("like_" + std::to_string(i));
        prefs().remove(vesk_Like_manager::kLastIndexKey);
        for (const auto& [key, value] : c.stored)
            prefs().set_string(key, value);
        if (c.stored_last >= 0) prefs().set_int(vesk_Like_manager::kLastIndexKey, c.stored_last);

        std::vector<bool> added;
        // Each toggle starts from the slots the one before it left, so the order of the codes
        // matters. The result is true for an added favourite and false for a cancelled one.
        for (const std::string& code : c.toggles)
            added.push_back(vesk_Like_manager::toggle_like_this(code));
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(like_slots(), c.slots_after);
        EXPECT_EQ(vesk_Like_manager::is_like_this(c.toggles.back()), c.still_liked);
    }
}

TEST_F(SlotsTest, NoFavouritesReadAsNoneAndAnAbsentList) {
    EXPECT_FALSE(vesk_Like_manager::is_like_this("a"));
    EXPECT_FALSE(vesk_Like_manager::get_like_listDataset({record("a")}).has_value());
    // "nothing" is a marker, never a clip.
    prefs().set_int(vesk_Like_manager::kLastIndexKey, 0);
    // The index now claims slot 0, but no string was ever written there. An unwritten slot must
    // count as a cleared one.
    EXPECT_FALSE(vesk_Like_manager::is_like_this("x"));
    // Even a catalogue record whose code equals the marker must not be matched by an empty slot.
    EXPECT_FALSE(vesk_Like_manager::get_like_listDataset({record("nothing")}).has_value());
}

TEST_F(SlotsTest, FavouritesListIsNewestFirstEachOnceAndOnlyWhatTheCatalogueHolds) {
    // Oldest to newest: a, gone (left the catalogue), b, cleared, a again, broken.
    const std::vector<std::string> stored = {"a", "gone", "b", "nothing", "a", "broken"};
    // The position in stored is the slot number, so the last entry is the newest favourite.
    for (std::size_t i = 0; i < stored.size(); ++i)
        prefs().set_string("like_" + std::to_string(i), stored[i]);
    prefs().set_int(vesk_Like_manager::kLastIndexKey, static_cast<int>(stored.size()) - 1);

    // Lists b before a, so the expected order a, b can only come from the slots.
    const Records catalogue = {record("b"), record("a"), record("c"), record("broken", true)};
    // Read from slot 5 down: "broken" is an error record, "a" is taken, slot 3 is cleared, "b" is
    // taken, "gone" has no record, and the "a" in slot 0 is a repeat.
    EXPECT_EQ(codes(vesk_Like_manager::get_like_listDataset(catalogue)),
              (std::vector<std::string>{"a", "b"}));
    // Reading changes no slot: the favourite that left the catalogue keeps its slot.
    EXPECT_EQ(like_slots(), stored);
    // When no favourite has a record the result is absent, not an empty list.
    EXPECT_FALSE(vesk_Like_manager::get_like_listDataset({record("c")}).has_value());
}

TEST_F(SlotsTest, StudyingAgainMovesTheClipToTheNewestSlot) {
    // A goes to slot 0 and B to slot 1. Saving A again clears slot 0 and writes slot 2, so a clip
    // is stored once, and slot order is the order of study.
    Vesk_Study_history_manager::save_history("A");
    Vesk_Study_history_manager::save_history("B");
    Vesk_Study_history_manager::save_history("A");
    EXPECT_EQ(history_slots(), (std::vector<std::string>{"nothing!!!!!", "B", "A"}));
    // The index rises with each save here, even though only two clips are stored.
    EXPECT_EQ(prefs().get_int(Vesk_Study_history_manager::kLastIndexKey, -1), 2);

    // Set only after the saves, which work with file codes alone. Loading needs it to turn codes
    // into records.
    vesk_Statics::total_listDataSet = Records{record("A"), record("B")};
    EXPECT_EQ(codes(Vesk_Study_history_manager::load_history(30, false)),
              (std::vector<std::string>{"A", "B"}));
}

TEST_F(SlotsTest, HistoryCapCountsEntriesNotRecordsFound) {
    for (const char* code : {"A", "B", "C"})
        Vesk_Study_history_manager::save_history(code);
    vesk_Statics::total_listDataSet = Records{record("A"), record("B")};  // C left the catalogue
    // The two newest entries are C and B. C uses up one of the two places though it has no record,
    // so B comes back alone and A is not fetched to fill the gap.
    EXPECT_EQ(codes(Vesk_Study_history_manager::load_history(2, true)),
              (std::vector<std::string>{"B"}));
    // A cap of three reaches A as well: C is passed over, and B and A remain, newest first.
    EXPECT_EQ(codes(Vesk_Study_history_manager::load_history(3, false)),
              (std::vector<std::string>{"B", "A"}));
}

TEST_F(SlotsTest, HistoryReadsInstalledSlotsWithItsOwnMarker) {
    EXPECT_FALSE(Vesk_Study_history_manager::load_history(30, false).has_value());
    // Written by an earlier installation: a cleared slot, an unwritten one (slot 2) and an error
    // record of the catalogue. The favourites' marker is a file code to the history.
    prefs().set_string("studied_0", "A");
    prefs().set_string("studied_1", "nothing!!!!!");
    prefs().set_string("studied_3", "nothing");
    prefs().set_string("studied_4", "E");
    // The index covers slot 2 as well, which has no stored value, so loading has to get past a
    // gap.
    prefs().set_int(Vesk_Study_history_manager::kLastIndexKey, 4);
    vesk_Statics::total_listDataSet = Records{record("A"), record("E", true)};
    // From slot 4 down: E is an error record, "nothing" has no record, slot 2 is unwritten, slot 1
    // is cleared, and A in slot 0 is left.
    EXPECT_EQ(codes(Vesk_Study_history_manager::load_history(30, false)),
              (std::vector<std::string>{"A"}));

    // Deleting writes the marker into the slot and keeps the index, so the slots above do not
    // move.
    Vesk_Study_history_manager::delete_if_saved("A");
    EXPECT_EQ(prefs().get_string("studied_0"), "nothing!!!!!");
    EXPECT_FALSE(Vesk_Study_history_manager::load_history(30, false).has_value());
    // The freed slot 0 is not used again. The index was 4, so A goes to slot 5 and the index
    // becomes 5.
    Vesk_Study_history_manager::save_history("A");
    EXPECT_EQ(prefs().get_string("studied_5"), "A");
    EXPECT_EQ(prefs().get_int(Vesk_Study_history_manager::kLastIndexKey, -1), 5);
}

}  // namespace
