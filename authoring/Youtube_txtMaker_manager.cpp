/*
 * Switches the text-card maker between two groups of objects, the input fields and the finished
 * sentence. Subfuncs_txtMaker on the same object does the building and the screenshot; when either
 * reports failure, its error_msg goes to the error label.
 */
#include "authoring/Youtube_txtMaker_manager.h"

#include <string>

#include "authoring/Subfuncs_txtMaker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

template <class T>
void set_active(const engine::Ref<T>& widget, bool on) {
    if (widget) widget->object().set_active(on);
}

}  // namespace

Youtube_txtMaker_manager::Youtube_txtMaker_manager() {
    expose("onClick_go", &Youtube_txtMaker_manager::onClick_go);
    expose_routine("IEnum_onClick_go_auto", &Youtube_txtMaker_manager::IEnum_onClick_go_auto);
    expose("goBack_to_input_mode", &Youtube_txtMaker_manager::goBack_to_input_mode);
    expose("onClick_x", &Youtube_txtMaker_manager::onClick_x);
}

void Youtube_txtMaker_manager::on_start() {
    subfunc = object().get<Subfuncs_txtMaker>();
    set_active(label_error, false);
}

// True while any of the five fields has the focus, so that typed letters are not taken as tool
// keys.
bool Youtube_txtMaker_manager::typing() const {
    for (const auto* field :
         {&input_chinese, &input_chinese_emphasize, &input_pinyin, &input_yisi, &input_bg_path})
        if (*field && (*field)->selected()) return true;
    return false;
}

void Youtube_txtMaker_manager::on_frame() {
    engine::Input& input = engine().input();
    // The back key is tested before typing, so it leaves the tool even from within a field.
    if (input.take_back_key()) {
        onClick_x();
        return;
    }
    if (typing()) return;
    // The key is taken before subfunc is tested, so a press is used up even when there is nothing
    // to make the screenshot.
    if (input.take_key_down(kScreenshotKey) && subfunc != nullptr && !subfunc->make_sreenShot())
        show_error(subfunc->error_msg);
    if (input.take_key_down(kInputModeKey)) goBack_to_input_mode();
}

void Youtube_txtMaker_manager::show_error(std::string_view message) {
    if (!label_error) return;
    label_error->set_text(std::string(kErrorPrefix) + std::string(message));
    label_error->object().set_active(true);
}

// The lookup is repeated here in case the call comes before on_start. The groups are switched only
// after the sentence is built, so a failure leaves the fields on screen to be corrected.
void Youtube_txtMaker_manager::onClick_go() {
    if (subfunc == nullptr) subfunc = object().get<Subfuncs_txtMaker>();
    if (subfunc == nullptr) return;
    if (!subfunc->make_sentence_objs()) {
        show_error(subfunc->error_msg);
        return;
    }
    set_active(label_error, false);
    set_active(input_objs, false);
    set_active(sentence_objs, true);
}

engine::Routine Youtube_txtMaker_manager::IEnum_onClick_go_auto() {
    const auto fill = [](const engine::Ref<widgets::TextInput>& field, std::string_view text) {
        if (field) field->set_value(std::string(text));
    };
    fill(input_chinese, kAutoSentence);
    fill(input_chinese_emphasize, kAutoEmphasis);
    fill(input_pinyin, kAutoPinyin);
    fill(input_yisi, kAutoMeaning);
    // The frame between filling and building gives the fields time to take up their new values.
    co_await engine::next_frame();
    onClick_go();
}

// The fields are only shown again, not cleared, so the last input can be edited.
void Youtube_txtMaker_manager::goBack_to_input_mode() {
    set_active(label_error, false);
    set_active(sentence_objs, false);
    set_active(input_objs, true);
}

void Youtube_txtMaker_manager::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}
