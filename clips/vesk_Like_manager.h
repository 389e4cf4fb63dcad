#pragma once
// The clip favourites ("likes") in the preference store: numbered slots "like_0", "like_1", ...
// each holding one clip's file code, and "last_like_index", the highest slot ever written. A
// slot is never moved or reused: adding writes the slot above the highest, cancelling
// overwrites the newest slot of the clip with "nothing", and the index never goes down, so the
// slots of existing installations read the same. No state: every operation reads and writes
// the current engine's store directly.
#include <string>
#include <string_view>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"

class vesk_Like_manager {
  public:
    using Records = vesk_DownloadDB_process::Records;
    using OptionalRecords = vesk_DownloadDB_process::OptionalRecords;

    static constexpr std::string_view kSlotPrefix = "like_";
    static constexpr std::string_view kLastIndexKey = "last_like_index";
    // What a cleared or never written slot holds.
    static constexpr std::string_view kEmptySlot = "nothing";
    static constexpr int kNoSlot = -1;

    // Whether any slot 0 .. last_like_index holds the file code.
    static bool is_like_this(std::string_view fileName);
    // Cancels the clip's favourite when a slot holds it (only its highest slot is cleared), else
    // adds it in a new slot; true when the clip was added.
    static bool toggle_like_this(std::string_view fileName);
    // The favourites as records of `in_listDataSet`, newest favourite first, each file code once
    // (at its newest slot); favourites missing from the array and error records are left out.
    // Absent when none is left.
    static OptionalRecords get_like_listDataset(const Records& in_listDataSet);

  private:
    // The slots last_like_index down to 0 that hold a file code, newest first.
    static std::vector<std::string> liked_codes_newest_first();
};
