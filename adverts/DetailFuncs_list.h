#pragma once
// The advert list scene's companion component on "0_SceneManager": the catalogue (download,
// cache, the makers' PC folder), the orders and filters over arrays of records, and the study
// history's list operations (history only, delete one, delete all). Orders are stable: equal
// keys keep their input order. A package folder is deleted before its advert leaves the history,
// so a folder that cannot be deleted is never shown as deleted; the user is told instead.
//
// Thumbnails: one picture per advert in Pelto_Statics::local_thumbs_path (content key +
// ".img_thumb"). A fresh list fetches the missing ones: more than five as the password-protected
// archive "thumbs.zip", which is unpacked into a staging folder and swapped in whole only when it
// unpacked and holds pictures (else the old pictures stay and the fetch counts as failed); fewer
// one by one, each kept only when its whole 2xx body decodes as a picture. A failed fetch runs
// once more; what is still missing shows the fallback picture "noimg". Pictures are decoded on
// the engine's image decoder, never on the frame loop, and only the two preview textures hold
// one, so the pictures held stay two however many adverts there are. Requests, decodes and the
// unpacking end with the component.
//
// The list: rows made from a template (one per record, in order), their tints, delete mode,
// the tab colours, the culling of rows outside the band of world y kCullMinY..kCullMaxY every
// kCullSeconds, the scroll value per level kept in the preference store, and the Back key.
//
// Going to an advert: whether its package is on the phone and up to date, the two prompts with
// the package size, the download with its progress popup and its cancel, and the hand-over to
// "2_Study". The advert being handed over travels with the hand-over (one at a time); a
// cancelled download keeps the package that was there and reloads the list where it stood.
// These reach the list's controller (SceneManager_list) on the same object; without one they
// log and do nothing.
//
// Operations that buttons may name: "delete_all_onHistory", "onClick_cancel_download",
// "goto_studyScene"; the routines "IEnum_get_contentList_viaServer", "IEnum_download_contents".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "adverts/GetInfo_viaWUX.h"
#include "adverts/StudyHistory_Manager.h"
#include "core/FileManager.h"
#include "core/ListDataSet.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/base/BackgroundTask.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/ImageDecoder.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Texture.h"

class SceneManager_list;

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

    // Thumbnails: a missing folder counts as this many missing pictures; more missing than
    // kMaxSingleFetches fetch the archive; a list opened offline may miss kMaxLackedThumbsOffline.
    static constexpr int kFolderMissingCount = 100;
    static constexpr int kMaxSingleFetches = 5;
    static constexpr int kMaxLackedThumbsOffline = 14;
    static constexpr const char* kThumbArchive = "thumbs.zip";
    static constexpr const char* kServerThumbExtension = ".jpg";
    static constexpr const char* kNoImage = "noimg";
    static constexpr const char* kLoadingPopupName = "Loading_popup";
    static constexpr float kCrossFadeSeconds = 0.3f;
    // The search mark slides in, stays, and slides out.
    static constexpr float kSearchMarkInX = 191.0f;
    static constexpr float kSearchMarkOutX = 286.0f;
    static constexpr float kSearchMarkSlideSeconds = 0.5f;
    static constexpr double kSearchMarkStaySeconds = 2.0;

    // Outcome of the last catalogue download.
    bool is_succeed_get_contentList_from_server = false;
    Pelto_Statics::ListDataSets downloaded_listDataSets;
    // Outcome of the last thumbnail fetch, and the running archive request.
    bool is_succeed_get_thumbs_from_server = false;
    http::Pending www_thumbs_for_all;

    // The rows: background tints of a studied and of a deleted advert, the tab colours, the
    // stars and sentence count, the culling band (world y, bounds inside) and its period.
    static constexpr widgets::Color kStudiedTint = widgets::Color::from_bytes(254, 128, 128, 32);
    static constexpr widgets::Color kDeletedTint = widgets::Color::from_bytes(235, 235, 235, 255);
    static constexpr widgets::Color kTabUnselected = widgets::Color::from_bytes(109, 109, 109, 255);
    static constexpr widgets::Color kTabSelected = widgets::Color::from_bytes(254, 128, 128, 255);
    static constexpr const char* kSentenceSuffix = " 문장";
    static constexpr float kCullMinY = -4.7f;
    static constexpr float kCullMaxY = 0.4f;
    static constexpr double kCullSeconds = 0.1;
    static constexpr double kScrollSaveSeconds = 0.5;

    // Going to an advert: the prompts, the download popup's message and the failure.
    static constexpr const char* kAskDownloadAbsent =
        "컨텐츠 학습 파일을 다운로드\r\n받으시겠습니까? (";
    static constexpr int kAskDownloadAbsentFontSize = 26;
    static constexpr const char* kAskDownloadUpdate =
        "해당 컨텐츠는 업데이트되었습니다.\r\n 다운로드 받으시겠습니까? (";
    static constexpr const char* kAskDownloadUpdateEnd = ")\r\nNo를 누르시면 학습을 진행합니다.";
    static constexpr int kAskDownloadUpdateFontSize = 32;
    static constexpr const char* kDownloading = "컨텐츠를 다운로드합니다. (";
    static constexpr const char* kDownloadingEnd = ")\r\n잠시 기다려 주세요 ...";
    static constexpr const char* kDownloadFailed =
        "다운로드에 실패하였습니다.\r\n 네트워크를 확인하십시오.";

    DetailFuncs_list();

    // ---- orders and filters ----
    // Every record's key (get_ordering_score(false)); then highest key first, or with
    // `dont_care_time` highest score first. In place.
    Records& reorder_by_time_and_level(Records& records, bool dont_care_time) const;
    // The records of `level`, in order.
    Records get_list_byLevel(const Records& records, ListDataSet::Level level) const;
    // The records uploaded strictly after now (local) less Pelto_Statics::new_gap_days days.
    Records get_new_listOnly(const Records& records) const;
    static bool is_new_content(const ListDataSet& record);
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

    // ---- thumbnails ----
    // Fetches the missing pictures of `records` (the archive when more than kMaxSingleFetches
    // are missing, else one by one), each way once more when it failed. Nothing is fetched
    // outside the RELEASE operate mode. The loading popup is found by name.
    engine::Routine IEnum_download_thumbs_ifNeed(Records records, engine::ObjectRef loading_popup);
    // The archive, its progress on the loading popup's bar; the success flag tells the outcome.
    engine::Routine IEnum_get_thumbsALL_viaServer();
    engine::Routine IEnum_check_thumbProgress();
    // The missing pictures one by one; the success flag is false when none arrived.
    engine::Routine IEnum_get_thumbs_individually(std::string folder, Records records);
    // kFolderMissingCount when the folder is missing (or cannot be listed); else how many records
    // lack their picture (exact, case-sensitive names).
    int get_lacked_thumbsCounts_onLocal(const std::string& folder, const Records& records) const;
    // The content keys lacking their picture, in record order; nothing when the folder is missing.
    std::optional<std::vector<std::string>> get_lackedThumb_commonName_onLocal(
        const std::string& folder, const Records& records) const;
    bool do_have_Thumbs_onLocal(const std::string& folder, const Records& records) const;
    // Whether a list that could not download its catalogue may open on the saved one: records,
    // the thumbnail folder, and at most kMaxLackedThumbsOffline pictures missing.
    bool can_open_with_saved_list(const Records& saved) const;

    // The picture file decoding off the frame loop; an empty ticket (logged) when it does not
    // exist or the path is empty.
    widgets::DecodeTicket get_img(const std::string& path);
    // Where the record's picture is in the operate mode: the makers' PC folder, the thumbnail
    // folder, or nothing (TEST_ONE_IN_EDITOR, or a key that is no plain name).
    std::string get_thumb_path(const ListDataSet& record) const;
    // The first record's, or the record's, picture into `texture` without a fade; texture 1 is
    // in front afterwards. The mark follows the record.
    void show_firstThumb(const Records& records, engine::Ref<widgets::Texture> texture,
                         engine::ObjectRef mark);
    void show_oneThumb(const Record& record, engine::Ref<widgets::Texture> texture,
                       engine::ObjectRef mark);
    // The record's picture into the texture behind, which then fades in over the one in front
    // (kCrossFadeSeconds); the two change places once the picture is decoded. A newer preview
    // replaces one still decoding.
    void show_Thumb_withAni(const Record& record, engine::Ref<widgets::Texture> texture1,
                            engine::Ref<widgets::Texture> texture2);
    void texture_animation(widgets::Texture& hide, widgets::Texture& show);
    // Shown as "NEW" for a record uploaded within Pelto_Statics::new_gap_days, else hidden.
    void set_Pic_mark_accordingly(const Record& record, engine::ObjectRef mark);

    // The thumbnail folder's staging twin, where the archive is unpacked before the swap.
    static std::filesystem::path thumb_staging_folder();

    // ---- search ----
    void show_searched_mark(engine::ObjectRef mark);
    engine::Routine IEnum_show_searched_mark(engine::ObjectRef mark);

    // ---- the list ----
    // One row per record from `row_template` (shown while the rows are made, hidden after),
    // each a copy under the template's parent with its scale, `gapY` further down than the one
    // before; the rows in record order.
    std::vector<engine::ObjectRef> make_listItems(const Records& records,
                                                  engine::GameObject& row_template, float gapY);
    // Every "[" as "【" and every "]" as "】".
    static std::string remove_parenthesis(std::string text);
    // Every row's go button hidden and delete button shown, and the delete-all button shown; or
    // the reverse. A missing delete-all button is skipped.
    void set_deleteMode(const std::vector<engine::ObjectRef>& rows, engine::ObjectRef delete_all);
    void unset_deleteMode(const std::vector<engine::ObjectRef>& rows, engine::ObjectRef delete_all);
    // The three tabs unselected, then the tab of the list mode selected (none for search
    // results); a tab's first two children take its colours.
    void show_btn_effect(engine::ObjectRef all, engine::ObjectRef like, engine::ObjectRef history);
    void set_btn_slected(engine::GameObject& button);
    void set_btn_unselected(engine::GameObject& button);
    // One pass of the culling: each row's content (and its tap area beside it) on exactly while
    // the row is in the band; a row is touched only when its state changes.
    static void cull_rows(const std::vector<engine::ObjectRef>& rows);
    // A pass at once, then one every kCullSeconds until the scene ends.
    engine::Routine IEnum_control_drawCall(std::vector<engine::ObjectRef> rows);
    // After `delay`, in ALL, the bar takes the value stored for the selected level.
    engine::Routine IEnum_set_scrollBar_value_to_saved(engine::Ref<widgets::ScrollBar> bar,
                                                       double delay);
    // Every kScrollSaveSeconds, in ALL, the bar's value is stored for the selected level.
    engine::Routine IEnum_remember_scrollBar(engine::Ref<widgets::ScrollBar> bar);
    // The preference of the level's scroll value ("level_1_scroll", ...).
    static std::string level_scroll_key(Pelto_Statics::SELECTED_LEVEL level);
    // Back without delete mode: leaves for "SELECTOR" while the level selector shows, else
    // shows it.
    void operate_backKey(engine::ObjectRef level_selector_obj);
    // A fresh closing popup from the controller's template under its `uiroot2_camera`.
    void show_end_popup();
    // Lists on iOS devices and in the macOS editor hold only the adverts marked for iOS.
    static bool is_ios_listing();
    Records get_listDatset_for_iosReview(const Records& records) const;

    // ---- going to an advert ----
    // The package folder holds the advert's video and study file.
    bool do_we_have_contentFile(const ListDataSet& record) const;
    // The catalogue's update time is not later than the one stored with the package.
    bool is_contentFile_latest(const ListDataSet& record) const;
    // The prompts; Yes downloads (IEnum_download_contents). No closes the first; on the second
    // it studies the package on the phone.
    void ask_download_as_no_data(TwoBtn_popupManager& popup, const Record& record);
    void ask_download_for_newUpdate(TwoBtn_popupManager& popup, const Record& record);
    // The advert's package with the progress popup; then the study, or the failure popup.
    engine::Routine IEnum_download_contents();
    // Stops the download (the package on the phone stays as it was) and reloads the list where
    // it stood.
    void onClick_cancel_download();
    // Remembers where the list stands and loads "2_Study" for the advert handed over.
    void goto_studyScene();
    // The advert of the hand-over under way (the record the prompts were shown for).
    const Record& handed_over() const { return handoff_; }
    void hand_over(const Record& record);
    bool is_downloading() const { return downloading_; }
    // The list is being left (for the study, or reloaded after a cancel).
    bool is_leaving() const { return leaving_; }

  protected:
    void on_destroy() override;

  private:
    // False (logged) when the folder could not be deleted.
    bool delete_package(const std::string& content_key) const;
    void reload_list() const;
    void show_message(const std::string& message, bool reload_after);
    // The record's picture (the fallback when it cannot be had) into `target`; with `behind`,
    // then the cross-fade to it and the preview mode `front`.
    engine::Routine IEnum_show_preview(std::string path, engine::Ref<widgets::Texture> target,
                                       engine::Ref<widgets::Texture> behind,
                                       Pelto_Statics::SHOW_THUMB_MODE front);
    void start_preview(const std::string& path, engine::Ref<widgets::Texture> target,
                       engine::Ref<widgets::Texture> behind, Pelto_Statics::SHOW_THUMB_MODE front);

    void show_delete_buttons(const std::vector<engine::ObjectRef>& rows,
                             engine::ObjectRef delete_all, bool on);
    static void paint_tab(engine::GameObject& button, widgets::Color color);
    void prepare_prompt(const Record& record);
    float list_scroll_value() const;
    SceneManager_list* controller() const;

    GetInfo_viaWUX getInfo_viaWUX;
    FileManager fileManager;
    StudyHistory_Manager studyHistory;
    base::BackgroundTask thumb_install_;
    engine::RoutineId preview_routine_ = 0;
    Record handoff_;
    bool downloading_ = false;
    bool download_cancelled_ = false;
    bool leaving_ = false;
};
