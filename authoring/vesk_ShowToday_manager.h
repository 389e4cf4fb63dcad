#pragma once
// The controller of the today's-clip scheduler "ShowToday_managing": it loads the clip list
// ordered by date and lists it, and its buttons clear every date, date every undated clip at
// random, move one clip to a date, clear the dates held twice and report the empty days. Every
// action that writes ends with a load, so the list on screen is the server's; the loading
// overlay shows while an action runs and swallows taps. The action buttons (`control_group`)
// show only while the last load brought a non-empty list; a failed load says why in the result
// panel. The server choice (`toggle_testServer`) is fixed from the first load on. A changed
// date must be a real "yyyyMMdd" day within ten years of today. Back (Escape) or the close
// button leaves for the hub "main_support".
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ToolScenes.h"
#include "authoring/vesk_ShowToday_subFuncs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"

class vesk_ShowToday_manager : public engine::Component {
  public:
    using Records = vesk_ShowToday_subFuncs::Records;

    static constexpr std::string_view kHubScene = ToolScenes::kMainSupportHub;
    static constexpr std::string_view kCantFindFile = "해당 이름의 파일을 찾을 수 없습니다.";
    static constexpr std::string_view kReportCopied = "결과가 클립보드에 저장됨!";
    static constexpr std::string_view kBadDate =
        "날짜는 yyyyMMdd 여덟 자리의 실제 날짜로, 오늘부터 앞뒤 10년 안이어야 합니다.";

    // Set in the scene.
    engine::ObjectRef loading_obj;
    engine::ObjectRef result_obj;
    engine::Ref<widgets::Label> label_result;
    engine::ObjectRef control_group;
    engine::Ref<widgets::Label> label_list;
    engine::Ref<widgets::ScrollBar> label_list_scrollBar;
    engine::Ref<widgets::TextInput> input_fileName;
    engine::Ref<widgets::TextInput> input_date;
    engine::Ref<widgets::Toggle> toggle_testServer;

    vesk_ShowToday_manager();

    engine::Routine IEnum_onClick_load();
    engine::Routine IEnum_onClick_all_intialize();
    engine::Routine IEnum_onClick_random_ordering();
    engine::Routine IEnum_onClick_change_showTodays();
    engine::Routine IEnum_onClick_remove_smaeDate();
    void onClick_check_showToday_dates();
    void onClick_unshow_result();
    void onClick_x();

    // The records the next action works on (the non-test records of the last load, or every
    // record for a clear or a change).
    const Records& listed() const { return all_listDataSet; }
    vesk_ShowToday_subFuncs* sub_funcs() const { return subFuncs.get(); }

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    void show_loading(bool on);
    void show_result(std::string text);
    // After a write and its reload: the write's failure, with the load's when it failed too.
    void report_write();
    bool on_test_server() const;

    engine::Ref<vesk_ShowToday_subFuncs> subFuncs;
    Records all_listDataSet;
};
