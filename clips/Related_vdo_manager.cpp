/*
 * Answers each catalogue query by filtering the shared records with a predicate and, where order
 * matters, sorting them in a stable descending order. The keyword path gathers one list for each
 * keyword of the target, shuffles the longer ones if asked, drops those that are too short and
 * keeps the rest in expression_related_result. The button layout takes such results in the same
 * order, so a button's index is also the index of its result. The series queries write a score
 * into the records and then sort by it at once, because the next series query may overwrite it.
 */
#include "clips/Related_vdo_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "clips/StableOrder.h"
#include "core/JRandom.h"
#include "core/ObjectHelper.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subtree.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace {

using Record = Related_vdo_manager::Record;
using Records = Related_vdo_manager::Records;

// Series keys: 100000 - index puts the lowest index first.
constexpr std::int64_t kSeriesKeyBase = 100000;
// A related list needs this many clips to be worth showing.
constexpr std::size_t kMinRelated = 2;
// Lists longer than this are shown in random order when asked.
constexpr std::size_t kRandomizeAbove = 2;

// The catalogue records that can be shown.
template <typename Keep>
Records catalogue_where(Keep keep) {
    Records result;
    const auto& all = vesk_Statics::total_listDataSet;
    // Without a catalogue the queries built on this return empty lists instead of failing.
    if (!all) return result;
    for (const auto& record : *all)
        if (record != nullptr && !record->is_having_error && keep(*record))
            result.push_back(record);
    return result;
}

// Trims the record's keywords but not `keyword`, so the caller must pass it trimmed. The match is
// exact, including case.
bool carries_keyword(const vesk_ListDataSet& record, std::string_view keyword) {
    if (!record.keywords) return false;
    return std::any_of(record.keywords->begin(), record.keywords->end(),
                       [&](const std::string& k) { return base::trim(k) == keyword; });
}

// The text of a keyword button.
widgets::Label* label_of(engine::GameObject& button) {
    widgets::Label* label = engine::find_in_subtree<widgets::Label>(button);
    if (label == nullptr)
        base::log_warning(fmt::format("keyword button {} has no label", button.name()));
    return label;
}

// Colours the button's own widget (its background).
void paint(engine::GameObject& button, widgets::Color32 color) {
    if (auto* widget = button.get<widgets::Widget>())
        widget->set_color(color.to_color());
    else
        base::log_warning(fmt::format("keyword button {} has nothing to colour", button.name()));
}

// Adds the collider when the button has none, so the layout can size it without a null check.
widgets::BoxCollider& collider_of(engine::GameObject& button) {
    auto* collider = button.get<widgets::BoxCollider>();
    return collider != nullptr ? *collider : button.add<widgets::BoxCollider>();
}

}  // namespace

Records Related_vdo_manager::get_vdo_sameSeriez(const Record& targetListDataset) {
    if (targetListDataset == nullptr) return {};
    const std::string name = targetListDataset->zhongwen_mingzi;
    // The target is found through its own series name like the other clips, so it appears in the
    // result only if the catalogue holds it without an error.
    Records found =
        catalogue_where([&](const vesk_ListDataSet& r) { return r.zhongwen_mingzi == name; });
    // Sorting is descending, so the index is subtracted: index 1 scores 99999 and index 3 scores
    // 99997, which puts index 1 first.
    for (const auto& record : found)
        record->ordering_score_for_serize = kSeriesKeyBase - record->zhongwen_mingzi_index;
    return reorder_by_score(found, std::nullopt);
}

Records Related_vdo_manager::get_vdo_sameSeriez(std::string_view content_code, bool is_revert) {
    Records found = catalogue_where([&](const vesk_ListDataSet& r) {
        // This is a substring match, so a code "A1" also finds "A12", and an empty code matches
        // every record that can be shown.
        return r.common_fileName.find(content_code) != std::string::npos;
    });
    // Reverting uses the plain index as the score, so under the same descending sort index 3 comes
    // before index 1.
    for (const auto& record : found)
        record->ordering_score_for_serize = is_revert
                                                ? record->zhongwen_mingzi_index
                                                : kSeriesKeyBase - record->zhongwen_mingzi_index;
    return reorder_by_score(found, std::nullopt);
}

Records Related_vdo_manager::reorder_by_score(const OptionalRecords& in_list,
                                              const OptionalRecords& in_dataSet) {
    Records result;
    // A present but empty `in_list` still wins over `in_dataSet`; with both absent the result is
    // empty. The copy leaves the caller's list in its own order.
    if (in_list)
        result = *in_list;
    else if (in_dataSet)
        result = *in_dataSet;
    // Nulls must go before the sort, which reads the score through each record.
    std::erase(result, nullptr);
    return stable_order_descending(
        result, [](const vesk_ListDataSet& r) { return r.ordering_score_for_serize; });
}

void Related_vdo_manager::get_related_vdo_byKeywords(const Record& target_listDataset,
                                                     bool is_random_order) {
    if (target_listDataset == nullptr || !target_listDataset->keywords ||
        target_listDataset->keywords->empty())
        return;
    // Built apart from the member, so the previous results stay in place until the new ones are
    // complete.
    Results results;
    for (const auto& keyword : *target_listDataset->keywords) {
        ExpressionRelated_result_manager result;
        result.keyword = base::trim(keyword);
        result.result_arraylist = get_listdataset_by_oneKeyword(target_listDataset, result.keyword);
        // Lists of three or more clips are shuffled; a list of two keeps catalogue order.
        if (is_random_order && result.result_arraylist.size() > kRandomizeAbove)
            result.result_arraylist = make_it_randomly(result.result_arraylist);
        results.push_back(std::move(result));
    }
    // Replaces the earlier results even when no keyword has enough clips; the member is then
    // absent, not an empty list.
    expression_related_result = arrange_result(results);
}

Records Related_vdo_manager::get_listdataset_by_oneKeyword(const Record& target_listDataset,
                                                           std::string_view keyword) {
    const std::string_view wanted = base::trim(keyword);
    // The stand-in for an empty keyword relates nothing.
    if (wanted.empty() || wanted == vesk_ListDataSet::kEmptyKeyword) return {};
    // Without a target the code is empty, so only records whose own code is empty are left out.
    const std::string target_code =
        target_listDataset != nullptr ? target_listDataset->common_fileName : std::string();
    return catalogue_where([&](const vesk_ListDataSet& r) {
        return r.common_fileName != target_code && carries_keyword(r, wanted);
    });
}

Records Related_vdo_manager::make_it_randomly(const Records& in_arrayList) {
    if (in_arrayList.empty()) return {};
    const int n = static_cast<int>(in_arrayList.size());
    // One draw is kept, for the length last used, so consecutive lists of equal length are
    // shuffled alike. The positions index the list directly and so must lie between 0 and n - 1.
    if (!randoms || randoms->size() != in_arrayList.size()) randoms = JRandom::getRandoms(n, n);
    Records result;
    result.reserve(in_arrayList.size());
    for (int position : *randoms)
        result.push_back(in_arrayList[static_cast<std::size_t>(position)]);
    return result;
}

std::optional<Related_vdo_manager::Results> Related_vdo_manager::arrange_result(
    const std::optional<Results>& in_expression_related_result) {
    // Absent input and input with no list long enough both give an absent result, so callers have
    // a single case for "nothing to show".
    if (!in_expression_related_result) return std::nullopt;
    Results kept;
    for (const auto& result : *in_expression_related_result)
        if (result.result_arraylist.size() >= kMinRelated) kept.push_back(result);
    if (kept.empty()) return std::nullopt;
    return kept;
}

std::vector<Records> Related_vdo_manager::ExpressiobRelated_result_toArraylist(
    const std::optional<Results>& exp_related_list) {
    std::vector<Records> lists;
    if (!exp_related_list) return lists;
    for (const auto& result : *exp_related_list)
        lists.push_back(result.result_arraylist);
    return lists;
}

Records Related_vdo_manager::get_latest_lists(int latest_count) {
    Records all =
        stable_order_descending(catalogue_where([](const vesk_ListDataSet&) { return true; }),
                                [](const vesk_ListDataSet& r) {
                                    // Sorts by the date value alone; the name length and series
                                    // index that ordering_score_of adds play no part here.
                                    return vesk_ListDataSet::dateTime_to_integer(r.uploadTime);
                                });
    // A zero or negative count becomes 0 and gives an empty list; the check also keeps the cast
    // from turning a negative count into a huge one.
    const std::size_t wanted = latest_count > 0 ? static_cast<std::size_t>(latest_count) : 0;
    if (all.size() > wanted) all.resize(wanted);
    return all;
}

void Related_vdo_manager::set_intial_keywordBtns(
    const std::vector<engine::ObjectRef>& down_sharp_btns,
    const std::optional<Results>& in_expression_related_list, int target_index) {
    const std::size_t keyword_count =
        in_expression_related_list ? in_expression_related_list->size() : 0;
    // The first pass sets colours and texts. It must finish before the second pass, which places
    // the buttons by the width of their labels.
    for (std::size_t i = 0; i < down_sharp_btns.size(); ++i) {
        engine::GameObject* button = down_sharp_btns[i].get();
        if (button == nullptr) continue;
        // A negative index selects no button; it is tested before the cast, which would turn it
        // into a large number.
        const bool selected = target_index >= 0 && i == static_cast<std::size_t>(target_index);
        paint(*button, selected ? kKeywordBtnSelectedColor : kKeywordBtnColor);
        if (i < keyword_count)
            if (auto* label = label_of(*button))
                label->set_text("# " + (*in_expression_related_list)[i].keyword);
    }

    // The first button present keeps its x, and each later one is placed from the one before it.
    // With a button at x 0 and a label 60 wide, the next starts at 0 + 60 + 88 = 148.
    engine::GameObject* previous = nullptr;
    int previous_width = 0;
    for (std::size_t i = 0; i < down_sharp_btns.size(); ++i) {
        engine::GameObject* button = down_sharp_btns[i].get();
        if (button == nullptr) continue;
        widgets::BoxCollider& collider = collider_of(*button);
        if (previous != nullptr)
            ObjectHelper::set_local_x(
                *button,
                previous->local_position().x + static_cast<float>(previous_width) + kKeywordBtnGap);
        const widgets::Label* label = label_of(*button);
        const int width = label != nullptr ? label->width() : 0;
        const int height = label != nullptr ? label->height() : 0;
        collider.auto_fit = false;
        // A label 60 wide gets a collider 100 wide centred at 30, which spans -20 to 80 and so
        // reaches 20 past the label's extent on both sides. The depth is kept as it was.
        collider.size = {static_cast<float>(width + kKeywordBtnPadX),
                         static_cast<float>(height + kKeywordBtnPadY), collider.size.z};
        collider.center = {static_cast<float>(width / 2), 0.0f, 0.0f};
        // Shown first so that a button hidden by an earlier layout comes back; the test below may
        // hide it again.
        button->set_active(true);
        // A button past the keywords is unused whatever its label reads (a keyword may read like
        // the scene's placeholder, and a label may keep an earlier layout's text).
        const bool unused = i >= keyword_count;
        // Reads the x set above, and a button at exactly 272 still shows. A hidden button still
        // becomes `previous`, so those after it are placed further along rather than in its place.
        if (unused || button->local_position().x > kKeywordBtnMaxX) button->set_active(false);
        previous = button;
        previous_width = width;
    }
    // Runs after the loop to undo any hiding of the first button, which would otherwise vanish
    // when there are no keywords.
    if (!down_sharp_btns.empty() && down_sharp_btns.front())
        down_sharp_btns.front()->set_active(true);
}

void Related_vdo_manager::set_btn_latest_sharp(
    const std::vector<engine::ObjectRef>& down_shartBtns) {
    engine::GameObject* first = down_shartBtns.empty() ? nullptr : down_shartBtns.front().get();
    if (first == nullptr) {
        base::log_warning("no keyword button for the latest uploads");
        return;
    }
    // Changes only the first button's colour, text and visibility; the positions and colliders of
    // the row stay as they were.
    paint(*first, kKeywordBtnSelectedColor);
    const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
    if (auto* label = label_of(*first))
        label->set_text(std::string(english ? kLatestSharpLabel_eng : kLatestSharpLabel));
    first->set_active(true);
}

std::optional<std::vector<Records>> Related_vdo_manager::arrange_arrayList(
    std::vector<Records>& lists) {
    std::vector<Records> kept;
    for (auto& list : lists) {
        if (list.size() >= kMinRelated)
            kept.push_back(list);
        else
            list.clear();
    }
    if (kept.empty()) return std::nullopt;
    return kept;
}

std::optional<std::vector<Records>> Related_vdo_manager::get_keyword_related_arralist() {
    return std::nullopt;
}

const std::optional<Related_vdo_manager::Results>& Related_vdo_manager::get_expression_relate_list()
    const {
    return expression_related_result;
}

std::string Related_vdo_manager::get_mingzi_without_number(std::string_view filename) {
    // A name without an opening parenthesis is returned whole, even if it is a number.
    const std::size_t open = filename.find('(');
    if (open == std::string_view::npos) return std::string(filename);
    std::string before;
    // Closing parentheses before the first opening one are dropped, so "1)2(3)" gives "12".
    for (char c : filename.substr(0, open))
        if (c != ')') before.push_back(c);
    const std::string trimmed(base::trim(before));
    // Text that is not an integer returns the full name: "ab(3)" stays "ab(3)".
    if (!base::parse_int32(trimmed)) return std::string(filename);
    base::log_debug(trimmed);
    return trimmed;
}
