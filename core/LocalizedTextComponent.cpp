#include "core/LocalizedTextComponent.h"

#include "platform/engine/GameObject.h"

bool LocalizedTextComponent::find_text_element() {
    textComponent = object().get<widgets::Label>();
    if (!textComponent) return false;
    scene_text_ = textComponent->text();
    return true;
}

void LocalizedTextComponent::UpdateContent() {
    if (!textComponent) return;
    textComponent->set_text(text_for_code(scene_text_));
}
