#pragma once
// The uploader's hidden folder batch panel: it runs the uploader's search and update for every
// study file of the script folder of the uploader's language, one after the other, and puts the
// list of files that failed on the clipboard, one line each. It never registers a new clip.
// Every update writes the test-content mark the uploader's toggle stands at into each file's row,
// so the panel shows that value all the time and asks before a batch starts. Only study-file
// names are taken: regular files with an extension, in name order; the name searched for is the
// file name without its last extension. One batch runs at a time.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"

class SceneManager_vesk_uploader;

class vesk_FolderUploader_manager : public engine::Component {
  public:
    static constexpr std::string_view kNoFolder = "폴더가 없다.!";
    static constexpr std::string_view kContentProblem = " (컨텐츠 문제)";
    static constexpr std::string_view kSentenceProblem =
        " (컨텐츠 문제 - 대표구간 중국어 자막 문제)";
    static constexpr std::string_view kSavedToClipboard = "결과가 클립보드에 저장되었습니다";
    static constexpr std::string_view kWritesTest =
        "모든 파일을 테스트 컨텐츠로 씁니다 (etc = \"test\")";
    static constexpr std::string_view kWritesNormal =
        "모든 파일을 일반 컨텐츠로 씁니다 (etc = \"\")";
    static constexpr std::string_view kAskTest =
        "폴더의 모든 파일을 업데이트하고 테스트 컨텐츠로 (etc = \"test\") 씁니다. 계속할까요?";
    static constexpr std::string_view kAskNormal =
        "폴더의 모든 파일을 업데이트하고 일반 컨텐츠로 (etc = \"\") 씁니다. 계속할까요?";
    static constexpr int kQuestionFontSize = 28;
    // The pause after every file.
    static constexpr double kPauseSeconds = 0.3;

    // Set in the scene.
    engine::Ref<SceneManager_vesk_uploader> uploader;
    engine::Ref<widgets::Label> label_result;
    engine::Ref<widgets::Label> label_order;
    engine::Ref<widgets::Toggle> toggle_isTest;
    engine::Ref<widgets::Label> label_testFile;  // the test-content mark a batch writes
    engine::Ref<TwoBtn_popupManager> confirm_popup;

    vesk_FolderUploader_manager();

    // Asks whether to update every file with the test-content mark shown.
    void onClick_go_folderUpload();
    // The question's yes: the batch starts.
    void onClick_confirm_folderUpload();
    void onClick_restartScene();
    engine::Routine IEnum_go_folderUpload();

    bool is_asking() const { return confirm_popup && confirm_popup->is_shown(); }
    void close_prompt();
    bool running() const { return running_; }
    // The text searched for a file of the folder; empty for a name without an extension.
    static std::string name_to_search(const std::filesystem::path& file);

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_panel_start();
    bool writes_test_mark() const;

    std::vector<std::filesystem::path> files_;
    std::size_t index_ = 0;
    bool running_ = false;
};
