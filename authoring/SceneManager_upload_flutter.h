#pragma once
// The companion converter "upload_flutter": one button brings the companion application's folder
// on the makers' main host up to date. It downloads the clip content list and walks it from the
// last record to the first; each clip whose scrambled file (".wuxcrf") is not on the server yet
// has its encrypted study file downloaded, decrypted, scrambled (JCrypto) and uploaded under the
// clip's code with the companion's extension and content type. A clip whose file does not
// download or decrypt is skipped without an upload; an error record, or a code that cannot name
// a file, is skipped too; a failed upload does not stop the batch. A list reply that is not a
// JSON array is a list-download error. The status line shows each step with "i/N" counting down;
// the summary line says what the batch did. A tap while the batch runs is ignored. Every upload
// carries the admin token. Back (Escape) and the close button leave for "main_support".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ToolScenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"

class vesk_ListDataSet;

class SceneManager_upload_flutter : public engine::Component {
  public:
    static constexpr std::string_view kHubScene = ToolScenes::kMainSupportHub;
    static constexpr std::string_view kFlutterFolder =
        "/wuxlor/vesk_chinese_test/contents/for_flutter/";
    static constexpr std::string_view kContentType = "content_script_wuxlor_flutter";
    static constexpr std::string_view kUploadField = "file";
    static constexpr std::string_view kTempName = "/temp.a";
    static constexpr std::string_view kDownloading = "컨텐츠 리스트 다운로드 중";
    static constexpr std::string_view kDownloadError = "컨텐츠 리스트 다운로드 중 오류발생";
    static constexpr std::string_view kChecking = "컨텐츠 리스트 체크 중";
    static constexpr std::string_view kUploading = "컨텐츠 업로드 중";

    // Set in the scene.
    engine::Ref<widgets::Label> label_status;
    engine::Ref<widgets::Label> label_summary;

    std::string temp_file_path;
    std::vector<std::shared_ptr<vesk_ListDataSet>> downloaded_listDataSets;
    std::string raw_data;
    bool is_error = false;
    bool is_having__thisFile_onServer = false;
    bool is_suceed = false;

    // What the last batch did.
    struct Counts {
        int present = 0;
        int uploaded = 0;
        int skipped = 0;
        int failed = 0;
    };
    const Counts& counts() const { return counts_; }
    bool running() const { return running_; }

    SceneManager_upload_flutter();

    void onClick_fast_korean();
    void onClick_x();

    // The address of a clip's scrambled file on the main host.
    static std::string flutter_file_url(std::string_view code);

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_batch();
    engine::Routine IEnum_download_list();
    engine::Routine IEnum_check_present(std::string url);
    // Leaves the plain study file in raw_data and sets is_decrypted_.
    engine::Routine IEnum_download_and_decrypt(std::string code);
    engine::Routine IEnum_upload(std::string code);
    void set_status(std::string text);

    Counts counts_;
    bool running_ = false;
    bool is_decrypted_ = false;
};
