/*
 * Posts a file code to the server with or without a test mark and writes the answer into a label.
 * Both buttons go through start_make, which refuses an unusable code before any routine starts;
 * IEnum_make then does the post over several frames. The two paths differ only in the etc text,
 * which is kTestMark or empty. The back key is polled in on_frame, where the open panel takes it
 * before the scene change does.
 */
#include "authoring/SceneManager_makeToTest.h"

#include <fmt/format.h>

#include "authoring/DB_updator_subFuncs.h"
#include "authoring/ToolAdminToken.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/http/Client.h"

namespace {

void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

}  // namespace

SceneManager_makeToTest::SceneManager_makeToTest()
    : url_make_test(DB_updator_subFuncs::script_url(DB_updator_subFuncs::kMakeTestScript)) {
    expose("onClick_toTest", &SceneManager_makeToTest::onClick_toTest);
    expose("onClick_toNormal", &SceneManager_makeToTest::onClick_toNormal);
    expose("onClick_open_updator", &SceneManager_makeToTest::onClick_open_updator);
    expose("onClick_x", &SceneManager_makeToTest::onClick_x);
}

bool SceneManager_makeToTest::is_usable_input(std::string_view text) {
    // Counts characters after trimming, not bytes: " abcd " trims to 4 and 4 > 4 fails, while
    // "abcde" passes. A byte count would let two Korean syllables through, since they take 6 bytes
    // in UTF-8.
    return base::utf8_length(base::trim(text)) > kShortestRefused;
}

bool SceneManager_makeToTest::check_input() const {
    return input && is_usable_input(input->value());
}

void SceneManager_makeToTest::onClick_toTest() {
    start_make(kTestMark);
}

void SceneManager_makeToTest::onClick_toNormal() {
    start_make("");
}

void SceneManager_makeToTest::start_make(std::string_view etc) {
    if (!check_input()) {
        base::log_info(std::string(kBadInput));
        if (label_result)
            label_result->set_text(fmt::format("{}: 파일 코드는 {}자보다 길어야 합니다.", kBadInput,
                                               kShortestRefused));
        return;
    }
    // The routine gets its own string because it goes on after this call returns, when a view
    // might no longer point at live text.
    start_routine(IEnum_make(std::string(etc)));
}

engine::Routine SceneManager_makeToTest::IEnum_make(std::string etc) {
    set_active(loadingObj, true);
    // The form is filled before the first co_await, so editing the input during the request does
    // not change what is sent.
    const std::vector<http::FormField> form{
        {"filename", std::string(base::trim(input ? input->value() : std::string()))},
        {"pw", vesk_Statics::url_pw()},
        {"etc", std::move(etc)},
        {std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())}};
    co_await engine::next_frame();
    http::Pending reply = http::client(engine()).post_form(url_make_test, form);
    co_await http::wait(reply);
    const std::string answer(base::trim(reply.body()));
    base::log_info(fmt::format("{}{} (HTTP {})", kChangedCount, answer, reply.status()));
    // Status 0 means there was no HTTP answer to quote, so the client's own error text is shown;
    // with any other error status the trimmed body is shown.
    if (label_result) {
        if (reply.is_error())
            label_result->set_text(fmt::format("서버가 받지 않았습니다 (HTTP {} {}).",
                                               reply.status(),
                                               reply.status() == 0 ? reply.error() : answer));
        else
            label_result->set_text(fmt::format("반영된 갯수: {}", answer));
    }
    set_active(loadingObj, false);
}

void SceneManager_makeToTest::onClick_open_updator() {
    set_active(db_updator_objs, true);
}

void SceneManager_makeToTest::on_frame() {
    if (!engine().input().take_back_key()) return;
    engine::GameObject* panel = db_updator_objs.get();
    // Returning here keeps one key press from both closing the panel and leaving the scene.
    if (panel != nullptr && panel->active_self()) {
        panel->set_active(false);
        return;
    }
    onClick_x();
}

void SceneManager_makeToTest::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}
