/*
 * Keeps favourites as numbered preference entries and answers from them directly, with no copy
 * held in memory. Liking appends a slot and raises the stored index, unliking blanks a slot in
 * place, and the lookups walk the slots up to that index. The list of liked records is built by
 * giving every non-blank slot a place, newest first, filling the places from the records passed in
 * and dropping those left null.
 */
#include "adverts/LikeManager.h"

#include <algorithm>

#include "core/ListDataSet.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/Sprite.h"

namespace {

// With -1 for an empty log, loops from 0 up to the last index do nothing and last + 1 makes 0 the
// first slot.
constexpr int kNoSlot = -1;

engine::PrefStore& prefs() {
    return engine::current().prefs();
}

}  // namespace

std::string LikeManager::slot_key(int slot) {
    return kSlotPrefix + std::to_string(slot);
}

int LikeManager::last_index() {
    return prefs().get_int(kLastIndexKey, kNoSlot);
}

bool LikeManager::is_like_this_content(std::string_view content_key) const {
    const int last = last_index();
    for (int slot = 0; slot <= last; ++slot)
        if (prefs().get_string(slot_key(slot), kEmptySlot) == content_key) return true;
    return false;
}

std::optional<LikeManager::Records> LikeManager::get_like_listDataset(
    const Records& records) const {
    std::vector<std::string> names;
    // Walking down from the highest slot puts the newest like first.
    for (int slot = last_index(); slot >= 0; --slot) {
        std::string name = prefs().get_string(slot_key(slot), kEmptySlot);
        if (name != kEmptySlot) names.push_back(std::move(name));
    }
    Records liked(names.size());
    listDataset_init_null(liked);
    for (const auto& record : records) {
        if (!record) continue;
        // The first match wins, so a key standing twice fills only its newest place. Slots A, B, A
        // give the names A, B, A; the records fill the first two places and the third stays null.
        // If two records share a file name, the later one takes the place.
        const auto at = std::find(names.begin(), names.end(), record->common_fileName);
        if (at != names.end()) liked[static_cast<std::size_t>(at - names.begin())] = record;
    }
    base::log_debug("records looked through for favourites: " + std::to_string(records.size()));
    return listDataset_remove_null(liked);
}

void LikeManager::register_like(std::string_view content_key) const {
    base::log_debug("register like");
    operate_click_like_or_unlike_this(content_key, true);
}

void LikeManager::unregister_like(std::string_view content_key) const {
    base::log_debug("register unlike");
    operate_click_like_or_unlike_this(content_key, false);
}

void LikeManager::operate_click_like_or_unlike_this(std::string_view content_key, bool like) const {
    const int last = last_index();
    int highest = kNoSlot;
    // The scan does not stop at a match, so it ends with the highest slot that holds the key.
    for (int slot = 0; slot <= last; ++slot)
        if (prefs().get_string(slot_key(slot), kEmptySlot) == content_key) highest = slot;
    if (like) {
        // The text is written before the index, so the index does not count a slot that has yet to
        // be filled.
        prefs().set_string(slot_key(last + 1), content_key);
        prefs().set_int(kLastIndexKey, last + 1);
    } else if (highest != kNoSlot) {
        // The last index stays as it is. If a key stands in slots 0 and 2, this blanks 2 and slot
        // 0 still keeps it liked; a key that is in no slot changes nothing.
        prefs().set_string(slot_key(highest), kEmptySlot);
    }
}

LikeManager::Records& LikeManager::listDataset_init_null(Records& records) const {
    std::fill(records.begin(), records.end(), nullptr);
    return records;
}

std::optional<LikeManager::Records> LikeManager::listDataset_remove_null(
    const Records& records) const {
    Records kept;
    std::copy_if(records.begin(), records.end(), std::back_inserter(kept),
                 [](const auto& record) { return record != nullptr; });
    // An empty result becomes nullopt, so callers test for a value and not for size.
    if (kept.empty()) return std::nullopt;
    return kept;
}

void LikeManager::set_sprite_size(bool liked, engine::GameObject& sprite_object) const {
    auto* sprite = sprite_object.get<widgets::Sprite>();
    if (sprite == nullptr) {
        base::log_warning("heart sprite missing on " + sprite_object.name());
        return;
    }
    if (liked)
        sprite->set_size(sprite_width_as_full, sprite_height_as_full);
    else
        sprite->set_size(sprite_width_as_outline, sprite_height_as_outline);
}
