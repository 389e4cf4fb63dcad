/*
 * Runs the study visit from scene creation to departure. on_create picks the route and reads the
 * study file at once, so by on_start the outcome is settled in study_file_read_; IEnum_setup then
 * either reports the failure or starts playback and the display loop. That loop asks
 * displayed_section for an index into secionDBs and hands the record to DetailFuncs_Study together
 * with studyUIs, the set of widgets to write into. Button handlers change the open tab or pass the
 * press to detailFunc, while Back, the go-out button and the failure popup all end in leave().
 */
#include "adverts/SceneManager_study.h"

#include <filesystem>

#include <fmt/format.h>

#include "adverts/Control_showing_manager.h"
#include "adverts/DetailFuncs_Study.h"
#include "adverts/DetailFuncs_list.h"
#include "adverts/MovieControl_tavi.h"
#include "adverts/Remember_last_Values.h"
#include "adverts/StudyHistory_Manager.h"
#include "core/ContentFileControls.h"
#include "core/FileManager.h"
#include "core/GET_CURRENT_OS.h"
#include "core/ListDataSet.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/SceneNames.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/ScreenPolicy.h"
#include "platform/services/UrlOpener.h"
#include "platform/video/FilePlayer.h"

namespace {

using MODE = SceneManager_study::CONTENT_MODE;

const std::vector<std::string_view> kTextExtensions = {".txt", ".json", ".wux"};

// A null reference is skipped, so callers may pass objects the scene does not hold, such as
// btnUpload or screen_adjust_system.
void show(const engine::ObjectRef& object, bool on) {
    if (object) ObjectHelper::set_onoff_obj_accordingly(*object, on);
}

}  // namespace

SceneManager_study::SceneManager_study() {
    // Each string is the name by which a button or popup calls the handler, so it has to match the
    // caller letter by letter, odd spellings included. IEnum_setup passes "onClick_go_out" to the
    // popup; renaming it only here would cut that button off.
    expose("onClick_go_out", &SceneManager_study::onClick_go_out);
    expose("onClick_hlep", &SceneManager_study::onClick_hlep);
    expose("onClick_tap_fayin", &SceneManager_study::onClick_tap_fayin);
    expose("onClick_tap_fanyi", &SceneManager_study::onClick_tap_fanyi);
    expose("onClick_tap_danci", &SceneManager_study::onClick_tap_danci);
    expose("onClick_tap_shuoming", &SceneManager_study::onClick_tap_shuoming);
    expose("onClick_tap_off", &SceneManager_study::onClick_tap_off);
    expose("onClick_cc", &SceneManager_study::onClick_cc);
    expose("onClick_subtilte_onoff", &SceneManager_study::onClick_subtilte_onoff);
    expose("onClick_like", &SceneManager_study::onClick_like);
    expose("onClick_change_txtSize", &SceneManager_study::onClick_change_txtSize);
}

// ---- set-up -------------------------------------------------------------------------------------

void SceneManager_study::on_create() {
    // A missing companion is tolerated: every later use of detailFunc tests it first.
    detailFunc = object().get<DetailFuncs_Study>();
    auto& screen = engine().local<services::ScreenPolicy>();
    screen.set_full_screen(false);
    screen.set_never_sleep(true);
    Pelto_Statics::have_studied = true;
    Remember_last_Values::forget_lastTaped_thumb();
    // Whatever the scene was saved with is blanked now, since the first display pass comes only in
    // IEnum_setup. The PC route alone switches the thumbnail on again.
    if (label_subtitle) label_subtitle->set_text("");
    if (texture_thumbTest) texture_thumbTest->object().set_active(false);

    using OPERATE = Pelto_Statics::OPERATE_MODE;
    // The order of the tests settles overlaps: the PC mode wins over a raised push flag, and the
    // push flag wins over RELEASE and the editor. The route has to be fixed before read_by_route,
    // which lowers that flag.
    if (Pelto_Statics::operateMode == OPERATE::TEST_AND_UPLOAD_IN_PC)
        route_ = Route::pc;
    else if (Pelto_Statics::is_come_from_pushSentence)
        route_ = Route::pushed;
    else if (Pelto_Statics::operateMode == OPERATE::RELEASE)
        route_ = Route::release;
    else
        route_ = Route::editor;
    // The flag goes up only after the whole read has returned, so IEnum_setup can tell a complete
    // set of sections from a failed one by it. Catching here lets on_create finish, and on_start
    // can then report the failure.
    try {
        read_by_route();
        study_file_read_ = true;
    } catch (const std::exception& e) {
        fail_read(e.what());
    }
    if (movie_Screen && detailFunc) detailFunc->reset_screen_transform(*movie_Screen);
}

// The switch fills content with the study text and the common tail parses it. A package's
// content_key_ is set before its file is opened, so fail_read knows which package to name and
// delete.
void SceneManager_study::read_by_route() {
    // The player may be missing; the text is read all the same and only the video's path stays
    // unset.
    video::FilePlayer* player = movieControl ? movieControl->movieCtrl.get() : nullptr;
    const Pelto_Statics::Record record = Pelto_Statics::target_listDataSet;
    switch (route_) {
        case Route::pc: {
            if (Pelto_Statics::is_test_mute) mute();
            if (texture_thumbTest) texture_thumbTest->object().set_active(true);
            if (!record) throw std::runtime_error("no advert was chosen");
            content_key_ = record->common_fileName;
            if (player != nullptr) player->file_name = record->get_full_movie_path();
            if (texture_thumbTest) {
                // The thumbnail is found by the advert's key: with the folder "thumbs" and the key
                // "ad7" this gives "thumbs/ad7.jpg".
                const std::filesystem::path thumb =
                    std::filesystem::path(Pelto_Statics::pc_thumb_path) / (content_key_ + ".jpg");
                texture_thumbTest->set_image(DetailFuncs_Study::LoadIMG(thumb.string()));
            }
            show(btnUpload, true);
            content = DetailFuncs_Study::load_wux_content(record->get_full_wuxFile_path());
            break;
        }
        case Route::pushed: {
            // Lowered as soon as it is used. The flag is static and outlives the scene, so if left
            // up it would send the next visit, one chosen from the list, down the pushed route as
            // well.
            Pelto_Statics::is_come_from_pushSentence = false;
            content_key_ = Pelto_Statics::target_contentName_from_pushSentence;
            const ContentFileControls files;
            const std::string script =
                files.get_contentFile_path_via_downloadedFolder(content_key_);
            // An empty path means that no study file was found. The throw comes before the player
            // is given a video.
            if (script.empty()) throw std::runtime_error("the package holds no study file");
            // The scheme is added to the path here, whereas the record's get_full_movie_path goes
            // to the player unchanged on the PC and release routes.
            if (player != nullptr)
                player->file_name =
                    kFileScheme + files.get_movieFile_path_via_downloadedFolder(content_key_);
            content = DetailFuncs_Study::load_wux_content(script);
            break;
        }
        case Route::release: {
            if (!record) throw std::runtime_error("no advert was chosen");
            content_key_ = record->common_fileName;
            if (player != nullptr) player->file_name = record->get_full_movie_path();
            const std::string script = record->get_full_wuxFile_path();
            if (script.empty()) throw std::runtime_error("the package holds no study file");
            content = DetailFuncs_Study::load_wux_content(script);
            break;
        }
        case Route::editor: {
            // The editor can run without a chosen record: content_key_ then stays empty and the
            // text still comes from the resource. That text is read as it lies, without
            // load_wux_content, and the player's file is not set here.
            if (Pelto_Statics::is_test_mute) mute();
            if (record) content_key_ = record->common_fileName;
            const auto file =
                engine().local<engine::Resources>().find_file(kEditorStudyText, kTextExtensions);
            if (!file) throw std::runtime_error("the editor's test study text is missing");
            content = base::read_text_file(*file);
            break;
        }
    }
    // The parse result is assigned only when read_study_text returns, so a throw leaves secionDBs
    // and section_count as they were.
    secionDBs = DetailFuncs_Study::read_study_text(content);
    Pelto_Statics::section_count = static_cast<int>(secionDBs.size());
    // Placed after the parse, so a throw above leaves both lists alone. The key enters the history
    // and comes off the deleted list in the same step.
    if (route_ == Route::pushed || route_ == Route::release) {
        const StudyHistory_Manager history;
        history.register_to_history(content_key_);
        history.unregister_to_deleted(content_key_);
    }
}

void SceneManager_study::fail_read(const std::string& why) {
    base::log_warning(fmt::format("the study file of \"{}\" does not read: {}", content_key_, why));
    // With no sections the count in displayed_section is 0, so no repeat index can pass its range
    // check.
    secionDBs.clear();
    // The PC and editor routes stop here, which keeps the makers' own files on disk.
    if (route_ != Route::pushed && route_ != Route::release) return;
    // Only a package of the phone's own counts as broken; a name from outside is checked before
    // it names a folder.
    if (!base::is_safe_path_segment(content_key_)) return;
    // A failed deletion is logged and goes no further. fail_read runs inside the catch block of
    // on_create, so an exception leaving this point would escape on_create too.
    try {
        FileManager().delete_all_folder(DetailFuncs_list::package_folder(content_key_));
        base::log_info(fmt::format("the broken package \"{}\" was deleted", content_key_));
    } catch (const std::exception& e) {
        base::log_error(
            fmt::format("the broken package \"{}\" was not deleted: {}", content_key_, e.what()));
    }
}

void SceneManager_study::on_start() {
    start_routine(IEnum_setup());
}

engine::Routine SceneManager_study::IEnum_setup() {
    if (!study_file_read_) {
        // These are the two routes whose package fail_read may have deleted, so their text asks
        // for a new download, while the makers get the plain notice. Without a popup there is no
        // button to leave by, so the scene is left at once.
        const bool package = route_ == Route::pushed || route_ == Route::release;
        if (oneBtn_popup)
            oneBtn_popup->show(package ? kUnreadableText : kUnreadableMakersText, &object(),
                               "onClick_go_out", kPopupFontSize, kPopupScale);
        else
            leave();
        // Ending here keeps the video and the display loop from starting after a failed read. Back
        // still works, because on_frame does not depend on this routine.
        co_return;
    }
    if (Pelto_Statics::is_update_transform_by_admin) show(screen_adjust_system, true);
    if (movieControl && movieControl->movieCtrl) movieControl->movieCtrl->play();
    using services::PlatformKind;
    const PlatformKind platform = services::platform_kind();
    // Help and Back take opposite values: an iPhone shows Back and no Help, an Android phone Help
    // and no Back.
    const bool back_button =
        platform == PlatformKind::iphone || platform == PlatformKind::macos_editor;
    show(btnHelp, !back_button);
    show(btnBack, back_button);
    if (btn_like && detailFunc) detailFunc->initialize_likeBtn(*btn_like);
    // On Android the like button keeps the place it has in the scene; elsewhere its x becomes
    // kLikeX.
    if (btn_like && !GET_CURRENT_OS::is_this_android())
        ObjectHelper::set_local_x(*btn_like, kLikeX);
    Pelto_Statics::show_subtitle_mode = Pelto_Statics::SHOW_SUBTITLE_MODE::HALF;
    // Has to come before the grid is placed and the loop is started, since both work from studyUIs
    // and not from the scene fields.
    build_studyUIs();
    studyUIs.set_fayin_position(fayin1_prefab.get(), false);
    // The loop runs beside this routine, which goes on to its own frame waits.
    start_routine(IEnum_update());
    analytics.set_goto_study();
    co_await engine::next_frame();

    content_mode = MODE::OFF;
    co_await engine::next_frame();

    if (detailFunc) detailFunc->initialize_txtSize(label_word.get(), label_shuoming.get());
}

void SceneManager_study::build_studyUIs() {
    studyUIs.label_subtitle = label_subtitle;
    studyUIs.label_word = label_word;
    studyUIs.label_fanyi = label_fanyi;
    studyUIs.label_shuoming = label_shuoming;
    studyUIs.scrollBar_word = scrollBar_word;
    studyUIs.scrollBar_fanyi = scrollBar_fanyi;
    studyUIs.scrollBar_shuoming = scrollBar_shuoming;
    studyUIs.tap_word = tap_word;
    studyUIs.tap_shuoming = tap_shuoming;
    studyUIs.tap_fayin = tap_fayin;
    studyUIs.tap_fanyi = tap_fanyi;
    studyUIs.btn_word = btn_word;
    studyUIs.btn_shuoming = btn_shuoming;
    studyUIs.btn_fayin = btn_fayin;
    studyUIs.btn_fanyi = btn_fanyi;
    studyUIs.btn_off = btn_off;
}

// ---- display ------------------------------------------------------------------------------------

engine::Routine SceneManager_study::IEnum_update() {
    // The loop has no exit of its own. Each turn draws first and then waits 0.05 s, about 20
    // passes a second at most.
    for (;;) {
        display_once();
        co_await engine::wait_seconds(kDisplaySeconds);
    }
}

int SceneManager_study::displayed_section() const {
    if (!movieControl) return -1;
    const MovieControl_tavi& control = *movieControl;
    const int count = static_cast<int>(secionDBs.size());
    // The index is kept by MovieControl_tavi, not derived from this vector, so its range is
    // checked. With 8 sections, 0 to 7 are returned as they are, while -1 or 8 falls through to
    // the play position.
    if (control.repeatState == MovieControl_tavi::REPEAT_STATE::REPEAT_SECTION &&
        control.repeat_sectionIndex >= 0 && control.repeat_sectionIndex < count)
        return control.repeat_sectionIndex;
    if (!control.movieCtrl) return -1;
    const float pos = DetailFuncs_Study::position_of(*control.movieCtrl);
    // A section that holds the position wins over a near one. With one section ending at 10 and
    // the next starting at 20, position 11.5 lies within the gap of 2 and still counts, while 15
    // gives -1.
    const int inside = DetailFuncs_Study::areWe_in_anySection(&secionDBs, pos);
    if (inside != -1) return inside;
    return DetailFuncs_Study::get_closet_section(&secionDBs, pos, kDisplayGap);
}

void SceneManager_study::display_once() {
    if (!detailFunc) return;
    const int index = displayed_section();
    // The -1 has to be caught before the cast below, which would turn it into a huge index.
    if (index == -1) {
        detailFunc->set_empty_UI(studyUIs);
        return;
    }
    detailFunc->show_contents_onUI(studyUIs, secionDBs[static_cast<std::size_t>(index)],
                                   tap_word.get(), tap_shuoming.get());
}

// ---- buttons ------------------------------------------------------------------------------------

void SceneManager_study::open_tab(CONTENT_MODE mode, engine::GameObject* panel,
                                  engine::GameObject* button) {
    content_mode = mode;
    studyUIs.set_all_tap_off(nullptr);
    // All five buttons go back to white before the chosen one is painted; in the reverse order
    // this loop would wipe the tapped colour.
    for (engine::GameObject* tab :
         {btn_fayin.get(), btn_fanyi.get(), btn_word.get(), btn_shuoming.get(), btn_off.get()})
        DetailFuncs_Study::paint(tab, widgets::Color::white());
    if (panel != nullptr) panel->set_active(true);
    DetailFuncs_Study::paint(button, DetailFuncs_Study::tapped_color());
}

void SceneManager_study::onClick_tap_fayin() {
    open_tab(MODE::FAYIN, tap_fayin.get(), btn_fayin.get());
}

void SceneManager_study::onClick_tap_fanyi() {
    open_tab(MODE::FANYI, tap_fanyi.get(), btn_fanyi.get());
}

void SceneManager_study::onClick_tap_danci() {
    analytics.click_show_danci();
    open_tab(MODE::WORD, tap_word.get(), btn_word.get());
}

void SceneManager_study::onClick_tap_shuoming() {
    analytics.click_show_shuoming();
    open_tab(MODE::SHUOMING, tap_shuoming.get(), btn_shuoming.get());
}

void SceneManager_study::onClick_tap_off() {
    analytics.click_tap_off();
    content_mode = MODE::OFF;
}

void SceneManager_study::onClick_cc() {
    analytics.click_cc();
    if (detailFunc && btn_cc) detailFunc->onClick_ccBtn(*btn_cc);
}

void SceneManager_study::onClick_subtilte_onoff() {
    analytics.click_subtitle();
    if (detailFunc && btn_subtitle && control_showing_manager)
        detailFunc->_onClick_subtilte_onoff(*btn_subtitle, *control_showing_manager);
}

void SceneManager_study::onClick_like() {
    if (detailFunc && btn_like) detailFunc->operate_like(*btn_like, msgObj_prefab);
}

void SceneManager_study::onClick_change_txtSize() {
    if (detailFunc) detailFunc->change_txtSize(label_word.get(), label_shuoming.get());
}

void SceneManager_study::onClick_hlep() {
    engine().local<services::UrlOpener>().open(Pelto_Statics::url_help(), "the help page");
}

void SceneManager_study::onClick_go_out() {
    leave();
}

void SceneManager_study::leave() {
    // Back, the button and the popup can each call this while the scene is still up; the flag lets
    // only the first call report to analytics and load the list.
    if (leaving_) return;
    leaving_ = true;
    analytics.set_goto_list();
    // Statics carry the result of the visit across the scene change, so they are set before
    // load_scene.
    Pelto_Statics::is_restart_scene_by_showList = true;
    Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll = true;
    Pelto_Statics::last_showed_listDataSet = Pelto_Statics::target_listDataSet;
    if (route_ == Route::pushed) {
        // The list comes back at the pushed advert when its catalogue holds it; otherwise
        // nothing is restored, never the advert an earlier visit of the list chose.
        Pelto_Statics::last_showed_listDataSet = nullptr;
        // The catalogue may not be loaded at all, and the result is then the same as for no match.
        if (Pelto_Statics::listDataSet_raw)
            for (const Pelto_Statics::Record& record : *Pelto_Statics::listDataSet_raw)
                if (record && record->common_fileName == content_key_)
                    Pelto_Statics::last_showed_listDataSet = record;
        // The flag follows the search: a match leaves it true, while no match or no catalogue
        // turns it false, as there is no record to return to.
        Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll =
            Pelto_Statics::last_showed_listDataSet != nullptr;
    }
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertList);
}

// ---- every frame --------------------------------------------------------------------------------

void SceneManager_study::mute() {
    // on_frame calls this on every frame of a mute test, so set_muted is reached only while the
    // sound is on.
    if (movieControl && movieControl->movieCtrl && !movieControl->movieCtrl->muted())
        movieControl->movieCtrl->set_muted(true);
}

void SceneManager_study::on_frame() {
    // Repeated each frame, so sound that comes back during a test is muted again on the next one.
    if (Pelto_Statics::is_test_mute) mute();
    if (engine().input().take_back_key()) leave();
}
