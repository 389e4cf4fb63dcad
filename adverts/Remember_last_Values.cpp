/*
 * Maps the current list mode to static storage for a scroll value and a tapped record. Two lookup
 * functions return a pointer to the mode's slot, and the public operations read or write through
 * it, with null meaning that the mode keeps nothing. The mode is read at each call, so a value is
 * found again only under the mode in which it was saved.
 */
#include "adverts/Remember_last_Values.h"

#include "platform/widgets/ScrollBar.h"

namespace {

using MODE = Pelto_Statics::SHOW_LIST_MODE;

}  // namespace

// Returning an address lets one switch serve both reading and writing. A new mode needs a case
// here and in record_slot().
float* Remember_last_Values::scroll_slot() {
    switch (Pelto_Statics::show_list_mode) {
        case MODE::ALL:
            return &Pelto_Statics::last_scroll_val_all;
        case MODE::LIKE:
            return &Pelto_Statics::last_scroll_val_new;
        case MODE::HISTORY:
            return &Pelto_Statics::last_scroll_val_history;
        case MODE::SEARCHED:
            return nullptr;
    }
    return nullptr;
}

Pelto_Statics::Record* Remember_last_Values::record_slot() {
    switch (Pelto_Statics::show_list_mode) {
        case MODE::ALL:
            return &Pelto_Statics::last_listdataSet_all;
        case MODE::LIKE:
            return &Pelto_Statics::last_listdataSet_new;
        case MODE::HISTORY:
            return &Pelto_Statics::last_listdataSet_history;
        case MODE::SEARCHED:
            return nullptr;
    }
    return nullptr;
}

// The scroll value is saved even when the record is empty. An empty record leaves the earlier one
// in place; forget_lastTaped_thumb() is what clears it.
void Remember_last_Values::memorize_last_scroll_n_thumb_by_showMode(
    const widgets::ScrollBar& bar, const Pelto_Statics::Record& record) {
    if (float* scroll = scroll_slot()) *scroll = bar.value();
    if (record) save_lastTaped_thumb(record);
}

void Remember_last_Values::save_lastTaped_thumb(const Pelto_Statics::Record& record) {
    if (Pelto_Statics::Record* slot = record_slot()) *slot = record;
}

// Empties the current mode's record only; its scroll value stays.
void Remember_last_Values::forget_lastTaped_thumb() {
    if (Pelto_Statics::Record* slot = record_slot()) slot->reset();
}

float Remember_last_Values::get_last_scrollValue_by_showMode() {
    const float* scroll = scroll_slot();
    return scroll == nullptr ? 0.0f : *scroll;
}

Pelto_Statics::Record Remember_last_Values::get_last_listdataSet_by_showMode() {
    const Pelto_Statics::Record* slot = record_slot();
    return slot == nullptr ? nullptr : *slot;
}
