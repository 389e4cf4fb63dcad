#pragma once
// The base of the components that give a label the text of a localisation code. When it starts
// the component finds its text element (the start-up hook), registers with the live
// LocalizationManager and shows the code's text (UpdateContent); a language switch shows it
// again. When it is destroyed it deregisters. Without a live manager the scene's own text stays
// (logged). A copy (a cloned object) registers on its own when it starts.
#include <optional>
#include <string>

#include "core/LocalizationManager.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Label.h"

class LocalizedComponent : public engine::Component {
  public:
    // Set in the scene.
    std::string localizedCode;

    virtual void UpdateContent() = 0;

    // Registered with the manager while started and alive.
    bool listening() const { return onChangeAction.has_value(); }

  protected:
    LocalizedComponent() = default;
    LocalizedComponent(const LocalizedComponent& other);

    // Finds the text element and remembers the scene's text; false when there is none (logged).
    virtual bool find_text_element() = 0;

    void on_start() override;
    void on_destroy() override;

    // The label on the same object into `field`, remembering its text as laid out; false when
    // there is none.
    bool take_label(engine::Ref<widgets::Label>& field);
    // The code's text in the language in use; the scene's text when the table lacks it.
    std::string text_for_code() const;

    std::optional<LocalizationManager::ListenerId> onChangeAction;

  private:
    std::string scene_text_;
};
