#pragma once
// The companion of the clip main scene's controller, on "0_SceneManager": the content-list fetch
// with its freshness rule and watchdog, the test-record filter, the category rows, the study-file
// download of a hand-off, the lists opened from the catalogue, the update notice and the
// notification prompt.
//
// The list fetch: the first start of a run downloads; a later one reuses the local copy while it
// is at most 30 minutes old and parses. A reply replaces the local copy only after it parsed; a
// failed request, an unparsable reply and a reply slower than the watchdog all count as one
// failed download (the scene reloads, and after four in a row the network popup sends the user
// back). The watchdog cancels the request it gives up on. Requests and routines end with the
// scene.
//
// Operations that popups may name: "go_out", "onClick_goto_to_update", "show_iosApp_setting".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"

class SmoothScroll_manager;
class scroll_save_load_manager;

class SubFuncs_vesk_main : public engine::Component {
  public:
    using Record = vesk_DownloadDB_process::Record;
    using Records = vesk_DownloadDB_process::Records;
    using OptionalRecords = vesk_DownloadDB_process::OptionalRecords;
    using ScrollMemory = std::shared_ptr<scroll_save_load_manager>;

    // The local copy is fresh for this long after the download that wrote it.
    static constexpr double kFreshMinutes = 30.0;
    static constexpr double kWatchdogSeconds = 3.5;
    // Failed list downloads in a row after which the next start shows the network popup.
    static constexpr int kMaxDownloadErrors = 3;
    static constexpr double kFailedReloadPollSeconds = 1.0;
    static constexpr double kFailedBackupListWaitSeconds = 0.1;
    static constexpr double kPushGuideDelaySeconds = 1.0;
    static constexpr int kStartsBeforePushGuide = 1;
    static constexpr const char* kStartedCountKey = "app_started_count";
    static constexpr const char* kPushGuideShownKey = "showed_popup_to_pushSetting";
    static constexpr const char* kListScene = "1_List_vesk";
    static constexpr const char* kLikeTitle = "♥";
    static constexpr const char* kHistoryTitle = "History";
    static constexpr const char* kTodayUploadsTitle = "오늘 업데이트된 영상";
    static constexpr int kHistoryCount = 30;
    static constexpr const char* kNetworkMessage =
        "네트워크 문제로 인해\r\n프로그램을 진행할 수 없습니다.";
    static constexpr const char* kUpdateTitle = "<업데이트 안내>\r\n\r\n";
    static constexpr const char* kUpdateParseError = "업데이트 정보 파싱 에러";
    // Settings of the build: the store pages the update notice opens.
    static constexpr const char* kAndroidStorePageSetting = "android_store_page";
    static constexpr const char* kIosStorePageSetting = "ios_store_page";
    // The notification prompt's panel slides in from here to there.
    static constexpr float kPushPanelFromY = 888.0f;
    static constexpr float kPushPanelToY = 288.888f;
    static constexpr float kPushPanelSeconds = 0.888f;
    static constexpr int kPopupFontSize = 33;
    static constexpr float kPopupScale = 2.2f;
    static constexpr int kUpdateFontSize = 38;
    static constexpr float kUpdateScale = 2.3f;
    static constexpr int kPushFontSize = 26;

    // The list request of the current fetch has answered (or was given up).
    bool is_finshed_download = false;
    // The records of the last fetch; absent when none could be read.
    OptionalRecords listDataSets;
    bool is_success_download_contentFile = false;

    SubFuncs_vesk_main();

    engine::Routine IEnum_get_contentsList();
    engine::Routine IEnum_timeOver_check();
    // Whether the fetch downloads: the first fetch of a run, a local copy older than 30 minutes
    // at `now`, missing or unparsable. Marks the first fetch as done. When the copy is reused,
    // its records (read and split) go to `local_copy`.
    static bool is_download_needed(const base::DateTime& now, OptionalRecords* local_copy);

    static OptionalRecords remove_testContent_without_CAN_PLAY_WEITH_NEW_PLUGIN(
        const OptionalRecords& records);

    // The Korean rows, in the order of the categories' latest uploads; a category without
    // records gets no row. The English rows, one per menu entry with more than two clips.
    ScrollMemory make_horizontal_scrolls_kor(SmoothScroll_manager& smoothScroll_manager,
                                             const vesk_DownloadDB_process& processor, float gap_y,
                                             float gap_x, engine::GameObject& row_template,
                                             ScrollMemory memory);
    ScrollMemory make_horizontal_scrolls_eng(SmoothScroll_manager& smoothScroll_manager,
                                             float gap_y, float gap_x,
                                             engine::GameObject& row_template, ScrollMemory memory);
    // A row at position k from the template.
    engine::GameObject& create_one_horizontal_scroll(
        engine::GameObject& row_template, int k, float gap_y, float gap_x, const Records& records,
        const std::string& name, const std::string& title, const std::string& content_code);
    ScrollMemory set_to_scroll_manager(SmoothScroll_manager& smoothScroll_manager,
                                       const std::vector<engine::GameObject*>& rows,
                                       ScrollMemory memory);
    // The horizontal bar of every row under the parent to the value.
    static void set_horizontal_screen_to_value(float value, engine::GameObject& rows_parent);

    // The full read of the study file of vesk_Statics::toStudy_listDataSet, or of `record`.
    bool is_wuxFile_noProblem() const;
    bool is_wuxFile_noProblem(const vesk_ListDataSet& record) const;
    // The study file from the makers' server into the cache, stored only when it reads in full.
    engine::Routine IEnum_download_contentFile(Record record);

    void operate_goto_listScene(const OptionalRecords& records, const std::string& title,
                                const ScrollMemory& memory, bool is_like_mode);
    void operate_goto_likeList(const ScrollMemory& memory);
    void operate_goto_history(const ScrollMemory& memory);
    void show_no_like();
    void show_no_history();
    // The catalogue's clips updated today (local date), in list order; error records left out.
    static OptionalRecords get_today_uploaed_dataList(const base::DateTime& today);

    void show_download_failedPopup();
    void go_out();

    engine::Routine IEnum_update_check();
    // The newest version code and the notice of this platform in the notice text; nothing when
    // it does not read.
    struct Notice {
        int version = 0;
        std::string text;
    };
    static std::optional<Notice> read_notice(std::string_view text, bool is_android);
    void onClick_goto_to_update();

    // Kept for the makers; nothing in the app starts or calls these four.
    // The fallback-video list into vesk_Statics::backupVDO_infos (a list that does not read
    // leaves the one held).
    engine::Routine IEnum_get_backupVDO_list_on_our_server();
    // Clears the test mark of records whose video is on the makers' server, and marks a record
    // "test" when the list holds its file code followed by " is testing".
    static OptionalRecords remove_testMark_if_it_is_on_ourServer(const OptionalRecords& records);
    // The records whose etc is not "test".
    static OptionalRecords remove_testContent(const OptionalRecords& records);
    // Whether the cache holds the study file under the file code alone (no update time).
    bool did_download_this_contentFile(const vesk_ListDataSet& record) const;

    engine::Routine IEnum_show_pushGuide_oniOS();
    void show_popup_to_pushSetting();
    void show_iosApp_setting();

  private:
    engine::Routine IEnum_failed_download();

    http::Pending www_list_;
    engine::RoutineId watchdog_ = 0;
};
