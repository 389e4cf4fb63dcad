#pragma once
// The quit prompt of the scenes that English mode shows first. In English mode only, a Back press
// (taken, so no other handler sees it) hides the yes/no popup when it shows and otherwise asks
// "Would you like to quit?": yes quits the application, no hides the popup. In the other modes
// it leaves the Back key to the scene.
//
// Operations that buttons may name: "go_quit", "unshow_popup".
#include <string_view>

#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Component.h"

class Quit_manager : public engine::Component {
  public:
    static constexpr std::string_view kQuestion = "Would you like to quit?";
    static constexpr int kFontSize = 26;

    // Set in the scene.
    engine::Ref<TwoBtn_popupManager> twoBtn_popupManager;

    Quit_manager();

    void go_quit();
    void unshow_popup();

  protected:
    void on_frame() override;
};
