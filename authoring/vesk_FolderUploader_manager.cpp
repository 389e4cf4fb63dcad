/*
 * Runs the uploader scene's own search and update over a folder of study files, driving its
 * widgets as a person would. A click leads to a question, its yes starts one routine, and that
 * routine collects the file names, then handles them strictly one after the other. The running_
 * flag spans the whole routine and keeps a second click from starting another. Failures gather in
 * a static list in vesk_Statics, which ends up as text on the clipboard.
 */
#include "authoring/vesk_FolderUploader_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/SceneManager_vesk_uploader.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Clipboard.h"

namespace {

namespace fs = std::filesystem;

void set_text(const engine::Ref<widgets::Label>& label, std::string text) {
    if (widgets::Label* l = label.get()) l->set_text(std::move(text));
}

}  // namespace

vesk_FolderUploader_manager::vesk_FolderUploader_manager() {
    // The popup calls back by these strings, so the name given to confirm_popup->show below must
    // match the one exposed here.
    expose("onClick_go_folderUpload", &vesk_FolderUploader_manager::onClick_go_folderUpload);
    expose("onClick_confirm_folderUpload",
           &vesk_FolderUploader_manager::onClick_confirm_folderUpload);
    expose("onClick_restartScene", &vesk_FolderUploader_manager::onClick_restartScene);
}

void vesk_FolderUploader_manager::on_start() {
    start_routine(IEnum_panel_start());
}

engine::Routine vesk_FolderUploader_manager::IEnum_panel_start() {
    set_text(label_result, "");
    set_text(label_order, "");
    co_await engine::next_frame();
    // The frame waited between the two calls leaves the toggle's object inactive for a moment;
    // without it both calls would fall in the same frame.
    if (toggle_isTest) toggle_isTest->object().set_active(false);
    co_await engine::next_frame();
    if (toggle_isTest) toggle_isTest->object().set_active(true);
}

void vesk_FolderUploader_manager::on_frame() {
    // Refreshed each frame, so the label follows the uploader's toggle without being told of a
    // change.
    set_text(label_testFile, std::string(writes_test_mark() ? kWritesTest : kWritesNormal));
}

bool vesk_FolderUploader_manager::writes_test_mark() const {
    const SceneManager_vesk_uploader* scene = uploader.get();
    // Reads the uploader's toggle_is_testFile, not this panel's toggle_isTest, which the batch
    // copies into toggle_is_test. A missing uploader or toggle counts as false.
    return scene != nullptr && scene->toggle_is_testFile && scene->toggle_is_testFile->value();
}

void vesk_FolderUploader_manager::onClick_go_folderUpload() {
    if (running_) return;
    if (!confirm_popup) {
        base::log_error("the folder batch has no question to ask before it starts");
        return;
    }
    confirm_popup->show(std::string(writes_test_mark() ? kAskTest : kAskNormal), &object(),
                        "onClick_confirm_folderUpload", &confirm_popup->object(), "unshow",
                        kQuestionFontSize);
}

void vesk_FolderUploader_manager::onClick_confirm_folderUpload() {
    close_prompt();
    // Checked again because the yes arrives some time after the question was put, and
    // IEnum_go_folderUpload does not check the flag itself.
    if (running_) return;
    start_routine(IEnum_go_folderUpload());
}

void vesk_FolderUploader_manager::close_prompt() {
    if (confirm_popup) confirm_popup->unshow();
}

void vesk_FolderUploader_manager::onClick_restartScene() {
    engine().release_unreferenced_assets();
    engine().reload_scene();
}

std::string vesk_FolderUploader_manager::name_to_search(const fs::path& file) {
    const fs::path name = file.filename();
    if (!name.has_extension()) return {};
    // Only the last extension goes: "lesson.01.txt" gives "lesson.01". A blank stem trims to an
    // empty string, which the batch skips just like a name without an extension.
    return std::string(base::trim(name.stem().string()));
}

engine::Routine vesk_FolderUploader_manager::IEnum_go_folderUpload() {
    // Set before the first wait, so a click during that frame already finds the batch running.
    // Each early return below has to clear it again.
    running_ = true;
    co_await engine::next_frame();
    vesk_Statics::is_folder_uploading = true;
    vesk_Statics::failed_upload_arrayList.emplace();
    SceneManager_vesk_uploader* scene = uploader.get();
    if (scene == nullptr) {
        base::log_error("the folder batch has no uploader");
        running_ = false;
        co_return;
    }
    const fs::path folder = SceneManager_vesk_uploader::pc_wux_path;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        set_text(label_result, std::string(kNoFolder));
        running_ = false;
        co_return;
    }
    files_.clear();
    // With an error code the iterator does not throw when the folder cannot be opened; it equals
    // the end, and the batch goes on with no files.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        if (name_to_search(entry.path()).empty()) {
            base::log_info(fmt::format("the folder batch skips {}: no extension",
                                       entry.path().filename().string()));
            continue;
        }
        files_.push_back(entry.path());
    }
    // Directory iteration has no defined order, so sorting makes the counter and the failure list
    // come out in the same order each time.
    std::sort(files_.begin(), files_.end());

    const auto fail = [](std::string entry) {
        // The list is an optional static that outlives each wait, so it is filled again if found
        // empty; pushing through an empty optional would be undefined.
        if (!vesk_Statics::failed_upload_arrayList) vesk_Statics::failed_upload_arrayList.emplace();
        vesk_Statics::failed_upload_arrayList->push_back(std::move(entry));
    };
    for (index_ = 0; index_ < files_.size(); ++index_) {
        // Fetched anew for each file, since the uploader may have gone during a wait. The batch
        // then stops, but still hands over the failures gathered so far.
        scene = uploader.get();
        if (scene == nullptr) break;
        const std::string file_name = files_[index_].filename().string();
        set_text(label_order, fmt::format("({}/{})", index_ + 1, files_.size()));
        if (scene->input_index) scene->input_index->set_value(name_to_search(files_[index_]));
        const bool found = scene->onClick_search();
        bool sentence_good = false;
        try {
            // The check runs only after a successful search. If it throws, sentence_good stays
            // false and the file is listed as a sentence problem instead of ending the batch.
            sentence_good = found && scene->check_chinese_and_pinyin();
        } catch (const std::exception&) {
            // The search has already run this check and said so.
        }
        if (!found) {
            fail(file_name + std::string(kContentProblem));
        } else if (!sentence_good) {
            fail(file_name + std::string(kSentenceProblem));
        } else {
            if (scene->toggle_is_test && toggle_isTest)
                scene->toggle_is_test->set_value(toggle_isTest->value());
            co_await scene->onClick_register_update();
        }
        co_await engine::wait_seconds(kPauseSeconds);
    }

    std::string joined;
    for (const std::string& line :
         vesk_Statics::failed_upload_arrayList.value_or(std::vector<std::string>{}))
        joined += line + "\r\n";
    set_text(label_result, std::string(kSavedToClipboard));
    engine().local<services::Clipboard>().set_text(std::move(joined));
    running_ = false;
    co_await engine::next_frame();
}
