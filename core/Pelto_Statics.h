#pragma once
// Application-wide state of the advert mode. Static fields only, living for the whole process and
// surviving every scene load; all access is on the main thread.
//
// Mutable fields are plain static members listed once in PELTO_STATICS_FIELDS with their initial
// value. "null" records and arrays are empty shared_ptr / optional; "null" texts are empty texts.
// Server addresses and keys are fixed for a build: read-only functions of the settings (the main
// host's base address + a fixed path; keys with their shipped defaults in settings.json).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ListDataSet;

class Pelto_Statics {
  public:
    enum class OPERATE_MODE { RELEASE = 0, TEST_AND_UPLOAD_IN_PC = 1, TEST_ONE_IN_EDITOR = 2 };
    enum class SELECTED_LEVEL { LEVEL1 = 0, LEVEL2 = 1, LEVEL3 = 2 };
    enum class SHOW_THUMB_MODE { TEX1 = 0, TEX2 = 1 };
    enum class SHOW_LIST_MODE { ALL = 0, LIKE = 1, HISTORY = 2, SEARCHED = 3 };
    enum class DELETE_MODE { NOTHING = 0, DELETE = 1 };
    enum class SHOW_SUBTITLE_MODE { HALF = 0, ALL = 1, NONE = 2 };

    using ListDataSets = std::optional<std::vector<std::shared_ptr<ListDataSet>>>;
    using Record = std::shared_ptr<ListDataSet>;
    // R, G, B, A.
    using Color32 = std::array<std::uint8_t, 4>;

// X(type, name, initial value)
// clang-format off
#define PELTO_STATICS_FIELDS(X)                                                                   \
    /* operate mode and switches */                                                               \
    X(OPERATE_MODE, operateMode, OPERATE_MODE::RELEASE)                                           \
    X(bool, is_using_testServer, false)                                                           \
    X(bool, is_deubgMode, false)                                                                  \
    X(bool, is_debug_print, false)                                                                \
    X(bool, is_test_mute, false)                                                                  \
    X(bool, is_update_transform_by_admin, false)                                                  \
    X(int, new_gap_days, 30)                                                                      \
    X(int, local_noti_hour, 9)                                                                    \
    X(int, local_noti_min, 0)                                                                     \
    X(bool, is_using_noti_alarm, false)                                                           \
    /* folders and extensions (local paths set when the selector starts) */                       \
    X(std::string, local_parent_path, "")                                                         \
    X(std::string, local_download_path, "")                                                       \
    X(std::string, local_contents_path, "")                                                       \
    X(std::string, local_thumbs_path, "")                                                         \
    X(std::string, pc_movie_path, "C:\\_TAVI_SOVEK_PROJECTS\\Peltamor_Vidad\\Movie_mp4\\")        \
    X(std::string, pc_wux_path, "C:\\_TAVI_SOVEK_PROJECTS\\Peltamor_Vidad\\Script\\")             \
    X(std::string, pc_thumb_path, "C:\\_TAVI_SOVEK_PROJECTS\\Peltamor_Vidad\\Thumb\\")            \
    X(std::string, thumb_extension, ".img_thumb")                                                 \
    X(std::string, movie_extension, ".mp4")                                                       \
    X(std::string, content_extension, ".wux")                                                     \
    X(std::string, encrypt_extension, "_@e@n@c")                                                  \
    X(Color32, tapped_color, (Color32{255, 240, 154, 255}))                                       \
    /* advert list and study state */                                                             \
    X(ListDataSets, listDataSet_raw, std::nullopt)                                                \
    X(Record, target_listDataSet, nullptr)                                                        \
    X(int, section_count, 0)                                                                      \
    X(SELECTED_LEVEL, selectedLevel, SELECTED_LEVEL::LEVEL1)                                      \
    X(bool, is_showing_selector, false)                                                           \
    X(SHOW_LIST_MODE, show_list_mode, SHOW_LIST_MODE::ALL)                                        \
    X(SHOW_THUMB_MODE, show_thumb_mode, SHOW_THUMB_MODE::TEX1)                                    \
    X(DELETE_MODE, deleteMode, DELETE_MODE::NOTHING)                                              \
    X(SHOW_SUBTITLE_MODE, show_subtitle_mode, SHOW_SUBTITLE_MODE::HALF)                           \
    X(bool, is_restart_scene_by_showList, false)                                                  \
    X(bool, is_restart_scene_by_searching, false)                                                 \
    X(ListDataSets, searched_listDataset, std::nullopt)                                           \
    X(bool, is_restart_scene_but_keep_thumb_n_scroll, false)                                      \
    X(float, last_scrollBar_value, 0.0f)                                                          \
    X(Record, last_showed_listDataSet, nullptr)                                                   \
    X(bool, is_clicked_all_vesk_history, false)                                                   \
    X(float, last_scroll_val_all, 0.0f)                                                           \
    X(float, last_scroll_val_new, 0.0f)                                                           \
    X(float, last_scroll_val_history, 0.0f)                                                       \
    X(Record, last_listdataSet_all, nullptr)                                                      \
    X(Record, last_listdataSet_new, nullptr)                                                      \
    X(Record, last_listdataSet_history, nullptr)                                                  \
    X(bool, is_show_no_history_as_start, false)                                                   \
    X(bool, have_studied, false)                                                                  \
    X(bool, has_shown_chineseLoading, false)                                                      \
    X(int, all_content_count, -1)                                                                 \
    X(int, new_content_count, -1)                                                                 \
    X(int, connect_fail_count, 0)                                                                 \
    X(float, newsObj_local_x, -1.0f)                                                              \
    X(std::string, transform_screen, "")                                                          \
    X(std::string, current_donwload_size, "")                                                     \
    /* notification hand-off */                                                                   \
    X(bool, is_having_pushNoti_data, false)                                                       \
    X(std::string, pushNoti_data, "")                                                             \
    X(bool, is_come_from_pushSentence, false)                                                     \
    X(std::string, target_contentName_from_pushSentence, "")                                      \
    X(int, target_section_from_pushNoti, -1)
    // clang-format on

#define PELTO_STATICS_DECLARE(type, name, initial) static inline type name = initial;
    PELTO_STATICS_FIELDS(PELTO_STATICS_DECLARE)
#undef PELTO_STATICS_DECLARE

    // The makers' PC folders from the settings "pc_wux_path", "pc_movie_path" and
    // "pc_thumb_path" (folders of this machine); an empty setting names the folder of that name
    // under `persistent_data` ("_TAVI_SOVEK_PROJECTS/Peltamor_Vidad/Script", ".../Movie_mp4",
    // ".../Thumb"). Paths are joined as paths, so a trailing separator changes nothing.
    static void set_pc_folders(const std::string& persistent_data);

    // Every field above back to its initial value, as at process start.
    static void reset_for_tests();

    // Keys of the build (settings "pelto_crypto_pw", "pelto_zip_pw").
    static std::string crypto_pw();
    static std::string zip_pw();

    // Advert readers take `test` while `is_using_testServer` is set.
    static std::string advert_url(const std::string& plain, const std::string& test);

    // Server scripts and folders on the main host.
    // clang-format off
    static std::string url_get_allList() { return on_main("/wuxlor/peltamor_vidad/get_content_list.php"); }
    static std::string url_get_allList_test() { return on_main("/wuxlor/peltamor_vidad/ztest/get_content_list.php"); }
    static std::string url_thumb_file() { return on_main("/wuxlor/peltamor_vidad/contents/thumbs.zip"); }
    static std::string url_thumb_file_test() { return on_main("/wuxlor/peltamor_vidad/ztest/contents/thumbs.zip"); }
    static std::string url_thumb_folder() { return on_main("/wuxlor/peltamor_vidad/contents/thumbs/"); }
    static std::string url_thumb_folder_test() { return on_main("/wuxlor/peltamor_vidad/ztest/contents/thumbs/"); }
    static std::string url_downlaod_folder() { return on_main("/wuxlor/peltamor_vidad/contents/"); }
    static std::string url_downlaod_folder_test() { return on_main("/wuxlor/peltamor_vidad/ztest/contents/"); }
    static std::string url_register_new() { return on_main("/wuxlor/peltamor_vidad/add_content.php"); }
    static std::string url_register_update() { return on_main("/wuxlor/peltamor_vidad/update_content.php"); }
    static std::string url_upload() { return on_main("/wuxlor/peltamor_vidad/uploader.php"); }
    // clang-format on
    // The main host's base address alone.
    static std::string url_target_download();
    // The makers' how-to, questions and help pages (settings of the same names).
    static std::string url_app_operation_shuoming();
    static std::string url_app_faq();
    static std::string url_help();

    // The device's Android SDK level (setting "android_sdk_level" when the platform kind is
    // Android); -1 on every other platform. Throws base::SettingsError for an unknown kind.
    static int getSDKInt();

  private:
    static std::string on_main(std::string_view path);
};
