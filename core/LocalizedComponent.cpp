/*
 * Keeps a label in step with a localisation code. Starting finds the label and saves its text,
 * registers a callback if a manager is live, and then shows the content once; the derived class
 * supplies the label field and the way the text is written. The saved text is the fallback for
 * lookups.
 */
#include "core/LocalizedComponent.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

// onChangeAction is not copied: with the same id in both, destroying the copy would remove the
// original's listener.
LocalizedComponent::LocalizedComponent(const LocalizedComponent& other)
    : engine::Component(other),
      localizedCode(other.localizedCode),
      scene_text_(other.scene_text_) {}

void LocalizedComponent::on_start() {
    if (!find_text_element()) {
        base::log_error(fmt::format("{} has no label to show \"{}\" in",
                                    engine::describe_component(*this), localizedCode));
        return;
    }
    // The callback holds a bare `this`, so it must be removed before the component is gone;
    // on_destroy does that.
    if (LocalizationManager* manager = LocalizationManager::live())
        onChangeAction = manager->AddFunctionToChangeEvent([this] { UpdateContent(); });
    UpdateContent();
}

void LocalizedComponent::on_destroy() {
    if (!onChangeAction) return;
    if (LocalizationManager* manager = LocalizationManager::live())
        manager->RemoveFunctionFromChangeEvent(*onChangeAction);
    onChangeAction.reset();
}

bool LocalizedComponent::take_label(engine::Ref<widgets::Label>& field) {
    field = object().get<widgets::Label>();
    if (!field) return false;
    // Has to be read before UpdateContent writes to the label, or the laid-out text would be lost
    // as a fallback.
    scene_text_ = field->text();
    return true;
}

std::string LocalizedComponent::text_for_code() const {
    const LocalizationManager* manager = LocalizationManager::live();
    if (manager == nullptr) {
        base::log_warning(
            fmt::format("no localisation manager: \"{}\" keeps its scene text", localizedCode));
        return scene_text_;
    }
    return manager->GetStringFromCode(localizedCode, scene_text_);
}
