#pragma once
// A text field. A press on its collider selects it; a press anywhere else, or Return, leaves
// it. While selected it takes the text the user types (Input::text_typed) and Backspace removes
// the last character. Its label shows the value, or the default text while the value is empty.
// The driver's `type` replaces the value as if the user cleared the field and typed. A field with
// a mask (a code field) shows, and tells the driver and dumps, one mask per character instead of
// its value.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextHolder.h"
#include "platform/widgets/PointerListener.h"

namespace widgets {

class Label;

class TextInput : public engine::Component, public engine::TextHolder, public PointerListener {
  public:
    engine::Ref<Label> label;
    std::string default_text;
    std::size_t character_limit = 0;  // characters; 0 for none
    std::string mask;                 // empty: the value is shown as typed

    const std::string& value() const { return value_; }
    // Cut to the character limit.
    void set_value(std::string value);
    bool selected() const { return selected_; }
    void set_selected(bool selected) { selected_ = selected; }

    std::string shown_text() const override;
    bool accepts_typing() const override { return true; }
    void type_text(std::string_view text) override { set_value(std::string(text)); }

    void on_pointer_press() override;

  protected:
    void on_start() override { show(); }
    void on_frame() override;

  private:
    void show();

    std::string value_;
    bool selected_ = false;
    bool pressed_now_ = false;
};

}  // namespace widgets
