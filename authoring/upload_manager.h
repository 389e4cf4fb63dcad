#pragma once
// The advert upload popup's controller in the advert study scene of the makers' PC mode: from
// the popup the maker publishes the advert now studied (Pelto_Statics::target_listDataSet) as a
// new upload or as an update, in five steps shown as "(1/5)" to "(5/5)" with a status line:
// pack the package zip, upload it and the study file, fetch the zip back and check it, then
// optionally pack, upload and check the thumbnail archive, and register or update the record.
// Any failure stops the run with its message before anything is registered.
//
// A record whose content key is not a plain name (or the PC reader's "CANT_FIND_NAME") or whose
// level is not 1 to 3 is refused before anything is packed. A run is refused while another runs;
// every end of a run, failed or not, sets the state back to idle. upload_detailFuncs on the same
// object does the work. Operations that buttons may name: "onClick_upload", "onClick_unshow",
// "onClick_new_upload", "onClick_new_update".
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"

class ListDataSet;
class upload_detailFuncs;

class upload_manager : public engine::Component {
  public:
    enum class STATE { NOTHING = 0, NEW_UPLOAD = 1, UPDATE = 2 };

    // Waits between the steps, in seconds of game time.
    static constexpr double kAfterPackSeconds = 1.0;
    static constexpr double kAfterStepSeconds = 1.5;
    static constexpr double kAfterSkipSeconds = 1.0;
    // Files a package unpacks to: the video and the study file.
    static constexpr int kPackageFiles = 2;

    static constexpr std::string_view kRefusedRecord =
        "컨텐츠 이름이나 레벨에 문제가 있어 업로드하지 않습니다. 학습 파일의 제목을 확인해 주세요.";
    static constexpr std::string_view kNoThumbs =
        "썸네일 폴더에 압축할 그림이 없습니다. 썸네일 업로드에 실패";

    // ---- set in the scene ----
    engine::ObjectRef upload_popup;
    engine::Ref<widgets::Label> label_stage_msg;
    engine::Ref<widgets::Label> label_state_msg;
    engine::Ref<widgets::Toggle> checkBox_upload_thumb;

    // ---- run time ----
    STATE state = STATE::NOTHING;
    std::int64_t contentZip_file_size = 0;
    std::int64_t upload_bytes = 0;
    std::int64_t download_bytes = 0;
    int thumb_file_count = 0;
    engine::Ref<upload_detailFuncs> detailFuncs;

    upload_manager();

    void onClick_upload();
    void onClick_unshow();
    void onClick_new_upload();
    void onClick_new_update();

    // Whether `record` may be published: a plain content key that the PC reader found, and a
    // level of 1 to 3.
    static bool is_publishable(const ListDataSet* record);

  protected:
    void on_create() override;

  private:
    void start_run(STATE kind);
    engine::Routine IEnum_run(bool is_update);
    // The five steps; false when one failed (its message shown).
    engine::Routine IEnum_steps(bool* succeeded);
    engine::Routine IEnum_thumbnails(bool* succeeded);
    void say(std::string_view stage, std::string_view status);
    void say(std::string_view status);
};
