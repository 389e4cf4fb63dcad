#pragma once
// The package download popup: a message, a progress bar from 0 to 1 that the download drives,
// and a cancel button (`btnX`) that sends a method name to a target object. `root` is active
// exactly while the popup shows. The popup's object stays active.
//
// Operations that buttons may name: "unshow".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"

class Download_popupManager : public engine::Component {
  public:
    // Set in the scene.
    engine::ObjectRef root;
    engine::Ref<widgets::Label> label_msg;
    engine::Ref<widgets::ProgressBar> progressBar;
    engine::ObjectRef btnX;

    Download_popupManager();

    // The message, the bar at 0, shown.
    void show(const std::string& message);
    void unshow();
    // A tap on the cancel button calls `method` on `target`.
    void set_btnX_event(engine::GameObject* target, const std::string& method);
    // The bar at `value`, kept within 0..1.
    void set_progress(float value);
};
