#pragma once
// One entry of the fallback-video list: a clip's video id and the address of the copy of its
// video on the makers' backup host. The list text is the records joined by "☠", each record the
// id, "☣" and the address (the list builder writes it, the main host's reader script serves
// it). Reading is all or nothing: a record without "☣" fails the whole text, so the caller keeps
// the list it had. A text of one record without "☠" is that record; empty records (a trailing
// "☠") add nothing, and an empty text is an empty list. Stateless.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vesk_Statics.h"

class BackupVDO_infos {
  public:
    using List = vesk_Statics::BackupVDOs;

    static constexpr std::string_view kRecordSeparator = "☠";
    static constexpr std::string_view kFieldSeparator = "☣";

    std::string vdo_symbol;
    std::string url;

    // The records of the text in order, or nothing when a record lacks "☣".
    static List get_info_from_wwwTXT(std::string_view www_text);
    // Reads the text into `list`; a text that does not read leaves `list` as it was (false).
    static bool read_list_into(std::string_view www_text, List& list);
    // The ids in order (none for an absent list).
    static std::vector<std::string> make_arrayList_symbols(const List& bis);
    // The address of the first record whose id is exactly `symbol`; "" when there is none.
    static std::string get_url_bySymbol(const List& bis, std::string_view symbol);
};
