#pragma once
// The controller of the advert list "1_List" on "0_SceneManager", beside its companion
// DetailFuncs_list. Every change of tab, level, search or deletion reloads the scene; what the
// next start needs is carried in Pelto_Statics. The opening routine reads and clears every
// restart flag first, so a flag another path left behind never skips the catalogue download:
//   - a fresh start (no restart flag, or none that can be honoured because no catalogue is in
//     memory) downloads the catalogue and the missing thumbnails, falls back to the saved
//     catalogue when it has records and at most 14 thumbnails are missing, and otherwise shows
//     the retry popup (the first three failures of a run) or the closing one;
//   - a search restart lists the search results, a list restart the catalogue in memory;
//   - the list mode filters (favourites, studied adverts newest first, the level's adverts,
//     search results; an empty favourites list falls back to the level's adverts), the rows are
//     built, and the preview and scroll value are restored as the flags say.
// Back goes to the topmost thing that wants it, once: a running download is cancelled (the old
// package stays), an open popup closes, delete mode ends, then the level selector shows or the
// advert mode is left. A tapped go button hands its advert over once; further taps are ignored
// until the list is back.
//
// Operations that buttons and popups may name: "onClick_showAll", "onClick_showAll_anyway",
// "onClick_showNew", "onClick_showHistory", "onClick_delete_history", "onClick_delete_item",
// "onClick_delete_all", "onTap_list", "onTap_listItem", "onClick_help", "reStart_Scene",
// "quit_app", "operate_escape"; the routine "IEnum_onClick_goto_content". The operations bound to
// many rows take the tapped button from the message's sender.
#include <string>
#include <vector>

#include "adverts/LevelSelector.h"
#include "core/Debug_print.h"
#include "core/DownLoadManager.h"
#include "core/Download_popupManager.h"
#include "core/Googleanalytics_manager.h"
#include "core/Loading_popupObj.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Texture.h"

class DetailFuncs_list;
class ListItem_manager;

class SceneManager_list : public engine::Component {
  public:
    using Record = Pelto_Statics::Record;
    using Records = std::vector<Record>;
    using MODE = Pelto_Statics::SHOW_LIST_MODE;

    static constexpr const char* kObjectName = "0_SceneManager";
    static constexpr const char* kNoFavourites = "즐겨찾기를 표시한 컨텐츠가\r\n존재하지 않습니다";
    static constexpr const char* kNoHistory = "학습내역이 존재하지 않습니다";
    // The start message after the last studied advert went, as the makers wrote it.
    static constexpr const char* kNoHistoryAtStart = "학습내역이 존하지 않습니다";
    static constexpr const char* kCannotLoad =
        "컨텐츠를 불러올 수 없습니다. 네트워크를 확인바랍니다.";
    static constexpr const char* kQuitting = "프로그램을 종료합니다.";
    static constexpr int kMessageFontSize = 33;
    static constexpr float kMessageScale = 1.0f;
    // Failed fresh starts of a run that offer a retry; later ones offer only the way out.
    static constexpr int kRetriedFailures = 3;
    static constexpr float kRowGapY = -95.0f;
    // Lists this short come back at the top whatever scroll value was remembered.
    static constexpr std::size_t kRowsRestoredAtTop = 4;
    static constexpr double kLevelScrollDelay = 0.15;
    static constexpr const char* kLoadingPicture = "tex_loading";

    // Set in the scene.
    engine::ObjectRef listItem_prefab;
    engine::Ref<widgets::Texture> texture_thumb1;
    engine::Ref<widgets::Texture> texture_thumb2;
    // The picture (a resource name) both preview textures show on the run's first start.
    std::string tex_loading = kLoadingPicture;
    engine::ObjectRef pic_marks;
    engine::Ref<widgets::ScrollBar> scrollBar;
    engine::Ref<Loading_popupObj> loadingPopup_obj;
    engine::Ref<OneBtn_popupManager> OneBtn_popupObj;
    engine::Ref<TwoBtn_popupManager> twoBtn_popupObj;
    engine::Ref<Download_popupManager> download_popupObj;
    engine::Ref<DownLoadManager> downloadManager;
    engine::ObjectRef btn_show_all;
    engine::ObjectRef btn_show_new;
    engine::ObjectRef btn_show_history;
    engine::ObjectRef deleteBtn;
    engine::ObjectRef delete_allBtn;
    engine::ObjectRef list_loading_obj;
    engine::ObjectRef menuBtn;
    engine::ObjectRef helpBtn;
    engine::ObjectRef goBack_btn;
    engine::Template help_scroll_obj_prefab;
    engine::Template endPopup_prefab;
    engine::ObjectRef uiroot2_camera;
    engine::ObjectRef level_selector_obj;
    engine::ObjectRef searched_mark;
    // The menu popup and its option screen, which Back closes before it acts on the list.
    engine::ObjectRef menu_popup;
    engine::ObjectRef option_popup;

    // Run-time.
    engine::ObjectRef endPopup_obj;
    engine::ObjectRef help_obj;
    Record last_taped_ListDataSet;
    DetailFuncs_list* detailFuncs = nullptr;
    std::vector<engine::ObjectRef> list_item_objs;
    Debug_print debugPrinter;
    LevelSelector levelSelector_func;
    bool is_operating_go_content = true;

    SceneManager_list();

    // Tabs: nothing when the mode is shown already; favourites and history only when they hold
    // an advert (else a popup says so).
    void onClick_showAll();
    void onClick_showAll_anyway();
    void onClick_showNew();
    void onClick_showHistory();
    // Delete mode on and off.
    void onClick_delete_history();
    // The row of the tapped delete button.
    void onClick_delete_item();
    void onClick_delete_item(engine::GameObject& button);
    void onClick_delete_all();
    // A tap on a row (the tap area under the row, or its background): the preview changes to
    // its advert with the cross-fade, and the NEW mark follows.
    void onTap_list();
    void onTap_listItem();
    void onTap_listItem(engine::GameObject& background);
    // The advert of the tapped go button: studied at once when its package is on the phone and
    // up to date, else offered for download.
    engine::Routine IEnum_onClick_goto_content();
    engine::Routine IEnum_onClick_goto_content(engine::ObjectRef go_button);
    void onClick_help();
    void reStart_Scene();
    void quit_app();
    // What Back does.
    void operate_escape();

    // The opening routine (started when the scene starts).
    engine::Routine IEnum_start();
    // True once the opening routine has built the list and hidden its loading indicator.
    bool is_list_ready() const { return list_ready_; }
    // The records the rows show, in row order.
    const Records& shown_records() const { return shown_; }
    // Whether a hand-over to the study (or its download) is under way.
    bool is_handing_off() const { return handing_off_; }
    void set_handing_off(bool on) { handing_off_ = on; }

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    void tab_switch(MODE mode);
    void show_message(const std::string& message, engine::GameObject* target,
                      const std::string& method);
    void tap_row(const ListItem_manager& row);
    // The records of the list mode; favourites without any fall back to the level's adverts.
    Records filter_by_mode(const Records& records);
    Records level_records(const Records& records);
    // Leaves when the restore's record is missing; false then.
    bool restore(bool keep_thumb_n_scroll, const Records& records);
    void fail_start();
    // The scroll value, except for lists short enough to come back at the top.
    void set_scroll(float value);
    void fit_list_extent();
    engine::Routine IEnum_show_loading_picture();
    static bool shown(const engine::ObjectRef& object);

    Googleanalytics_manager analytics;
    Records shown_;
    bool list_ready_ = false;
    bool handing_off_ = false;
};
