#pragma once
// Queries over the clip catalogue of this run (vesk_Statics::total_listDataSet) for clips related
// to a clip: its series, clips sharing one of its keywords, and the latest uploads, and the layout
// of the related-clips popup's keyword buttons. Records with is_having_error are never returned.
// The series queries write ordering_score_for_serize into the shared catalogue records. Lists of
// one length get the same random order while one instance lives. Every order is stable: equal
// keys keep catalogue order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clips/ExpressionRelated_result_manager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Color32.h"

class Related_vdo_manager {
  public:
    using Record = vesk_DownloadDB_process::Record;
    using Records = vesk_DownloadDB_process::Records;
    using OptionalRecords = vesk_DownloadDB_process::OptionalRecords;
    using Results = std::vector<ExpressionRelated_result_manager>;

    // Keyword buttons: their own widget takes the colour, the first label below them the text.
    static constexpr widgets::Color32 kKeywordBtnColor{100, 100, 100, 255};
    static constexpr widgets::Color32 kKeywordBtnSelectedColor{207, 73, 6, 255};
    // The label the scene gives a button that no keyword uses (the buttons past the keywords
    // stay hidden whatever they read).
    static constexpr std::string_view kUnusedKeywordBtnLabel = "# zhongca";
    static constexpr std::string_view kLatestSharpLabel = "# 최신 업로드 영상";
    static constexpr std::string_view kLatestSharpLabel_eng = "# Latest uploads";
    // Room after a label before the next button, and the last x a button may start at.
    static constexpr float kKeywordBtnGap = 88.0f;
    static constexpr float kKeywordBtnMaxX = 272.0f;
    // What the collider adds around its label.
    static constexpr int kKeywordBtnPadX = 40;
    static constexpr int kKeywordBtnPadY = 20;

    std::optional<Results> expression_related_result;
    std::optional<std::vector<int>> randoms;

    // The clips of the target's series (the target included), lowest series index first.
    Records get_vdo_sameSeriez(const Record& targetListDataset);
    // The clips whose file code contains `content_code`, lowest series index first, or highest
    // first when `is_revert` is set.
    Records get_vdo_sameSeriez(std::string_view content_code, bool is_revert);
    // `in_list`, or `in_dataSet` when it is absent, by descending ordering_score_for_serize.
    static Records reorder_by_score(const OptionalRecords& in_list,
                                    const OptionalRecords& in_dataSet);

    // Fills expression_related_result with the target's keywords that at least two other clips
    // share; leaves it as it was for a target without keywords.
    void get_related_vdo_byKeywords(const Record& target_listDataset, bool is_random_order);
    // The clips other than the target that carry `keyword`, in catalogue order.
    Records get_listdataset_by_oneKeyword(const Record& target_listDataset,
                                          std::string_view keyword);
    // The list in the order of `randoms` (drawn anew when absent or of another length).
    Records make_it_randomly(const Records& in_arrayList);
    // The results holding at least two clips, in order; absent when none does.
    static std::optional<Results> arrange_result(
        const std::optional<Results>& in_expression_related_result);
    static std::vector<Records> ExpressiobRelated_result_toArraylist(
        const std::optional<Results>& exp_related_list);
    // The `latest_count` latest uploads by date (equal dates in catalogue order); all there are
    // when the catalogue holds fewer.
    Records get_latest_lists(int latest_count);

    // Lays the buttons out in a row from the first one's x, each after the previous label and a
    // gap, labelled "# " + keyword while keywords last, the one at `target_index` selected; a
    // button gets a collider around its label and is hidden when it is past the keywords or
    // starts past kKeywordBtnMaxX. The first button is always shown. Missing buttons are
    // skipped.
    static void set_intial_keywordBtns(const std::vector<engine::ObjectRef>& down_sharp_btns,
                                       const std::optional<Results>& in_expression_related_list,
                                       int target_index);
    // The first button, selected, as the latest-uploads button.
    static void set_btn_latest_sharp(const std::vector<engine::ObjectRef>& down_shartBtns);

    // The given lists that hold at least two clips, after clearing the shorter ones in place.
    static std::optional<std::vector<Records>> arrange_arrayList(std::vector<Records>& lists);
    static std::optional<std::vector<Records>> get_keyword_related_arralist();
    const std::optional<Results>& get_expression_relate_list() const;
    // For "12(3)" the "12" before the parenthesis when it is an integer; otherwise the name.
    static std::string get_mingzi_without_number(std::string_view filename);
};
