/*
 * Runs the load and save of the menu rows through the SubFuncs_menuEditor on the same object and
 * shows that helper's message. IEnum_start finds the helper first, and without it load and save
 * end at once. A successful save runs the load as its last step, so both routines share
 * loading_obj and label_state.
 */
#include "authoring/SceneManager_menuEditor.h"

#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/MessageTarget.h"

namespace {

void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

bool is_on(const engine::Ref<widgets::Toggle>& toggle) {
    return toggle && toggle->value();
}

}  // namespace

SceneManager_menuEditor::SceneManager_menuEditor() {
    expose("toggle_val_changed", &SceneManager_menuEditor::toggle_changed_by_sender);
    expose_routine("IEnum_onClick_load", &SceneManager_menuEditor::IEnum_onClick_load);
    expose_routine("IEnum_onClick_save", &SceneManager_menuEditor::IEnum_onClick_save);
    expose("onClick_x", &SceneManager_menuEditor::onClick_x);
}

void SceneManager_menuEditor::on_start() {
    start_routine(IEnum_start());
}

engine::Routine SceneManager_menuEditor::IEnum_start() {
    subFuncs = object().get<SubFuncs_menuEditor>();
    if (!subFuncs) base::log_error("the menu editor has no SubFuncs_menuEditor beside it");
    if (toggle_vesk_kr) toggle_vesk_kr->set_value(false);
    if (toggle_vesk_en) toggle_vesk_en->set_value(false);
    set_active(load_btn, false);
    co_await engine::wait_seconds(kReadySeconds);
    is_ready = true;
}

void SceneManager_menuEditor::on_frame() {
    if (engine().input().take_back_key()) onClick_x();
}

// The message carries no argument, so the toggle is taken from message_sender; without a sender
// nothing happens.
void SceneManager_menuEditor::toggle_changed_by_sender() {
    if (engine::GameObject* sender = widgets::message_sender()) toggle_val_changed(*sender);
}

void SceneManager_menuEditor::toggle_val_changed(engine::GameObject& toggle) {
    if (!is_ready) return;
    // An object with any other name counts as the English toggle. Renaming the Korean one in the
    // scene would make its changes act on toggle_vesk_en's value.
    const bool korean = toggle.name() == kKoreanToggleName;
    const engine::Ref<widgets::Toggle>& changed = korean ? toggle_vesk_kr : toggle_vesk_en;
    const engine::Ref<widgets::Toggle>& other = korean ? toggle_vesk_en : toggle_vesk_kr;
    if (is_on(changed)) {
        // The other toggle goes off before the button comes on. If set_value sends its change
        // message at once, the nested call hides load_btn, and the next line shows it again.
        if (other) other->set_value(false);
        set_active(load_btn, true);
    } else {
        set_active(load_btn, false);
    }
}

void SceneManager_menuEditor::show_state(const std::string& text) {
    if (label_state) label_state->set_text(text);
}

engine::Routine SceneManager_menuEditor::IEnum_onClick_load() {
    // This also holds for the reload after a save: with both toggles off it returns without
    // touching the rows or the label.
    if (!subFuncs || (!is_on(toggle_vesk_kr) && !is_on(toggle_vesk_en))) co_return;
    set_active(loading_obj, true);
    co_await subFuncs->IEnum_get_editMenu_fromServer(SubFuncs_menuEditor::menu_url(),
                                                     oneline_list_prefab, centerUIs);
    show_state(subFuncs->message);
    co_await engine::next_frame();
    set_active(loading_obj, false);
}

engine::Routine SceneManager_menuEditor::IEnum_onClick_save() {
    if (!subFuncs) co_return;
    set_active(loading_obj, true);
    co_await subFuncs->IEnum_save_operation(SubFuncs_menuEditor::update_url(),
                                            SubFuncs_menuEditor::menu_url());
    // Copied now because the reload below uses the same helper and its message field.
    const std::string said = subFuncs->message;
    if (subFuncs->is_error) {
        show_state(said);
        set_active(loading_obj, false);
        co_return;
    }
    // The rows as the server now holds them.
    co_await IEnum_onClick_load();
    // The reload has written its own message to the label, so the save's message is put back. If
    // the reload failed, both are shown, the save's on the first line and the load's on the
    // second.
    show_state(subFuncs->is_error ? said + "\r\n" + subFuncs->message : said);
    set_active(loading_obj, false);
}

void SceneManager_menuEditor::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}
