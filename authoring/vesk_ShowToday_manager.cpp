/*
 * Connects the scheduler's buttons to vesk_ShowToday_subFuncs, which does the requests and the
 * date arithmetic, and shows what comes back. A load fills subFuncs->listDataSets, and
 * all_listDataSet is then taken from it as the working list. An action changes or selects records,
 * posts them, loads again and finally reports a failed write. Results travel back through fields
 * of subFuncs (list_error, write_error, cant_find_fileName), so they must be read before the next
 * call resets them.
 */
#include "authoring/vesk_ShowToday_manager.h"

#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Clipboard.h"
#include "platform/widgets/BoxCollider.h"

namespace {

void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

}  // namespace

vesk_ShowToday_manager::vesk_ShowToday_manager() {
    // The exposed strings carry the same odd spellings as the methods; whatever names an operation
    // must use them exactly so.
    expose_routine("IEnum_onClick_load", &vesk_ShowToday_manager::IEnum_onClick_load);
    expose_routine("IEnum_onClick_all_intialize",
                   &vesk_ShowToday_manager::IEnum_onClick_all_intialize);
    expose_routine("IEnum_onClick_random_ordering",
                   &vesk_ShowToday_manager::IEnum_onClick_random_ordering);
    expose_routine("IEnum_onClick_change_showTodays",
                   &vesk_ShowToday_manager::IEnum_onClick_change_showTodays);
    expose_routine("IEnum_onClick_remove_smaeDate",
                   &vesk_ShowToday_manager::IEnum_onClick_remove_smaeDate);
    expose("onClick_check_showToday_dates", &vesk_ShowToday_manager::onClick_check_showToday_dates);
    expose("onClick_unshow_result", &vesk_ShowToday_manager::onClick_unshow_result);
    expose("onClick_x", &vesk_ShowToday_manager::onClick_x);
}

void vesk_ShowToday_manager::on_start() {
    // The helper is looked up on this same object. Without it the actions return at once, which is
    // why they test subFuncs first.
    subFuncs = object().get<vesk_ShowToday_subFuncs>();
    if (!subFuncs) base::log_error("the scheduler has no vesk_ShowToday_subFuncs beside it");
    set_active(control_group, false);
    if (widgets::Label* list = label_list.get()) {
        list->set_text("");
        // With zero width and height there is nothing to drag until make_list_text gives the box
        // the size of the text.
        if (auto* drag = list->object().get<widgets::BoxCollider>()) drag->size = {0, 0, 1};
    }
    const std::string data = engine().folders().persistent_data();
    vesk_Statics::local_parent_path = data;
    // These paths must be set before the first load, because subFuncs writes its copy of the list
    // under local_download_path.
    vesk_Statics::local_download_path = data + "/download";
    vesk_Statics::local_contentList_fullPath =
        vesk_Statics::local_download_path + "/contentList.wux";
    vesk_Statics::local_contents_path = data + "/download/contents";
    vesk_Statics::local_thumbs_path = data + "/download/thumbs";
}

void vesk_ShowToday_manager::on_frame() {
    if (engine().input().take_back_key()) onClick_x();
}

void vesk_ShowToday_manager::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}

bool vesk_ShowToday_manager::on_test_server() const {
    return toggle_testServer && toggle_testServer->value();
}

void vesk_ShowToday_manager::show_loading(bool on) {
    set_active(loading_obj, on);
}

void vesk_ShowToday_manager::show_result(std::string text) {
    if (label_result) label_result->set_text(std::move(text));
    set_active(result_obj, true);
}

void vesk_ShowToday_manager::report_write() {
    // Does nothing after a good write, so a message that the reload itself put up stays. After a
    // failed one it replaces that message, and therefore adds list_error to its own text.
    if (!subFuncs || subFuncs->write_error.empty()) return;
    std::string text = subFuncs->write_error;
    if (!subFuncs->list_error.empty()) text += "\r\n\r\n" + subFuncs->list_error;
    show_result(std::move(text));
}

engine::Routine vesk_ShowToday_manager::IEnum_onClick_load() {
    if (!subFuncs) co_return;
    show_loading(true);
    // The server stays the one of the first load until the scene opens again.
    if (toggle_testServer)
        if (auto* touch = toggle_testServer->object().get<widgets::BoxCollider>())
            touch->set_enabled(false);
    co_await subFuncs->IEnum_get_contentsList(on_test_server());
    // An empty optional means the load failed; a list with no records is a success and goes on
    // below.
    if (!subFuncs->listDataSets) {
        // No list: nothing to act on until a load brings one.
        all_listDataSet.clear();
        set_active(control_group, false);
        if (label_list) vesk_ShowToday_subFuncs::make_list_text({}, *label_list);
        show_result(subFuncs->list_error);
        show_loading(false);
        co_return;
    }
    // The copy holds handles to the same records, so a date set through one list is seen through
    // the other.
    all_listDataSet = vesk_ShowToday_subFuncs::remove_testContent(*subFuncs->listDataSets);
    set_active(control_group, !all_listDataSet.empty());
    if (label_list) vesk_ShowToday_subFuncs::make_list_text(all_listDataSet, *label_list);
    // The new text gets a frame before the scroll bar is put back to the top.
    co_await engine::next_frame();
    if (label_list_scrollBar) label_list_scrollBar->set_value(0.0f);
    show_loading(false);
}

engine::Routine vesk_ShowToday_manager::IEnum_onClick_all_intialize() {
    if (!subFuncs || !subFuncs->listDataSets) co_return;
    // Takes the full list again, so test records, which the load left out of all_listDataSet, are
    // cleared too.
    all_listDataSet = *subFuncs->listDataSets;
    show_loading(true);
    co_await subFuncs->IEnum_update_showTodays(all_listDataSet, on_test_server(), true);
    show_loading(false);
    // The reload comes before report_write, because a failing load shows its own message and would
    // otherwise cover the write's.
    co_await IEnum_onClick_load();
    report_write();
}

engine::Routine vesk_ShowToday_manager::IEnum_onClick_random_ordering() {
    if (!subFuncs) co_return;
    show_loading(true);
    std::set<std::string> dates = vesk_ShowToday_subFuncs::get_date_hash(all_listDataSet);
    const Records undated = vesk_ShowToday_subFuncs::get_list_with_no_showToday(all_listDataSet);
    // The write below may be skipped, and then nothing else would clear an error left from an
    // earlier action; report_write would show it again.
    subFuncs->write_error.clear();
    // The new dates are set on records shared with all_listDataSet, so posting that whole list
    // sends the old dates and the new ones together.
    if (subFuncs->set_showToday_randomly(undated, dates))
        co_await subFuncs->IEnum_update_showTodays(all_listDataSet, on_test_server(), false);
    show_loading(false);
    co_await IEnum_onClick_load();
    report_write();
}

engine::Routine vesk_ShowToday_manager::IEnum_onClick_change_showTodays() {
    if (!subFuncs || !subFuncs->listDataSets) co_return;
    show_loading(true);
    const std::string target(base::trim(input_fileName ? input_fileName->value() : ""));
    const std::string date(base::trim(input_date ? input_date->value() : ""));
    // Tested before anything is posted, so a bad date leaves the server and the working list
    // untouched.
    if (!vesk_ShowToday_subFuncs::is_acceptable_date(date, subFuncs->today())) {
        show_result(std::string(kBadDate));
        show_loading(false);
        co_return;
    }
    all_listDataSet = *subFuncs->listDataSets;
    co_await subFuncs->IEnum_change_showToday(all_listDataSet, date, target, on_test_server());
    // Looked at before write_error, which is not reset when the name is not found, since no
    // request is made.
    if (subFuncs->cant_find_fileName) {
        show_result(std::string(kCantFindFile));
        show_loading(false);
        co_return;
    }
    if (!subFuncs->write_error.empty()) {
        // Nothing changed on the server: no random pass either.
        co_await IEnum_onClick_load();
        report_write();
        co_return;
    }
    co_await IEnum_onClick_load();
    // The change empties the date of whoever held it. If A holds 20250110 and B is moved there, A
    // comes back undated from the load, and this pass gives it the next free day.
    co_await IEnum_onClick_random_ordering();
    show_loading(false);
}

engine::Routine vesk_ShowToday_manager::IEnum_onClick_remove_smaeDate() {
    if (!subFuncs) co_return;
    show_loading(true);
    co_await engine::next_frame();
    const Records duplicates =
        vesk_ShowToday_subFuncs::get_listDataset_to_beRemoved(all_listDataSet);
    co_await engine::next_frame();
    // Posts just the later holders of a date, each with an empty one; the first holder is not in
    // the form and keeps its day.
    co_await subFuncs->IEnum_update_remove(duplicates, on_test_server());
    co_await IEnum_onClick_load();
    show_loading(false);
    report_write();
}

void vesk_ShowToday_manager::onClick_check_showToday_dates() {
    if (!subFuncs) return;
    // The full report goes to the clipboard, while the result panel shows a short notice.
    engine().local<services::Clipboard>().set_text(subFuncs->check_show_today(all_listDataSet));
    show_result(std::string(kReportCopied));
}

void vesk_ShowToday_manager::onClick_unshow_result() {
    set_active(result_obj, false);
    if (label_result) label_result->set_text("");
}
