#pragma once
// One cell of the advert study's pronunciation grid: a Chinese character over its pinyin.
#include "platform/engine/Component.h"
#include "platform/widgets/Label.h"

class oneFayin_manager : public engine::Component {
  public:
    oneFayin_manager() = default;
    oneFayin_manager(const oneFayin_manager&) = default;

    // Set in the scene.
    engine::Ref<widgets::Label> label_hanzi;
    engine::Ref<widgets::Label> label_pinyin;
};
