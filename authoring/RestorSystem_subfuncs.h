#pragma once
// The fallback-video list builder's companion: the clip content list, the HEAD test of each
// video's copy on the video backup host, and the list written to the makers' server and read
// back. The list holds one record (id, "☣", the backup address) per distinct video id whose copy
// answers with a "Content-Length" above 0, joined by "☠" with none after the last; one record is
// written as that record alone, which the phones' reader takes. Error records and records without
// a link give no id.
//
// The server's list is only replaced by a list proven whole: a HEAD that fails in transport (or
// that the backup host answers with a server error) aborts the build before anything is posted,
// and an empty result is never posted. A content list that does not arrive or does not read
// leaves the records absent and the cached copy as it was. `failure` says what stopped the last
// routine ("" when it ran through). Every write carries the admin token. Requests are routine
// locals, so they end with their routine.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class vesk_ListDataSet;

class RestorSystem_subfuncs : public engine::Component {
  public:
    using Records = std::vector<std::shared_ptr<vesk_ListDataSet>>;
    // A video id and its backup address.
    using Entry = std::pair<std::string, std::string>;

    static constexpr std::string_view kWriterPath =
        "/wuxlor/vesk_chinese_test/Movie_Backup/_phps/Make_backup_list.php";
    static constexpr std::string_view kBackupFolder = "/backup_movie/";
    static constexpr std::string_view kBackupExtension = ".mp4";
    static constexpr std::string_view kBackupHostSetting = "backup_host";

    std::optional<Records> downloaded_listDataSets;
    std::string result_Str;
    bool is_having__thisFile_onServer = false;
    std::string failure;

    engine::Routine IEnum_load_contentsList();
    engine::Routine IEnum_make_backup_movie_list(Records in_listDataSets);
    engine::Routine IEnum_checkFile_on_server(std::string url, int index);

    // The distinct trimmed video ids of the records' links, in list order.
    static std::vector<std::string> video_ids(const Records& records);
    // The backup host's address of an id ("" when the setting names no host).
    static std::string backup_address(std::string_view id);
    // The list text of the entries.
    static std::string list_text(const std::vector<Entry>& entries);
    static std::string writer_url();

  private:
    // Set by IEnum_checkFile_on_server when the answer proves nothing (transport, server error).
    std::optional<std::string> head_failure_;
};
