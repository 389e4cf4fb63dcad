#pragma once
// An on/off switch: a click flips it. The checkmark object is active exactly while it is on.
// Every change of value sends the change message (MessageTarget.h).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/PointerListener.h"

namespace widgets {

class Toggle : public engine::Component, public PointerListener {
  public:
    engine::ObjectRef checkmark;
    MessageTarget on_change;

    bool value() const { return value_; }
    void set_value(bool on);

    void on_pointer_click() override { set_value(!value_); }

  protected:
    void on_start() override { show(); }

  private:
    void show();
    bool value_ = false;
};

}  // namespace widgets
