#pragma once
// The controller of the clip main scene "0_Main_vesk", on "0_SceneManager" beside its companion
// SubFuncs_vesk_main and the English menu reader. Its start routine obtains the clip content list
// (downloaded, or the fresh local copy), drops test records, builds the catalogue processor,
// today's card and the category rows, restores the scroll positions the user left and fades the
// white loading cover out. A tap on a card or on today's card hands the clip to the study scene.
//
// Guarantees: one hand-off runs at a time (taps during one are ignored) and it carries its own
// record; a hand-off that cannot get a usable study file is retried, and after the tenth failure
// of this scene it stops and hides the indicator it showed. A category the list lacks gets no row
// (the other rows are built), and every automatic reload of the scene has a cap.
//
// Operations that buttons may name: "onClick_gotoStudy", "goto_today_uploaed",
// "onClick_goto_urlCheck", "onClick_select_lang", "onClick_show_randomToday",
// "restart_this_scene", "go_out"; the routine "IEnum_onClick_showToday".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clips/ListSceneOpener.h"
#include "clips/scroll_save_load_manager.h"
#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Texture.h"

class SmoothScroll_manager;
class SubFuncs_vesk_main;
class vesk_ListDataSet;
class vesk_Showing_today_content_manager;

class SceneManager_vesk_main : public engine::Component, public ListSceneOpener {
  public:
    using Record = std::shared_ptr<vesk_ListDataSet>;

    static constexpr const char* kSceneName = "0_Main_vesk";
    static constexpr const char* kStudyScene = "2_Study_vesk";
    static constexpr const char* kStudySceneMaker = "2_Study_vesk_pc (youtube_maker)";
    static constexpr const char* kSelectorScene = "SELECTOR";
    static constexpr const char* kUrlCheckScene = "check_playwell";
    static constexpr const char* kBarRootName = "UI Root_Middle (downbar, dont_destory)";
    static constexpr float kRowGapY = -808.0f;
    static constexpr float kRowGapX = 808.0f;
    // Today's sentences this long or shorter put the rows higher.
    static constexpr std::size_t kShortTodayChars = 10;
    static constexpr double kRowErrorWaitSeconds = 0.5;
    // Reloads after a failed build of the rows, in a row, before the scene stays as it is.
    static constexpr int kMaxRowReloads = 2;
    // Failed study-file hand-offs of one scene after which a failure is not retried.
    static constexpr int kMaxHandOffFailures = 10;
    static constexpr float kRandomButtonX = 294.0f;

    // Set in the scene.
    engine::ObjectRef One_Horizon_scroll_Prefab;
    engine::Ref<SmoothScroll_manager> smoothScroll_manager;
    engine::Ref<vesk_Showing_today_content_manager> showingToday_manager;
    engine::ObjectRef loading_obj;
    engine::ObjectRef loading_obj_with_whiteBG;
    engine::ObjectRef loading_obj_normal;
    engine::ObjectRef horizontal_scrolls;
    engine::Ref<widgets::ScrollBar> vertical_scrollBar;
    engine::ObjectRef uiroot_frontMost;
    engine::Template middle_uiRoot_prefab;
    engine::ObjectRef test_thumb_uis;
    engine::ObjectRef left_white_obj;
    engine::ObjectRef btn_urlCheck_forTest;
    engine::ObjectRef lang_select_popup;
    engine::ObjectRef select_lang_btn;
    engine::ObjectRef btn_showRandom_android;
    engine::Ref<widgets::Texture> uitex_push_sample;
    std::shared_ptr<const widgets::Image> img_push_sample_eng;
    std::shared_ptr<const widgets::Image> img_push_sample_kor;

    // Set by code.
    std::shared_ptr<scroll_save_load_manager> scroll_load_manager =
        std::make_shared<scroll_save_load_manager>();
    float horizontal_scrolls_y_up = 50.0f;
    float horizontal_scrolls_y_down = -68.0f;
    Record today_listDataset;
    SubFuncs_vesk_main* subFuncs = nullptr;
    ObjectHelper ugm;
    bool is_finish_download = false;
    int failCount = 0;

    SceneManager_vesk_main();

    void restart_this_scene();
    void go_out();
    // The card whose button sent the message is two levels above the button.
    void onClick_gotoStudy();
    void onClick_gotoStudy(engine::GameObject& button);
    engine::Routine IEnum_onClick_showToday();
    // The hand-off to the study scene. Ignored (ends at once) while another one runs.
    engine::Routine IEnum_gotoStudy(Record record, bool is_study_today);
    std::shared_ptr<scroll_save_load_manager> get_scroll_loadManager() const {
        return scroll_load_manager;
    }
    void goto_ListScene(std::vector<std::shared_ptr<vesk_ListDataSet>> records,
                        std::string title) override;
    // With `is_calling_outside` (the bars of another scene) no scroll position is saved.
    void onClick_goto_like(bool is_calling_outside);
    void onClick_goto_history(bool is_calling_outside);
    void goto_today_uploaed();
    void onClick_goto_urlCheck();
    void onClick_select_lang();
    void onClick_show_randomToday();

    // Whether a hand-off is under way.
    bool is_handing_off() const { return is_handing_off_; }
    // Whether the start routine has built the rows and faded the cover out.
    bool is_scene_ready() const { return is_scene_ready_; }

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();
    engine::Routine IEnum_handOff(Record record, bool is_study_today);
    void load_study_scene(bool is_study_today);
    void show_object(const engine::ObjectRef& object, bool on);

    bool is_handing_off_ = false;
    bool is_scene_ready_ = false;
};
