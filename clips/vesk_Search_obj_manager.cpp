/*
 * Runs the clip search: takes the typed keyword, matches it against the catalogue and opens the
 * clip list with the hits. onClick_search gives the text to search, which touches no widget and
 * returns an Outcome; operate_search_keyword then shows the message and, if something was found,
 * moves on to the list. From the main scene the list opens through that scene's ListSceneOpener.
 * From any other scene the result is left in vesk_Statics and the list scene is loaded directly.
 */
#include "clips/vesk_Search_obj_manager.h"

#include "clips/ListSceneOpener.h"
#include "clips/vesk_ListDataSet.h"
#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"

namespace {

using LANG = vesk_Statics::LANG_MODE;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// `k` must already be in lower case, since names and keywords are lowered before the comparison.
// The level text is rebuilt first so that it is in the current language, which is why the record
// is not const: a search changes level_str in the shared records.
bool matches(vesk_ListDataSet& record, const std::string& k) {
    record.set_level_to_levelSTR();
    if (contains(record.level_str, k)) return true;
    if (contains(base::lower_latin(record.zhongwen_mingzi), k)) return true;
    if (record.keywords)
        for (const std::string& keyword : *record.keywords)
            if (contains(base::lower_latin(keyword), k)) return true;
    return false;
}

}  // namespace

vesk_Search_obj_manager::vesk_Search_obj_manager() {
    expose("onClick_search", &vesk_Search_obj_manager::onClick_search);
    expose("onClick_x", &vesk_Search_obj_manager::onClick_x);
}

void vesk_Search_obj_manager::on_start() {
    show_message("");
}

std::string vesk_Search_obj_manager::too_short_message(LANG mode) {
    return mode == LANG::ENG ? "Keyword should be at least three letters long."
                             : "키워드는 두 글자 이상 이여야 합니다.";
}

std::string vesk_Search_obj_manager::empty_message(LANG mode) {
    return mode == LANG::ENG ? "Please enter a keyword." : "키워드를 입력하세요.";
}

std::string vesk_Search_obj_manager::no_result_message(LANG mode) {
    return mode == LANG::ENG ? "No results were found." : "결과를 찾을 수 없습니다.";
}

vesk_Search_obj_manager::Outcome vesk_Search_obj_manager::search(
    std::string_view input, LANG mode, const vesk_DownloadDB_process::OptionalRecords& all) {
    Outcome outcome;
    std::string keyword(base::trim(input));
    const std::size_t length = base::utf8_length(keyword);
    // The length is taken after trimming and in characters, so a Korean word of two syllables
    // counts 2, not its 6 bytes.
    if ((mode == LANG::ENG && length < kMinLengthEnglish) ||
        (mode == LANG::KOR && length < kMinLengthKorean)) {
        outcome.message = too_short_message(mode);
        return outcome;
    }
    // An empty keyword gets this far only in a mode whose minimum length did not stop it above.
    if (keyword.empty()) {
        outcome.message = empty_message(mode);
        return outcome;
    }
    for (int pass = 0; pass < kSpaceCollapsePasses; ++pass)
        keyword = String_works::halve_double_blanks(keyword);
    // The lowered text is what is matched, and it also becomes the title of the list, so the title
    // can differ from what was typed.
    outcome.keyword = base::lower_latin(keyword);
    // An absent catalogue is handled like one without hits and ends in the no-result message.
    if (all)
        for (const auto& record : *all)
            if (record && !record->is_having_error && matches(*record, outcome.keyword))
                outcome.records.push_back(record);
    outcome.found = !outcome.records.empty();
    if (!outcome.found) outcome.message = no_result_message(mode);
    return outcome;
}

void vesk_Search_obj_manager::show_message(const std::string& text) {
    if (label_result) label_result->set_text(text);
}

void vesk_Search_obj_manager::onClick_search() {
    const std::string typed = input_keyword ? input_keyword->value() : std::string();
    operate_search_keyword(
        search(typed, vesk_Statics::final_lANG_MODE, vesk_Statics::total_listDataSet));
}

void vesk_Search_obj_manager::operate_search_keyword(const Outcome& outcome) {
    // On success the message is empty, so this also clears the text of an earlier failed search.
    show_message(outcome.message);
    if (!outcome.found) return;
    const std::string& scene = engine().active_scene_name();
    if (scene == kMainScene) {
        engine::GameObject* controller = engine().find("0_SceneManager");
        auto* opener = controller != nullptr ? controller->get<ListSceneOpener>() : nullptr;
        if (opener == nullptr) {
            base::log_error("search: the main scene's controller is not there");
            return;
        }
        opener->goto_ListScene(outcome.records, outcome.keyword);
        return;
    }
    // These statics hand the result to the list scene, so they are filled before load_scene. The
    // scene to return to is recorded as the main scene, whichever scene is active.
    vesk_Statics::to_loaded_listDataset_inListScene = outcome.records;
    vesk_Statics::last_loaded_sceneName = kMainScene;
    vesk_Statics::title_of_listScene = outcome.keyword;
    vesk_Statics::is_likeMode_ListScene = false;
    engine().release_unreferenced_assets();
    engine().load_scene(kListScene);
}

void vesk_Search_obj_manager::onClick_x() {
    if (root) root->set_active(false);
    engine().release_unreferenced_assets();
    // This destroys the object that carries this component, so it stays the last statement and no
    // member may be used after it.
    engine().destroy_immediate(object());
}
