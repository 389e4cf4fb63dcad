#pragma once
// Gives a text element (the label on the same object) the text of `localizedCode`, exactly as
// the table holds it; a code the table lacks keeps the text the scene laid out.
#include "core/LocalizedComponent.h"
#include "platform/widgets/Label.h"

class LocalizedTextComponent : public LocalizedComponent {
  public:
    engine::Ref<widgets::Label> textComponent;

    void UpdateContent() override;

  protected:
    bool find_text_element() override;
};
