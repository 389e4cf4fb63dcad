/*
 * Keeps the history as a run of numbered preference keys that only grows at the top, and reads it
 * back from the top down. A save first blanks the clip's earlier slot, then writes the slot above
 * the last index, so slot order is study order. Loading collects file codes first and then looks
 * each one up in the shared catalogue, which must be filled by then for a record to be found.
 */
#include "clips/Vesk_Study_history_manager.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

using Manager = Vesk_Study_history_manager;

std::string slot_key(int index) {
    return fmt::format("{}{}", Manager::kSlotPrefix, index);
}

engine::PrefStore& store() {
    return engine::current().prefs();
}

int last_index() {
    return store().get_int(Manager::kLastIndexKey, Manager::kNoSlot);
}

std::string slot_text(int index) {
    return store().get_string(slot_key(index), Manager::kEmptySlot);
}

}  // namespace

// Stopping at the first match is enough because save_history calls this before each write. With no
// history the last index is -1 and the loop does not run.
void Vesk_Study_history_manager::delete_if_saved(std::string_view to_save_fileName) {
    const int last = last_index();
    for (int i = 0; i <= last; ++i) {
        if (slot_text(i) == to_save_fileName) {
            store().set_string(slot_key(i), kEmptySlot);
            return;
        }
    }
}

void Vesk_Study_history_manager::save_history(std::string_view fileName) {
    delete_if_saved(fileName);
    // The first save gives -1 + 1 = 0. With A in slot 0 and B in slot 1, saving A again blanks
    // slot 0, writes A to slot 2 and sets the index to 2.
    const int next = last_index() + 1;
    // The slot first, then the index: an interrupted save leaves the index where it was.
    store().set_string(slot_key(next), fileName);
    store().set_int(kLastIndexKey, next);
}

Vesk_Study_history_manager::OptionalRecords Vesk_Study_history_manager::load_history(
    int max_count, bool is_print_test) {
    const int last = last_index();
    if (last == kNoSlot) return std::nullopt;
    std::vector<std::string> codes;
    // Blank slots do not count towards max_count: from blank, B, A with a cap of 2 come A and B. A
    // cap of zero or less collects nothing.
    for (int i = last; i >= 0 && static_cast<int>(codes.size()) < max_count; --i) {
        std::string text = slot_text(i);
        if (text != kEmptySlot) codes.push_back(std::move(text));
    }
    const auto& catalogue = vesk_Statics::total_listDataSet;
    vesk_DownloadDB_process::Records found;
    for (const std::string& code : codes) {
        if (is_print_test) base::log_debug(fmt::format("history: {}", code));
        if (!catalogue) continue;
        for (const auto& record : *catalogue) {
            if (record && record->common_fileName == code) {
                if (!record->is_having_error) found.push_back(record);
                // The first record with this code settles the entry, even when it is an error
                // record and is not added.
                break;
            }
        }
    }
    return vesk_DownloadDB_process::arraylist_to_array(std::move(found));
}
