/*
 * Edits a text value from the keyboard while selected and shows it on a label. Each frame's keys
 * are applied to a copy, which goes through set_value() so that the character limit and the label
 * follow.
 */
#include "platform/widgets/TextInput.h"

#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"

namespace widgets {
namespace {

// Counts whole UTF-8 characters, so a cut never splits one; limit 0 means no limit.
std::string limited(const std::string& text, std::size_t limit) {
    if (limit == 0) return text;
    std::size_t pos = 0;
    for (std::size_t n = 0; n < limit && pos < text.size(); ++n)
        base::utf8_next(text, pos);
    return text.substr(0, pos);
}

// Walks from the front to find where the last character starts, as it may span several bytes.
void drop_last_character(std::string& text) {
    std::size_t pos = 0;
    std::size_t last = 0;
    while (pos < text.size()) {
        last = pos;
        base::utf8_next(text, pos);
    }
    text.resize(last);
}

}  // namespace

void TextInput::set_value(std::string value) {
    value_ = limited(value, character_limit);
    show();
}

std::string TextInput::shown_text() const {
    if (mask.empty()) return value_;
    std::string masked;
    // One mask per character, not per byte.
    for (std::size_t n = base::utf8_length(value_); n > 0; --n)
        masked += mask;
    return masked;
}

void TextInput::show() {
    if (Label* l = label.get()) l->set_text(value_.empty() ? default_text : shown_text());
}

void TextInput::on_pointer_press() {
    selected_ = true;
    pressed_now_ = true;
}

void TextInput::on_frame() {
    const engine::Input& input = engine().input();
    // A press on this input also reads as pointer down; pressed_now_ keeps it from deselecting
    // what it just selected.
    if (input.pointer_down() && !pressed_now_) selected_ = false;
    pressed_now_ = false;
    if (!selected_) return;
    std::string value = value_;
    // Backspace acts before this frame's typed text is added.
    if (input.key_down("Backspace") && !value.empty()) drop_last_character(value);
    value += input.text_typed();
    if (value != value_) set_value(std::move(value));
    if (input.key_down("Return") || input.key_down("Keypad Enter")) selected_ = false;
}

}  // namespace widgets
