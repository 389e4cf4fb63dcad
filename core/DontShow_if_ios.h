#pragma once
// Hides its object when it starts on Android (GET_CURRENT_OS.is_this_android) and leaves it
// shown everywhere else.
#include "platform/engine/Component.h"

class DontShow_if_ios : public engine::Component {
  protected:
    void on_start() override;
};
