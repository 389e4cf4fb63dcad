/*
 * Writes a code's text into its label without converting any marks.
 */
#include "core/LocalizedTextComponent.h"

bool LocalizedTextComponent::find_text_element() {
    return take_label(textComponent);
}

void LocalizedTextComponent::UpdateContent() {
    if (textComponent) textComponent->set_text(text_for_code());
}
