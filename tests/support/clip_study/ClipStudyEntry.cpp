/*
 * Prepares one clip for study and hands it to the study scene through vesk_Statics. Starting the
 * component launches a coroutine that posts for the clip list, parses and filters it, picks the
 * record matching the preference, and fetches its study file when the cached one is not usable. A
 * failed step leaves a message in the status label and the card hidden. Both downloads go through
 * the single request_ member, one after the other, and chosen_ carries the clip from the coroutine
 * to the tap handler.
 */
#include "tests/support/clip_study/ClipStudyEntry.h"

#include "clips/ContentFile_chekcer.h"
#include "clips/StudyFileDownload.h"
#include "clips/scenes/StudyScene.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "core/SceneManager_select.h"
#include "core/vesk_Statics.h"
#include "platform/engine/PrefStore.h"
#include "platform/http/Client.h"
#include "tests/support/StudyEntryPage.h"

namespace clip_study_entry {

ClipStudyEntry::ClipStudyEntry() {
    expose("onClick_go_study", &ClipStudyEntry::onClick_go_study);
}

void ClipStudyEntry::say(const std::string& text) {
    if (status) status->set_text(text);
}

void ClipStudyEntry::on_start() {
    SceneManager_select::set_local_paths(engine().folders().persistent_data());
    code_ = engine().prefs().get_string(kClipPref, kDefaultClip);
    start_routine(IEnum_prepare());
}

engine::Routine ClipStudyEntry::IEnum_prepare() {
    say("영상 목록을 받고 있습니다");
    // The request is kept in a member, so it outlives the suspension at the wait below.
    request_ = http::client(engine()).post_form(
        vesk_Statics::clip_reader_url(vesk_Statics::url_download_contentList(),
                                      vesk_Statics::url_download_contentList_bluehost(),
                                      vesk_Statics::url_download_contentList_eng()),
        {{"pw", vesk_Statics::url_pw()}});
    co_await http::wait(request_);
    if (!request_.is_success()) {
        say("영상 목록을 받지 못했습니다: " + request_.error());
        co_return;
    }
    vesk_DownloadDB_process::Records records;
    try {
        records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(request_.body());
    } catch (const vesk_CatalogueError& e) {
        say(std::string("영상 목록을 읽지 못했습니다: ") + e.what());
        co_return;
    }
    // The reply is dropped only after its body has been parsed; request_ is then free for the
    // study file.
    request_.reset();
    vesk_DownloadDB_process::split_raw_subtitles(records);
    // Removes null records, those flagged with an error and those marked "test". The search below
    // dereferences each record unchecked, so this has to come first.
    std::erase_if(records,
                  [](const auto& r) { return !r || r->is_having_error || r->etc == "test"; });
    vesk_Statics::total_listDataSet = records;
    // With duplicate file codes the last record wins, as the loop does not stop at a match.
    for (const auto& record : records)
        if (record->common_fileName == code_) chosen_ = record;
    if (!chosen_) {
        say("목록에 없는 영상입니다: " + code_);
        co_return;
    }
    const std::string cache = engine().folders().temporary_cache();
    // A usable study file in the temporary cache saves the second request.
    if (!ContentFile_chekcer(cache).is_wuxFile_usable(*chosen_)) {
        say("학습 파일을 받고 있습니다: " + code_);
        request_ = http::client(engine()).get(StudyFileDownload::url_of(*chosen_));
        co_await http::wait(request_);
        // store_reply needs the finished reply, so its result is saved before request_ is reset; a
        // false result covers the whole step, and the card stays hidden.
        const bool stored = StudyFileDownload::store_reply(request_, *chosen_, cache);
        request_.reset();
        if (!stored) {
            say("학습 파일을 받지 못했습니다: " + code_);
            co_return;
        }
    }
    say(chosen_->zhongwen_mingzi + " " + std::to_string(chosen_->zhongwen_mingzi_index));
    if (go_study) go_study->set_active(true);
}

void ClipStudyEntry::onClick_go_study() {
    // Ignores taps before a clip has been chosen, and any tap after the first, so the scene is
    // loaded once.
    if (handed_over_ || !chosen_) return;
    handed_over_ = true;
    vesk_Statics::toStudy_listDataSet = chosen_;
    // Names this entry scene as the last one loaded.
    vesk_Statics::last_loaded_sceneName = kSceneName;
    vesk_Statics::is_to_study_todayContent = false;
    engine().release_unreferenced_assets();
    engine().load_scene(clip_scenes::kStudySceneName);
}

void register_scene(engine::Engine& engine) {
    engine.register_scene(kSceneName, [](engine::Engine& e) {
        engine::GameObject& controller = e.create_object("0_SceneManager");
        auto& entry = controller.add<ClipStudyEntry>();
        const testkit::EntryPage page =
            testkit::build_entry_page(e, controller, "onClick_go_study");
        entry.status = *page.status;
        entry.go_study = page.go_study->ref();
    });
}

}  // namespace clip_study_entry
