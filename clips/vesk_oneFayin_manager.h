#pragma once
// One character cell of a pinyin grid (today's card, the clip list's rows): the character over
// its pinyin syllable.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"

class vesk_oneFayin_manager : public engine::Component {
  public:
    // Set in the template.
    engine::Ref<widgets::Label> label_hanzi;
    engine::Ref<widgets::Label> label_pinyin;
};
