#pragma once
// The demo scene's moving parts: counts taps on its button into a label, fills the progress
// bar over and over, and says in the status of the text field what was typed.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace widgets {
class Label;
class ProgressBar;
class TextInput;
}  // namespace widgets

namespace demo {

class DemoBoard : public engine::Component {
  public:
    static constexpr double kFillSeconds = 4.0;

    engine::Ref<widgets::Label> count_label;
    engine::Ref<widgets::ProgressBar> progress;
    engine::Ref<widgets::TextInput> input;
    engine::Ref<widgets::Label> echo_label;

    DemoBoard();
    void onClick_count();

  protected:
    void on_frame() override;

  private:
    int taps_ = 0;
};

}  // namespace demo
