/*
 * Sends one report from a routine that starts the post a frame later, waits for it to end and then
 * destroys the object.
 */
#include "clips/Error_report_manager.h"

#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

void Error_report_manager::operate_report(const std::string& filename) {
    start_routine(IEnum_report(filename));
}

// `filename` is taken by value because the routine runs on after `operate_report` has returned and
// its reference may be gone.
engine::Routine Error_report_manager::IEnum_report(std::string filename) {
    base::log_info("start error report!");
    co_await engine::next_frame();
    const std::string url = vesk_Statics::test_server_url(
        vesk_Statics::url_report_error(), vesk_Statics::url_report_error_bluehost());
    www_ = http::client(engine()).post_form(
        url, {{"filename", filename}, {"pw", vesk_Statics::url_pw()}});
    co_await http::wait(www_);
    base::log_info("finish error report!");
    www_.reset();
    engine().destroy_immediate(object());
}
