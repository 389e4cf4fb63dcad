#pragma once
// The advert favourites: an append-only log of numbered slots in the preference store
// ("pelto_like_" + slot, from 0) with the highest slot used in "pelto_last_like_index". A like
// always takes the slot after the highest; an unlike blanks the highest slot holding the key
// with "nothing"; slots are never compacted, so a key may stand in several slots and stays
// liked while any of them holds it. Also sizes the study scene's heart sprite. Uses the current
// engine's store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Pelto_Statics.h"
#include "platform/engine/GameObject.h"

class LikeManager {
  public:
    using Records = std::vector<Pelto_Statics::Record>;

    static constexpr const char* kLastIndexKey = "pelto_last_like_index";
    static constexpr const char* kSlotPrefix = "pelto_like_";
    static constexpr const char* kEmptySlot = "nothing";

    std::string full_heart_sprite_name = "appbar.heart";
    std::string outline_heart_sprite_name = "appbar.heart.outline";
    int sprite_width_as_full = 72;
    int sprite_height_as_full = 75;
    int sprite_width_as_outline = 67;
    int sprite_height_as_outline = 69;

    bool is_like_this_content(std::string_view content_key) const;
    // The records of `records` that are liked, newest like first, one per key; nothing when
    // none is.
    std::optional<Records> get_like_listDataset(const Records& records) const;
    void register_like(std::string_view content_key) const;
    void unregister_like(std::string_view content_key) const;
    void operate_click_like_or_unlike_this(std::string_view content_key, bool like) const;
    Records& listDataset_init_null(Records& records) const;
    // The non-null records in order; nothing when none is left.
    std::optional<Records> listDataset_remove_null(const Records& records) const;
    // The object's sprite at the liked or the outline size.
    void set_sprite_size(bool liked, engine::GameObject& sprite_object) const;

  private:
    static std::string slot_key(int slot);
    static int last_index();
};
