#pragma once
// The clip study history in the preference store: numbered slots "studied_0", "studied_1", ...
// each holding one studied clip's file code, and "last_studied_index", the highest slot ever
// written. Studying a clip clears its oldest live slot with "nothing!!!!!" and writes it into a
// new slot above the highest, so each clip has at most one live slot and the newest is on top.
// Slots are never moved or reused and the index never goes down, so the slots of existing
// installations read the same. No state: every operation reads and writes the current engine's
// store directly.
#include <string_view>

#include "clips/vesk_DownloadDB_process.h"

class Vesk_Study_history_manager {
  public:
    using OptionalRecords = vesk_DownloadDB_process::OptionalRecords;

    static constexpr std::string_view kSlotPrefix = "studied_";
    static constexpr std::string_view kLastIndexKey = "last_studied_index";
    // What a cleared or never written slot holds (not the favourites' marker).
    static constexpr std::string_view kEmptySlot = "nothing!!!!!";
    static constexpr int kNoSlot = -1;

    // Records the clip as the newest history entry.
    static void save_history(std::string_view fileName);
    // Clears the oldest slot holding the file code, if any.
    static void delete_if_saved(std::string_view to_save_fileName);
    // The newest `max_count` entries as records of vesk_Statics::total_listDataSet, newest
    // first. The cap counts entries, not records found: an entry whose clip left the catalogue
    // (or is an error record) uses up a place and adds nothing. Absent when nothing is found.
    static OptionalRecords load_history(int max_count, bool is_print_test);
};
