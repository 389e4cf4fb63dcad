#pragma once
// The demo scene's one behaviour: shows a status text naming the platform and language, and
// quits the app on the Back key or the message "onClick_quit".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TextHolder.h"

namespace app {

class DemoStatus : public engine::Component, public engine::TextHolder {
  public:
    DemoStatus();

    std::string shown_text() const override { return text_; }
    void onClick_quit();

  protected:
    void on_create() override;
    void on_frame() override;

  private:
    std::string text_;
};

}  // namespace app
