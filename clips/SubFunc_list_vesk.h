#pragma once
// The companion of the clip list scene's controller, on "0_SceneManager": builds the rows, runs
// the thumbnail pass, the favourites filter with its empty-list popup, and the hand-off of a
// tapped clip to the study scene.
//
// The hand-off carries its own record (a second tap while one runs is ignored). A cached study
// file is used only when its full read succeeds; otherwise it is downloaded and stored only when
// the whole 2xx body reads in full. A failure is retried from the start on the next frame; from
// the tenth failure of the scene on, the attempt ends with the cover hidden and the user stays on
// the list. Routines and requests end with the scene.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/ScrollBar.h"

class vesk_ListDataSet;

class SubFunc_list_vesk : public engine::Component {
  public:
    using Record = std::shared_ptr<vesk_ListDataSet>;
    using Records = std::vector<Record>;

    // Failed hand-offs of one scene after which a failure is not retried.
    static constexpr int kMaxHandOffFailures = 10;
    // Rows whose thumbnails load at once; the others when the culler shows them.
    static constexpr std::size_t kEagerThumbRows = 8;
    // A row with more syllables than this has a second line of cells.
    static constexpr std::size_t kSyllablesOfOneLine = 10;
    static constexpr int kPopupFontSize = 33;
    static constexpr float kPopupScale = 2.4f;
    static constexpr const char* kNoLikeMessage = "즐겨찾기를 표시한 영상이 없습니다.";
    static constexpr const char* kNoLikeMessageEnglish =
        "There are no contents \r\n on your Favorites list.";
    static constexpr const char* kStudyScene = "2_Study_vesk";
    static constexpr const char* kStudySceneMaker = "2_Study_vesk_pc (youtube_maker)";

    int failCount = 0;
    bool is_success_download_contentFile = false;

    // Copies of the row template "item_1", "item_2", ... under its parent, each filled with its
    // record, placed `y_gap` apart plus `y_gap_alpha` below a row of two lines; the template is
    // then hidden. Returns the rows in order.
    std::vector<engine::GameObject*> make_list(const Records& listDataset,
                                               engine::GameObject& oneList_item_prefab, float y_gap,
                                               float y_gap_alpha);
    engine::Routine IEnum_operate_download_thumb(std::vector<engine::ObjectRef> listOjbs);
    // Ignored (ends at once) while another hand-off runs.
    engine::Routine IEnum_operate_gotoStudy(engine::ObjectRef loading_obj,
                                            Record toStudy_listDataset,
                                            engine::Ref<widgets::ScrollBar> scrollBar);
    engine::Routine IEnum_download_contentFile(Record target_listDataset);
    void goto_studyScene(const Record& toStudy_listDataset, widgets::ScrollBar* scrollBar);
    // Keeps only the favourites among the records handed in; returns how many remain.
    int recheck_likeLlist();
    void case_no_likeList();

    bool is_handing_off() const { return is_handing_off_; }

  private:
    bool is_usable(const vesk_ListDataSet& record) const;
    bool is_handing_off_ = false;
};
