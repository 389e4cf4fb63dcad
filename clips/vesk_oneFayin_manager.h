#pragma once
// One cell of the pronunciation grid: a Chinese character over its pinyin.
#include "platform/engine/Component.h"
#include "platform/widgets/Label.h"

class vesk_oneFayin_manager : public engine::Component {
  public:
    vesk_oneFayin_manager() = default;
    vesk_oneFayin_manager(const vesk_oneFayin_manager&) = default;

    // Set in the scene.
    engine::Ref<widgets::Label> label_hanzi;
    engine::Ref<widgets::Label> label_pinyin;
};
