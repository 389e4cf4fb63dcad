#pragma once
// The advert list scene's companion component on "0_SceneManager": the catalogue (download,
// cache, the makers' PC folder), the orders and filters over arrays of records, and the study
// history's list operations (history only, delete one, delete all). Orders are stable: equal
// keys keep their input order. A package folder is deleted before its advert leaves the history,
// so a folder that cannot be deleted is never shown as deleted; the user is told instead.
//
// Operations that buttons may name: "delete_all_onHistory"; the routine
// "IEnum_get_contentList_viaServer".
#include <filesystem>
#include <string>
#include <vector>

#include "adverts/GetInfo_viaWUX.h"
#include "adverts/StudyHistory_Manager.h"
#include "core/FileManager.h"
#include "core/ListDataSet.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class DetailFuncs_list : public engine::Component {
  public:
    using Record = Pelto_Statics::Record;
    using Records = std::vector<Record>;

    static constexpr const char* kAskDeleteAll = "다운받으신 컨텐츠들을\r\n모두 삭제하시겠습니까?";
    static constexpr int kAskDeleteAllFontSize = 26;
    static constexpr const char* kDeleteOneFailed =
        "컨텐츠를 삭제하지 못했습니다.\r\n잠시 후 다시 시도해 주세요.";
    static constexpr const char* kDeleteSomeFailed =
        "삭제하지 못한 컨텐츠가 있습니다.\r\n잠시 후 다시 시도해 주세요.";
    static constexpr int kMessageFontSize = 33;
    static constexpr float kMessageScale = 1.0f;

    // Set in the scene: the list's popups.
    engine::Ref<TwoBtn_popupManager> twoBtn_popup;
    engine::Ref<OneBtn_popupManager> oneBtn_popup;

    // Outcome of the last catalogue download.
    bool is_succeed_get_contentList_from_server = false;
    Pelto_Statics::ListDataSets downloaded_listDataSets;

    DetailFuncs_list();

    // ---- orders and filters ----
    // Every record's key (get_ordering_score(false)); then highest key first, or with
    // `dont_care_time` highest score first. In place.
    Records& reorder_by_time_and_level(Records& records, bool dont_care_time) const;
    // The records of `level`, in order.
    Records get_list_byLevel(const Records& records, ListDataSet::Level level) const;
    // The records uploaded strictly after now (local) less Pelto_Statics::new_gap_days days.
    Records get_new_listOnly(const Records& records) const;
    Records arrayList_to_listDataSet(const Records& list) const;

    // ---- catalogue ----
    // Downloads the advert content list (test or normal address, with the anti-cache suffix);
    // on a whole 2xx reply that reads, keeps its records and replaces the cache file (with the
    // escapes decoded). Any other outcome clears the success flag and leaves the cache as it
    // was; an unreadable reply also clears the records. The request ends with the component.
    engine::Routine IEnum_get_contentList_viaServer();
    // AdvertListError on any fault.
    Records jsonTxt_to_listDataSet(const std::string& text) const;
    // The cache file's records; nothing when it is missing or unreadable.
    Pelto_Statics::ListDataSets do_we_have_saved_listDataSet() const;
    // The makers' PC catalogue from the ".wux" files of Pelto_Statics::pc_wux_path, read once
    // per run into Pelto_Statics::listDataSet_raw. A file that is no study file is left out
    // with a log line; a folder that cannot be listed gives no records and is tried again on
    // the next call.
    Records load_ListDataSet_fromPC() const;
    // The entries whose extension is exactly `extension` (case counts), in order.
    std::vector<std::filesystem::path> file_filtering(
        const std::vector<std::filesystem::path>& entries, const std::string& extension) const;
    Records convert_wuxFile_to_dataSet_forPC(
        const std::vector<std::filesystem::path>& study_files) const;
    // The text of the last ".wux" file of the folder in name order; empty when there is none.
    std::string load_content_viaTestFolder(const std::string& folder) const;

    // ---- history ----
    Records get_list_on_historyOnly(const Records& records) const;
    void show_ask_delete_all_popup();
    // Deletes the package of every studied advert of the catalogue; those deleted leave the
    // history and count as deleted. When all went, the list reloads on ALL with the "no
    // history" message; when a folder could not be deleted, the others still go, that advert
    // stays in the history and a popup says so before the list reloads on HISTORY.
    void delete_all_onHistory();
    // Deletes the advert's package, then takes it out of the history and marks it deleted, and
    // reloads the list (HISTORY, keeping the preview and `scroll_value`, while studied adverts
    // remain; else ALL with the "no history" message). `last_taped` is the list's last tapped
    // record (may be null). When the folder cannot be deleted nothing changes and a popup says
    // so.
    void delete_item_on_history(const Record& record, const Record& last_taped, float scroll_value);

    // The package folder of a content key.
    static std::string package_folder(const std::string& content_key);

  private:
    // False (logged) when the folder could not be deleted.
    bool delete_package(const std::string& content_key) const;
    void reload_list() const;
    void show_message(const std::string& message, bool reload_after);

    GetInfo_viaWUX getInfo_viaWUX;
    FileManager fileManager;
    StudyHistory_Manager studyHistory;
};
