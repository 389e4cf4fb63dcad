#pragma once
// The clip uploader screen's controller on "0_Upload_SceneManager": the operator types a study
// file's name, the search validates it (SubFuncs_vesk_uploader) and shows its summary and
// thumbnail, and only then the buttons to register it as new, update it or check the server
// appear. The upload and check routines show the loading overlay while they run and hide it
// when they end, then write their verdict into label_uploadint_state. The scene's language mode
// decides the folders it reads and the server it writes to; it becomes the app's language mode
// when the scene is created, before any label of it starts. A third tap on the title bar shows
// the folder batch panel. Back (Escape) closes the batch's question first, else leaves for the
// tool hub.
#include <string>
#include <string_view>

#include "authoring/SubFuncs_vesk_uploader.h"
#include "authoring/ToolScenes.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/Toggle.h"

class SceneManager_vesk_uploader : public engine::Component {
  public:
    static constexpr std::string_view kThumbWarning =
        "썸네일 2개 중 하나 이상의 파일에 문제가 있다. ";
    static constexpr std::string_view kSentenceWarning =
        "다 괜찮은데, 대표 구간 중국어 자막 혹은 병음에 문제가 있습니다. 꼭 확인할 것!!!";
    static constexpr std::string_view kBadFileMessage = "파일 이름에 문제가 있습니다...";
    static constexpr std::string_view kTestServerPrefix = "테스트 서버에 ";
    static constexpr std::string_view kUploadSucceeded = "업로드가 모두 성공하였습니다.!";
    static constexpr std::string_view kUploadFailed = "업로드가 실패하였습니다.";
    static constexpr std::string_view kDownloadProblem = " (다운로드 문제)";
    static constexpr std::string_view kCheckStart = "해당 컨텐츠는 ";
    static constexpr std::string_view kCheckTest = "테스트";
    static constexpr std::string_view kCheckPresent = " 서버에 존재합니다.";
    static constexpr std::string_view kCheckAbsent = " 서버에 존재하지않습니다.";
    static constexpr std::string_view kHubScene = ToolScenes::kSupporterHub;
    // The tap on the title bar that shows the batch panel.
    static constexpr int kBatchPanelTap = 3;

    static constexpr widgets::Color kPlainColor = widgets::Color::white();
    static constexpr widgets::Color kSuccessColor = widgets::Color::from_bytes(72, 214, 110);
    static constexpr widgets::Color kFailureColor = widgets::Color::from_bytes(255, 92, 92);

    // The script and thumbnail folders of the language mode, set when the scene starts.
    static inline std::string pc_wux_path;
    static inline std::string pc_thumb_path;

    // Set in the scene.
    vesk_Statics::LANG_MODE langMode = vesk_Statics::LANG_MODE::KOR;
    engine::Ref<widgets::TextInput> input_index;
    engine::Ref<widgets::Label> label_result;
    engine::Ref<widgets::Label> label_thumb_state;
    engine::Ref<widgets::Label> label_uploadint_state;
    engine::Ref<widgets::Texture> tex_big;
    engine::Ref<widgets::Texture> tex_small;
    engine::ObjectRef btn_upload_new;
    engine::ObjectRef btn_update;
    engine::ObjectRef btn_server_test;
    engine::ObjectRef btn_clipbaord1;
    engine::Ref<widgets::Toggle> toggle_is_test;
    engine::Ref<widgets::Toggle> toggle_is_testFile;
    engine::ObjectRef loadingObj;
    engine::ObjectRef folder_uploader_obj;

    SceneManager_vesk_uploader();

    // Validates the typed file; true when the upload buttons were shown.
    bool onClick_search();
    // The representative-sentence check on the last good search; throws UploaderError when the
    // sentence does not split.
    bool check_chinese_and_pinyin();
    void onClick_register_new();
    // Uploads as an update and ends when the upload has ended (the batch waits for it).
    engine::Routine onClick_register_update();
    // The update button: runs the update, whose overlay goes when it ends.
    void onClick_update();
    engine::Routine IEnum_onClick_checkFile_onServer();
    void onClick_get_name_to_clipbard();
    void onClick_titleBar();
    void onClick_x();
    void initialize_ui(bool clear_input);

    SubFuncs_vesk_uploader* sub_funcs() const { return subFuncs.get(); }
    int title_bar_taps() const { return click_bar_count; }

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_upload(bool is_new_register);
    void search_button() { onClick_search(); }
    void set_verdict(std::string text, widgets::Color color);
    void leave();

    engine::Ref<SubFuncs_vesk_uploader> subFuncs;
    int click_bar_count = 0;
};
