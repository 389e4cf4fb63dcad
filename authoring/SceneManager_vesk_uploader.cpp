/*
 * Takes a typed study file name through search, upload and server check, with the file and network
 * work done by the SubFuncs_vesk_uploader on the same object. on_start sets the folders and finds
 * that helper, so it has to run before a search. A good search leaves its data in the helper, and
 * the upload routines then work from that data, not from the input field. The choice of server and
 * the batch's list of failures travel through statics of vesk_Statics.
 */
#include "authoring/SceneManager_vesk_uploader.h"

#include <fmt/format.h>

#include "authoring/MakersFolders.h"
#include "authoring/ToolScenes.h"
#include "authoring/vesk_FolderUploader_manager.h"
#include "core/LocalizationManager.h"
#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Clipboard.h"

namespace {

// Switches a game object itself, or for a widget the object it sits on. The if constexpr is needed
// because only the branch that fits T is compiled. An unset reference is ignored.
template <class T>
void show(const engine::Ref<T>& target, bool on) {
    if (T* t = target.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            t->set_active(on);
        else
            t->object().set_active(on);
    }
}

void set_text(const engine::Ref<widgets::Label>& label, std::string text) {
    if (widgets::Label* l = label.get()) l->set_text(std::move(text));
}

std::string text_of(const engine::Ref<widgets::Label>& label) {
    const widgets::Label* l = label.get();
    return l != nullptr ? l->text() : std::string();
}

}  // namespace

SceneManager_vesk_uploader::SceneManager_vesk_uploader() {
    expose("onClick_search", &SceneManager_vesk_uploader::search_button);
    expose("onClick_register_new", &SceneManager_vesk_uploader::onClick_register_new);
    expose_routine("onClick_register_update", &SceneManager_vesk_uploader::onClick_register_update);
    expose("onClick_update", &SceneManager_vesk_uploader::onClick_update);
    expose_routine("IEnum_onClick_checkFile_onServer",
                   &SceneManager_vesk_uploader::IEnum_onClick_checkFile_onServer);
    expose("onClick_get_name_to_clipbard",
           &SceneManager_vesk_uploader::onClick_get_name_to_clipbard);
    expose("onClick_titleBar", &SceneManager_vesk_uploader::onClick_titleBar);
    expose("onClick_x", &SceneManager_vesk_uploader::onClick_x);
}

void SceneManager_vesk_uploader::on_create() {
    // Before any label of the scene starts, so they all show this language.
    vesk_Statics::final_lANG_MODE = langMode;
    if (LocalizationManager* manager = LocalizationManager::live())
        manager->UpdateLanguageFromSystem();
}

void SceneManager_vesk_uploader::on_start() {
    vesk_Statics::final_lANG_MODE = langMode;
    const MakersFolders folders = MakersFolders::of(engine());
    // Both paths are static, so they are shared by all instances and hold the folders of the scene
    // that started last.
    pc_wux_path = folders.script_folder(langMode);
    pc_thumb_path = folders.thumb_folder(langMode);
    subFuncs = object().get<SubFuncs_vesk_uploader>();
    if (!subFuncs) base::log_error("the uploader has no SubFuncs_vesk_uploader beside it");
    initialize_ui(true);
}

void SceneManager_vesk_uploader::on_frame() {
    if (!engine().input().take_back_key()) return;
    engine::GameObject* panel = folder_uploader_obj.get();
    auto* batch = panel != nullptr ? panel->get<vesk_FolderUploader_manager>() : nullptr;
    if (batch != nullptr && batch->is_asking()) {
        batch->close_prompt();
        return;
    }
    leave();
}

// With clear_input false the typed name stays, which the search needs because it reads the field
// right after this call.
void SceneManager_vesk_uploader::initialize_ui(bool clear_input) {
    if (clear_input && input_index) input_index->set_value("");
    set_text(label_result, "");
    set_text(label_thumb_state, "");
    set_verdict("", kPlainColor);
    show(tex_big, false);
    show(tex_small, false);
    show(btn_upload_new, false);
    show(btn_update, false);
    show(btn_server_test, false);
    show(toggle_is_test, false);
    show(btn_clipbaord1, false);
}

void SceneManager_vesk_uploader::set_verdict(std::string text, widgets::Color color) {
    if (widgets::Label* label = label_uploadint_state.get()) {
        label->set_text(std::move(text));
        label->set_color(color);
    }
}

bool SceneManager_vesk_uploader::onClick_search() {
    if (!subFuncs) return false;
    try {
        set_text(label_thumb_state, "");
        // Hides the buttons of an earlier good search first, so a search that fails or throws
        // before showing them cannot leave them usable for the wrong file.
        initialize_ui(false);
        const std::string typed = input_index ? input_index->value() : std::string();
        set_text(label_result, subFuncs->operate_search(pc_wux_path, typed));
        // A missing thumbnail only puts a warning in its own label; it neither stops the search
        // nor changes the returned value.
        if (auto image = subFuncs->get_thumb(pc_thumb_path)) {
            if (tex_big) {
                tex_big->set_image(std::move(image));
                show(tex_big, true);
            }
        } else {
            set_text(label_thumb_state, std::string(kThumbWarning));
        }
        if (subFuncs->is_searching_error) return false;
        show(btn_upload_new, true);
        show(btn_update, true);
        show(btn_server_test, true);
        show(toggle_is_test, true);
        // Each good search turns this toggle on again, so an upload goes to the test server unless
        // the operator switches it off after the search.
        if (toggle_is_test) toggle_is_test->set_value(true);
        set_verdict("", kPlainColor);
        show(btn_clipbaord1, true);
        // A failed sentence check replaces the summary with a warning, but the buttons stay and
        // the search still returns true.
        if (!check_chinese_and_pinyin()) set_text(label_result, std::string(kSentenceWarning));
        return true;
    } catch (const std::exception& error) {
        base::log_warning(fmt::format("the search failed: {}", error.what()));
        set_text(label_result, std::string(kBadFileMessage));
        return false;
    }
}

bool SceneManager_vesk_uploader::check_chinese_and_pinyin() {
    return subFuncs && SubFuncs_vesk_uploader::operate_check_chinese_and_pinyin(
                           subFuncs->subtitle_chinese_info);
}

void SceneManager_vesk_uploader::onClick_register_new() {
    start_routine(IEnum_upload(true));
}

engine::Routine SceneManager_vesk_uploader::onClick_register_update() {
    co_await IEnum_upload(false);
}

void SceneManager_vesk_uploader::onClick_update() {
    start_routine(onClick_register_update());
}

engine::Routine SceneManager_vesk_uploader::IEnum_upload(bool is_new_register) {
    if (!subFuncs) co_return;
    const bool on_test_server = toggle_is_test && toggle_is_test->value();
    // Both statics are written anew from the toggles before each upload, with an unset toggle
    // counting as off, and they keep their values afterwards.
    vesk_Statics::is_bluehost = on_test_server;
    vesk_Statics::is_testFile_upload = toggle_is_testFile && toggle_is_testFile->value();
    set_verdict("", kPlainColor);
    show(loadingObj, true);
    co_await subFuncs->IEnum_upload(label_uploadint_state, is_new_register);
    // The verdict is appended to whatever the label holds. On the test server the prefix replaces
    // the text the upload left, giving "테스트 서버에 업로드가 모두 성공하였습니다.!"; otherwise the upload's own
    // text stays in front of the verdict.
    if (on_test_server) set_text(label_uploadint_state, std::string(kTestServerPrefix));
    const bool good = subFuncs->is_upload_sucess;
    set_verdict(
        text_of(label_uploadint_state) + std::string(good ? kUploadSucceeded : kUploadFailed),
        good ? kSuccessColor : kFailureColor);
    // Failures are collected only during a folder batch, and the list is created at the first one.
    // Level "3", file name "abc" and section "2" are stored as "3_abc_2" followed by the study
    // file extension and kDownloadProblem.
    if (!good && vesk_Statics::is_folder_uploading) {
        const vesk_Upload_dataSet& ud = subFuncs->ud;
        if (!vesk_Statics::failed_upload_arrayList) vesk_Statics::failed_upload_arrayList.emplace();
        vesk_Statics::failed_upload_arrayList->push_back(
            ud.level + "_" + ud.fileName + "_" + ud.section_count_forShowing +
            std::string(SubFuncs_vesk_uploader::kStudyFileExtension) +
            std::string(kDownloadProblem));
    }
    show(loadingObj, false);
    co_await engine::next_frame();
}

engine::Routine SceneManager_vesk_uploader::IEnum_onClick_checkFile_onServer() {
    if (!subFuncs) co_return;
    set_verdict("", kPlainColor);
    // The check sets the same static as the upload, so the server asked follows the toggle as it
    // stands at the click.
    vesk_Statics::is_bluehost = toggle_is_test && toggle_is_test->value();
    co_await subFuncs->IEnum_check_files_onServer(loadingObj, label_uploadint_state, langMode);
    // The pieces join into one sentence. For a file found on the test server that is "해당 컨텐츠는 테스트
    // 서버에 존재합니다."; on the other server the word "테스트" is left out.
    std::string verdict(kCheckStart);
    if (vesk_Statics::is_bluehost) verdict += kCheckTest;
    const bool good = subFuncs->is_check_sucess;
    verdict += good ? kCheckPresent : kCheckAbsent;
    set_verdict(std::move(verdict), good ? kSuccessColor : kFailureColor);
}

void SceneManager_vesk_uploader::onClick_get_name_to_clipbard() {
    const std::string typed = input_index ? input_index->value() : std::string();
    // Takes the second piece between underscores, so "3_abc_2" puts "abc" on the clipboard. A name
    // without an underscore has fewer than two pieces and leaves the clipboard as it was.
    const auto pieces = String_works::get_divided_views(base::trim(typed), "_");
    if (!pieces || pieces->size() < 2) return;
    engine().local<services::Clipboard>().set_text(std::string(base::trim((*pieces)[1])));
}

void SceneManager_vesk_uploader::onClick_titleBar() {
    // The count is not reset, so after the third tap each further one shows the panel again, even
    // if it was closed in between.
    ++click_bar_count;
    if (click_bar_count >= kBatchPanelTap) show(folder_uploader_obj, true);
}

void SceneManager_vesk_uploader::onClick_x() {
    leave();
}

void SceneManager_vesk_uploader::leave() {
    ToolScenes::open(engine(), kHubScene);
}
