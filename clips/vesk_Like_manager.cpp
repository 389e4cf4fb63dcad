/*
 * Keeps clip favourites in the current engine's preference store, using small helpers that turn a
 * slot number into a key. Lookups walk the slots from 0 to the stored last index; when no index is
 * stored it reads as -1, so the loops run zero times. The record query builds the newest-first
 * code list and uses a code's position in it as the output order.
 */
#include "clips/vesk_Like_manager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "clips/vesk_ListDataSet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

std::string slot_key(int index) {
    return fmt::format("{}{}", vesk_Like_manager::kSlotPrefix, index);
}

engine::PrefStore& store() {
    return engine::current().prefs();
}

int last_index() {
    return store().get_int(vesk_Like_manager::kLastIndexKey, vesk_Like_manager::kNoSlot);
}

std::string slot_text(int index) {
    return store().get_string(slot_key(index), vesk_Like_manager::kEmptySlot);
}

}  // namespace

bool vesk_Like_manager::is_like_this(std::string_view fileName) {
    const int last = last_index();
    for (int i = 0; i <= last; ++i)
        if (slot_text(i) == fileName) return true;
    return false;
}

bool vesk_Like_manager::toggle_like_this(std::string_view fileName) {
    const int last = last_index();
    int found = kNoSlot;
    // There is no early exit, so the highest matching slot wins: with A in slots 0 and 2, slot 2
    // is the one cleared.
    for (int i = 0; i <= last; ++i)
        if (slot_text(i) == fileName) found = i;
    if (found != kNoSlot) {
        store().set_string(slot_key(found), kEmptySlot);
        return false;
    }
    // The slot first, then the index: an interrupted add leaves the index where it was.
    store().set_string(slot_key(last + 1), fileName);
    store().set_int(kLastIndexKey, last + 1);
    return true;
}

std::vector<std::string> vesk_Like_manager::liked_codes_newest_first() {
    std::vector<std::string> codes;
    for (int i = last_index(); i >= 0; --i) {
        std::string text = slot_text(i);
        if (text != kEmptySlot) codes.push_back(std::move(text));
    }
    return codes;
}

vesk_Like_manager::OptionalRecords vesk_Like_manager::get_like_listDataset(
    const Records& in_listDataSet) {
    const std::vector<std::string> codes = liked_codes_newest_first();
    Records cells(codes.size());
    for (const auto& record : in_listDataSet) {
        if (!record || record->is_having_error) continue;
        // The first match is the newest position of a code. With codes {C, A, C}, the record of C
        // goes to cell 0 and that of A to cell 1; cell 2 stays null and is dropped below.
        const auto at = std::find(codes.begin(), codes.end(), record->common_fileName);
        if (at != codes.end()) cells[static_cast<std::size_t>(at - codes.begin())] = record;
    }
    Records filled;
    for (auto& cell : cells)
        if (cell) filled.push_back(std::move(cell));
    return vesk_DownloadDB_process::arraylist_to_array(std::move(filled));
}
