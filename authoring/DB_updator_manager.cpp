/*
 * Runs the flag panel's buttons as engine routines. The two test-mark buttons share one routine
 * that differs only in the script it posts to, and the two new-player buttons hand the work to the
 * companion component and then show its message. Starting the panel also fills the shared paths
 * and the cached clip list in vesk_Statics.
 */
#include "authoring/DB_updator_manager.h"

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// A scene reference that is unset or whose object is gone is passed over.
void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

}  // namespace

// Both script addresses are built once, here, from the main host of that moment; a host changed
// later does not reach them. The names exposed below are the strings by which the handlers are
// bound, so they must stay in step with whatever refers to them.
DB_updator_manager::DB_updator_manager()
    : url_make_test(DB_updator_subFuncs::script_url(DB_updator_subFuncs::kMakeTestScript)),
      url_unmake_test(DB_updator_subFuncs::script_url(DB_updator_subFuncs::kUnmakeTestScript)) {
    expose_routine("IEnum_onClick_update_toTEST", &DB_updator_manager::IEnum_onClick_update_toTEST);
    expose_routine("IEnum_onClick_update_toNORMAL",
                   &DB_updator_manager::IEnum_onClick_update_toNORMAL);
    expose("onClick_update_to_PLAY_WITH_NEW_PLUGIN",
           &DB_updator_manager::onClick_update_to_PLAY_WITH_NEW_PLUGIN);
    expose("onClick_remove_to_PLAY_WITH_NEW_PLUGIN",
           &DB_updator_manager::onClick_remove_to_PLAY_WITH_NEW_PLUGIN);
    expose("onClick_clear", &DB_updator_manager::onClick_clear);
    expose("onClick_x", &DB_updator_manager::onClick_x);
}

void DB_updator_manager::on_start() {
    subFuncs = object().get<DB_updator_subFuncs>();
    if (!subFuncs) base::log_error("the flag panel has no DB_updator_subFuncs beside it");
    const std::string data = engine().folders().persistent_data();
    // The paths come before the load because load_all_listDataset takes no argument and reads
    // local_contentList_fullPath. With "/d" as the data folder it opens
    // "/d/download/contentList.wux".
    vesk_Statics::local_parent_path = data;
    vesk_Statics::local_download_path = data + "/download";
    vesk_Statics::local_contentList_fullPath =
        vesk_Statics::local_download_path + "/contentList.wux";
    vesk_Statics::listDataSets_toCheck_url = DB_updator_subFuncs::load_all_listDataset();
}

void DB_updator_manager::set_progress(std::string text) {
    if (label_progree_update) label_progree_update->set_text(std::move(text));
}

engine::Routine DB_updator_manager::IEnum_onClick_update_toTEST() {
    co_await IEnum_post_names(url_make_test);
}

engine::Routine DB_updator_manager::IEnum_onClick_update_toNORMAL() {
    co_await IEnum_post_names(url_unmake_test);
}

// The script address is taken by value, so the routine holds its own copy across its waits.
engine::Routine DB_updator_manager::IEnum_post_names(std::string script) {
    set_active(loadingOBj, true);
    // Gives the engine a frame with the loading overlay on before the work starts.
    co_await engine::next_frame();
    const auto list =
        DB_updator_subFuncs::get_name_list(input_text ? input_text->value() : std::string());
    // Two cases end here: an input that is blank, and one such as " , " that holds separators but
    // no name.
    if (!list || list->names.empty()) {
        set_progress("파일 코드를 입력하세요.");
        set_active(loadingOBj, false);
        co_return;
    }
    // Read once, so every post of this run carries the same token.
    const std::string token = ToolAdminToken::read(engine());
    const std::size_t count = list->names.size();
    int failed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = list->names[i];
        // Shown before the post, so with three names the label reads "1/3" while the first is
        // being sent.
        set_progress(fmt::format("{}/{}", i + 1, count));
        const std::vector<http::FormField> form{{"filename", name},
                                                {"pw", vesk_Statics::url_pw()},
                                                {std::string(ToolAdminToken::kField), token}};
        co_await engine::next_frame();
        http::Pending reply = http::client(engine()).post_form(script, form);
        co_await http::wait(reply);
        // Status 0 with an error means there is no HTTP answer to print, so the client's error
        // text is logged in place of the body.
        base::log_info(
            fmt::format("test mark of {}: {} {}", name, reply.status(),
                        reply.is_error() && reply.status() == 0 ? reply.error() : reply.body()));
        // A failed name is only counted; the names after it are still sent.
        if (reply.is_error()) ++failed;
    }
    // The total counts names sent, failures included: three names with one failure end as "3/3"
    // followed by the failure count.
    std::string done = fmt::format("{}/{}", count, count);
    if (failed > 0) done += fmt::format(" · 실패 {}개 (로그를 확인하세요)", failed);
    if (list->refused > 0) done += fmt::format(" · 빈 이름 {}개는 건너뜀", list->refused);
    set_progress(std::move(done));
    set_active(loadingOBj, false);
}

void DB_updator_manager::onClick_update_to_PLAY_WITH_NEW_PLUGIN() {
    start_routine(IEnum_mark(true));
}

void DB_updator_manager::onClick_remove_to_PLAY_WITH_NEW_PLUGIN() {
    start_routine(IEnum_mark(false));
}

// The companion leaves its outcome in `message` on each of its exits, so the label is set only
// after the wait.
engine::Routine DB_updator_manager::IEnum_mark(bool is_add) {
    if (!subFuncs) co_return;
    if (is_add)
        co_await subFuncs->IEnum_operate_update_to_PLAY_WITH_NEW_PLUGIN(loadingOBj, input_text);
    else
        co_await subFuncs->IEnum_operate_remove_to_PLAY_WITH_NEW_PLUGIN(loadingOBj, input_text);
    set_progress(subFuncs->message);
}

void DB_updator_manager::onClick_clear() {
    if (input_text) input_text->set_value("");
}

void DB_updator_manager::onClick_x() {
    object().set_active(false);
}
