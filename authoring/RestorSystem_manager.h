#pragma once
// The fallback-video list builder's panel "restore_system": one button loads the clip content
// list, the other rebuilds the fallback-video list on the makers' server from it and shows the
// list that the server then serves. The build button stays off until a load has brought
// records; a failed load keeps the records of the last good one. Taps while either runs are
// ignored. Back (Escape) and the close button leave for "main_support".
#include <string>
#include <string_view>

#include "authoring/RestorSystem_subfuncs.h"
#include "authoring/ToolScenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"

class RestorSystem_manager : public engine::Component {
  public:
    static constexpr std::string_view kHubScene = ToolScenes::kMainSupportHub;
    static constexpr std::string_view kLoaded = "컨텐츠 불러오기 완료. ";

    // Set in the scene.
    engine::ObjectRef loadingObj;
    engine::Ref<widgets::Label> label_result;
    // The build button, off until records are loaded.
    engine::ObjectRef btn_make_backup_list;

    RestorSystem_manager();

    engine::Routine IEnum_onClick_load_contentsList();
    engine::Routine IEnum_onClick_make_backup_list();
    void onClick_x();

    const RestorSystem_subfuncs::Records& records() const { return listDataset; }

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    void set_busy(bool busy);
    void set_build_enabled(bool on);
    void show(const std::string& text);

    engine::Ref<RestorSystem_subfuncs> subFuncs;
    RestorSystem_subfuncs::Records listDataset;
    bool has_loaded_ = false;
    bool busy_ = false;
};
