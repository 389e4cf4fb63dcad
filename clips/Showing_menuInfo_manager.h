#pragma once
// The English category menu's reader, on the clip main scene's "0_SceneManager". The menu is a
// text on the makers' server: records separated by "@", each "code#title#weight#latest"
// (String_works splitting: leading white space dropped, the last piece also trailing). A record
// with fewer than four fields or a weight that is no integer is skipped with a log line, and the
// code "zuiqinaideni" always takes weight 5. Entries are ordered by grade, highest first, equal
// grades in text order: a stable sort that ends for every weight (One_edited_menu_infos orders
// by weight, then date, exactly). A text without "@" is one record.
//
// The fetch replaces vesk_Statics::edited_menu_info_list only when it succeeded; a failure sets
// `is_error` and leaves the stored entries as they were, and a text without one valid record
// keeps the stored entries (an empty menu when there are none yet). The re-scoring adds the
// upload date of each entry's newest clip to its grade from the text, so among equal weights
// newer clips come first; an entry whose code matches no clip keeps its text grade. Re-scoring
// again gives the same order.
#include <memory>
#include <string_view>
#include <vector>

#include "clips/One_edited_menu_infos.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Showing_menuInfo_manager : public engine::Component {
  public:
    using Entries = std::vector<std::shared_ptr<One_edited_menu_infos>>;

    static constexpr std::string_view kRecordSeparator = "@";
    static constexpr std::string_view kFieldSeparator = "#";
    static constexpr std::size_t kFieldCount = 4;
    static constexpr std::string_view kLatestTrue = "true";
    static constexpr std::string_view kFixedWeightCode = "zuiqinaideni";
    static constexpr std::int64_t kFixedWeight = 5;

    bool is_error = false;

    // Fetches and reads the menu; the caller waits for it and then reads is_error.
    engine::Routine IEnum_get_menuList();
    void re_scoring_menuList_by_uploadDATE();

    // The menu text's valid records in menu order.
    static Entries read_menu(std::string_view text);
    // Highest grade first, equal grades in their given order.
    static Entries ordered(Entries entries);
};
