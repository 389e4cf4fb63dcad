#pragma once
// Application-wide state of the clip mode and of the application as a whole. Static fields only,
// living for the whole process and surviving every scene load; all access is on the main thread.
//
// Mutable fields are plain static members listed once in VESK_STATICS_FIELDS with their initial
// value. "null" records and arrays are empty shared_ptr / optional; "null" texts are empty texts.
// Server addresses and keys are fixed for a build: they are read-only functions of the settings
// (a host's base address + a fixed path; keys with their shipped defaults in settings.json).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DateTime.h"

class vesk_ListDataSet;
class vesk_DownloadDB_process;
class BackupVDO_infos;
class One_edited_menu_infos;

class vesk_Statics {
  public:
    enum class LANG_MODE { KOR = 0, ENG = 1, JP = 2 };
    enum class EDITOR_TARGET { ANDROID = 0, IPHONE = 1 };
    enum class PLAYWELL_CHECK_MODE {
        NOTHING = 0,
        CHECK_WRONG_FROM_NORMAL = 1,
        CHEK_GOOD_FROM_TEST = 2
    };

    using ListDataSets = std::optional<std::vector<std::shared_ptr<vesk_ListDataSet>>>;
    using BackupVDOs = std::optional<std::vector<std::shared_ptr<BackupVDO_infos>>>;
    using MenuInfos = std::optional<std::vector<std::shared_ptr<One_edited_menu_infos>>>;
    using TextList = std::optional<std::vector<std::string>>;
    using FloatArray = std::optional<std::vector<float>>;

// X(type, name, initial value)
// clang-format off
#define VESK_STATICS_FIELDS(X)                                                    \
    /* language, version and build switches */                                    \
    X(LANG_MODE, final_lANG_MODE, LANG_MODE::KOR)                                 \
    X(int, version_code, 1000609)                                                 \
    X(EDITOR_TARGET, edito_target, EDITOR_TARGET::ANDROID)                        \
    X(bool, is_using_testServer, true)                                            \
    X(bool, is_force_admin_forENG, false)                                         \
    X(bool, mute_for_bluehost, false)                                             \
    X(bool, is_test_pushNoti, false)                                              \
    X(bool, is_test_thumb, false)                                                 \
    X(bool, is_youtube_maker_mode, false)                                         \
    X(bool, is_printing_fileName, false)                                          \
    X(bool, is_test_content_version, false)                                       \
    X(int, max_horizontal_itemCount, 10)                                          \
    X(float, fixed_camera_size, 1.0f)                                             \
    /* administration */                                                          \
    X(bool, is_admin_mode_UI, false)                                              \
    X(bool, is_update_screenTransform_byAdmin, false)                             \
    X(bool, is_bluehost, false)                                                   \
    X(bool, is_testFile_upload, true)                                             \
    X(bool, is_folder_uploading, false)                                           \
    X(TextList, failed_upload_arrayList, std::nullopt)                            \
    /* local folders (set when the selector or a tool scene starts) */            \
    X(std::string, local_parent_path, "")                                         \
    X(std::string, local_download_path, "")                                       \
    X(std::string, local_contentList_fullPath, "")                                \
    X(std::string, local_contents_path, "")                                       \
    X(std::string, local_thumbs_path, "")                                         \
    /* clip catalogue, hand-off and memories */                                   \
    X(ListDataSets, total_listDataSet, std::nullopt)                              \
    X(std::shared_ptr<vesk_DownloadDB_process>, vesk_dp, nullptr)                 \
    X(MenuInfos, edited_menu_info_list, std::nullopt)                             \
    X(std::string, latest_clip_code, "Latest Contents")                           \
    X(std::string, mark_CAN_PLAY_WITH_NEW_PLUGIN, "CAN_PLAY_WITH_NEW_PLUGIN")     \
    X(int, download_error_count, 0)                                               \
    X(int, main_rows_reload_count, 0)                                             \
    X(bool, is_first_started_____for______download_content, false)               \
    X(std::optional<base::DateTime>, lastTime_download_content, std::nullopt)   \
    X(bool, is_checked_update_app, false)                                         \
    X(bool, is_checked_app_started_count, false)                                  \
    X(std::shared_ptr<vesk_ListDataSet>, toStudy_listDataSet, nullptr)            \
    X(std::string, last_loaded_sceneName, "")                                     \
    X(bool, is_to_study_todayContent, false)                                      \
    X(bool, is_to_show_randomToday, false)                                        \
    X(int, keeping_index, -1)                                                     \
    X(int, target_section_from_pushNoti, 0)                                       \
    X(int, section_count, 0)                                                      \
    X(float, last_vertical_scrolVal_inMain, -1.0f)                                \
    X(FloatArray, last_horizon_scrolVal_inMain, std::nullopt)                     \
    X(ListDataSets, to_loaded_listDataset_inListScene, std::nullopt)              \
    X(std::string, title_of_listScene, "")                                        \
    X(bool, is_likeMode_ListScene, false)                                         \
    X(float, last_scrollVal_inListScene, -1.0f)                                   \
    X(BackupVDOs, backupVDO_infos, std::nullopt)                                  \
    X(bool, is_youtube_error, false)                                              \
    X(bool, is_backupVDOs_onOurServer_mode, false)                                \
    /* the clip study's player watchdog: its reloads of the clip, whether this load is one */ \
    X(int, vdo_watchdog_reload_count, 0)                                          \
    X(bool, is_reloaded_by_vdo_watchdog, false)                                   \
    /* playability check */                                                       \
    X(PLAYWELL_CHECK_MODE, playerWell_checkMode, PLAYWELL_CHECK_MODE::NOTHING)    \
    X(ListDataSets, listDataSets_toCheck_url, std::nullopt)                       \
    X(int, checking_index, 0)                                                     \
    X(std::string, url_to_check, "")                                              \
    X(int, url_error_count_asTry_inThisScene, 0)                                  \
    X(int, total_URLCorrect_count, 0)                                             \
    X(int, total_URLerror_count, 0)                                               \
    X(TextList, canPlay_contentName_arrayList, std::nullopt)                      \
    X(TextList, cantPlay_contentName_arrayList, std::nullopt)                     \
    /* files */                                                                   \
    X(std::string, contentFile_extension, ".wuxcr")                               \
    X(std::string, contentFile_extension_forFlutter, ".wuxcrf")

// clang-format on
#define VESK_STATICS_DECLARE(type, name, initial) static inline type name = initial;
    VESK_STATICS_FIELDS(VESK_STATICS_DECLARE)
#undef VESK_STATICS_DECLARE

    // Every field above back to its initial value, as at process start.
    static void reset_for_tests();

    // Keys of the build (settings "vesk_crypto_pw", "vesk_url_pw").
    static std::string crypto_pw();
    static std::string url_pw();

    // Base addresses of the two hosts (settings "main_host", "second_host"; empty = not set),
    // without a trailing "/".
    static std::string main_host();
    static std::string second_host();

    // Which variant a reader takes. Clip readers of the content list and study files and the
    // screen-transform updater: English takes `eng`, else the test-server switch decides.
    static std::string clip_reader_url(const std::string& plain, const std::string& bluehost,
                                       const std::string& eng);
    // Error report and fallback-video list builder: the test-server switch alone.
    static std::string test_server_url(const std::string& plain, const std::string& bluehost);
    // Clip thumbnails: `url_thumb_path_eng` in English mode, `url_thumb_path_bluehost` otherwise.
    static std::string clip_thumb_url();
    // Language first (English, Japanese), then `use_bluehost` between the two Korean variants:
    // the uploader passes `is_bluehost`, the today's-clip tool its own toggle.
    static std::string language_then_toggle_url(bool use_bluehost, const std::string& plain,
                                                const std::string& bluehost, const std::string& eng,
                                                const std::string& jp);
    static std::string uploader_url(const std::string& plain, const std::string& bluehost,
                                    const std::string& eng, const std::string& jp);
    // Category menu: `url_menu_list_eng` in English mode, `url_menu_list_kr` otherwise.
    static std::string menu_list_url();

    // Server scripts. A bare placeholder ("...." or "...") holds no host.
    // clang-format off
    static std::string url_upload_file() { return on_second("/wuxlor/vesk_chinese_test/file_uploader.php"); }
    static std::string url_upload_file_bluehost() { return on_main("/wuxlor/vesk_chinese_test/file_uploader.php"); }
    static std::string url_upload_file_bluehost_eng() { return on_main("/wuxlor/vesk_chinese_eng/file_uploader.php"); }
    static std::string url_upload_file_bluehost_jp() { return on_main("/wuxlor/vesk_chinese_jp/file_uploader.php"); }
    static std::string url_set_todays() { return on_second("/wuxlor/vesk_chinese_test/set_show_todays.php"); }
    static std::string url_set_todays_bluehost() { return on_main("/wuxlor/vesk_chinese_test/set_show_todays.php"); }
    static std::string url_set_todays_eng() { return on_main("/wuxlor/vesk_chinese_eng/set_show_todays.php"); }
    static std::string url_set_todays_jp() { return on_main("/wuxlor/vesk_chinese_jp/set_show_todays.php"); }
    static std::string url_register_new() { return on_second("/wuxlor/vesk_chinese_test/register_new_content.php"); }
    static std::string url_register_new_bluehost() { return on_main("/wuxlor/vesk_chinese_test/register_new_content.php"); }
    static std::string url_register_new_eng() { return on_main("/wuxlor/vesk_chinese_eng/register_new_content.php"); }
    static std::string url_register_new_jp() { return on_main("/wuxlor/vesk_chinese_jp/register_new_content.php"); }
    static std::string url_update() { return on_second("/wuxlor/vesk_chinese_test/update_content.php"); }
    static std::string url_update_bluehost() { return on_main("/wuxlor/vesk_chinese_test/update_content.php"); }
    static std::string url_update_eng() { return on_main("/wuxlor/vesk_chinese_eng/update_content.php"); }
    static std::string url_update_jp() { return on_main("/wuxlor/vesk_chinese_jp/update_content.php"); }
    static std::string url_menu_list_eng() { return on_main("/wuxlor/vesk_chinese_eng/menu_edited.txt"); }
    static std::string url_menu_list_kr() { return on_main("/wuxlor/vesk_chinese_eng/menu_edited.txt"); }
    static std::string url_thumb_path() { return "...."; }
    static std::string url_thumb_path_bluehost() { return on_main("/wuxlor/vesk_chinese_test/thumbs/"); }
    static std::string url_thumb_path_eng() { return on_main("/wuxlor/vesk_chinese_eng/thumbs/"); }
    static std::string url_thumb_path_jp() { return on_main("/wuxlor/vesk_chinese_jp/thumbs/"); }
    static std::string url_content_filePath() { return "...."; }
    static std::string url_content_filePath_bluehost() { return on_main("/wuxlor/vesk_chinese_test/contents/"); }
    static std::string url_content_filePath_eng() { return on_main("/wuxlor/vesk_chinese_eng/contents/"); }
    static std::string url_content_filePath_jp() { return on_main("/wuxlor/vesk_chinese_jp/contents/for_flutter/"); }
    static std::string url_checkDB() { return "...."; }
    static std::string url_checkDB_bluehost() { return on_main("/wuxlor/vesk_chinese_test/check_db.php"); }
    static std::string url_checkDB_eng() { return on_main("/wuxlor/vesk_chinese_eng/check_db.php"); }
    static std::string url_checkDB_jp() { return on_main("/wuxlor/vesk_chinese_jp/check_db.php"); }
    static std::string url_download_contentList() { return "..."; }
    static std::string url_download_contentList_bluehost() { return on_main("/wuxlor/vesk_chinese_test/get_vesk_content_list.php"); }
    static std::string url_download_contentList_eng() { return on_main("/wuxlor/vesk_chinese_eng/get_vesk_content_list.php"); }
    static std::string url_download_contentList_byOrder() { return "..."; }
    static std::string url_download_contentList_byOrder_bluehost() { return on_main("/wuxlor/vesk_chinese_test/get_vesk_content_list_by_showToday.php"); }
    static std::string url_download_contentList_byOrder_eng() { return on_main("/wuxlor/vesk_chinese_eng/get_vesk_content_list_by_showToday.php"); }
    static std::string url_download_contentList_byOrder_jp() { return on_main("/wuxlor/vesk_chinese_jp/get_vesk_content_list_by_showToday.php"); }
    static std::string url_update_screen_transform() { return "..."; }
    static std::string url_update_screen_transform_bluehost() { return on_main("/wuxlor/vesk_chinese_test/update_screen_transform.php"); }
    static std::string url_update_screen_transform_eng() { return on_main("/wuxlor/vesk_chinese_eng/update_screen_transform.php"); }
    static std::string url_report_error() { return "..."; }
    static std::string url_report_error_bluehost() { return on_main("/wuxlor/vesk_chinese_test/update_error_report.php"); }
    static std::string url_get_vdo_list_on_ourServer() { return on_main("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php"); }
    static std::string url_update_app_info() { return on_main("/wuxlor/vesk_chinese_test/update.txt"); }
    // clang-format on
    // A public service that echoes the caller's address (setting "url_get_ip").
    static std::string url_get_ip();

  private:
    static std::string on_main(std::string_view path);
    static std::string on_second(std::string_view path);
};
