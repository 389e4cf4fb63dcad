#pragma once
// The controller of the clip list scene "1_List_vesk", on "0_SceneManager" beside its companion
// SubFunc_list_vesk: the list of clips the opening scene handed over in vesk_Statics (a
// category's show-more, today's uploads, search results, history or the favourites), one row a
// clip, with the culler over the rows and the thumbnail pass. A row tap hands the clip to the
// study scene; the scroll position saved then is restored when the list is entered again.
//
// Error records never become rows. In the favourites mode the list keeps only the records still
// liked; when none remain the one-button popup says so and its button goes back to the main
// scene. The Back key closes an open popup first, else it goes back to "0_Main_vesk".
//
// Operations that buttons may name: "onClick_goto_study", "goBack_to_main".
#include <string>
#include <vector>

#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class SubFunc_list_vesk;

class ScenManager_list_vesk : public engine::Component {
  public:
    static constexpr const char* kSceneName = "1_List_vesk";
    static constexpr const char* kMainScene = "0_Main_vesk";
    static constexpr const char* kBarRootName = "UI Root_Middle (downbar, dont_destory)";
    // A favourites list this short starts at the top.
    static constexpr int kShortLikeList = 2;

    // Set in the scene.
    engine::ObjectRef oneList_item_prefab;
    engine::ObjectRef loading_normal_obj;
    engine::Ref<widgets::Label> label_listTitle;
    engine::Ref<widgets::ScrollBar> list_scrollBar;
    engine::Template middle_uiRoot_prefab;

    ScenManager_list_vesk();

    // The row is two levels above the tapped button.
    void onClick_goto_study();
    void onClick_goto_study(engine::GameObject& btnObj);
    void goBack_to_main();
    void set_scroll_OnOff_manager(const std::vector<engine::ObjectRef>& listObjs);
    void download_thumb(const std::vector<engine::ObjectRef>& listObjs);

    // The rows built, in order (empty before the set-up has run or when nothing is shown).
    const std::vector<engine::ObjectRef>& rows() const { return rows_; }
    bool is_scene_ready() const { return is_scene_ready_; }

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();

    float list_y_gap = -1170.0f;
    float list_y_gap_alpah = -160.0f;
    float list_noShow_minY = -4.0f;
    float list_noShow_maxY = 2.0f;
    ObjectHelper ugm;
    SubFunc_list_vesk* subFunc = nullptr;
    std::vector<engine::ObjectRef> rows_;
    bool is_scene_ready_ = false;
};
