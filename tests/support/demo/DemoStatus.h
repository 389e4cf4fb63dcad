#pragma once
// The demo scene's status line: writes the platform and language into the label on its object,
// and quits the app on the Back key or the message "onClick_quit".
#include "platform/engine/Component.h"

namespace demo {

class DemoStatus : public engine::Component {
  public:
    DemoStatus();

    void onClick_quit();

  protected:
    void on_create() override;
    void on_frame() override;
};

}  // namespace demo
