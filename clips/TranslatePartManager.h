#pragma once
// Two buttons of the clip study screen that copy the repeat section's Chinese sentence or its
// meaning to the clipboard (the player controller's texts, "发财" without a section). Their root
// shows only in the build that forces administration for English
// (vesk_Statics::is_force_admin_forENG); otherwise it is hidden when the component is created.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class vesk_ContentManager;

class TranslatePartManager : public engine::Component {
  public:
    // Set in the scene.
    engine::ObjectRef rootObj;

    TranslatePartManager();

    void onClick_copy_to_clipboard();
    void onClick_copy_to_mean();

  protected:
    void on_create() override;

  private:
    vesk_ContentManager* content_manager() const;
};
