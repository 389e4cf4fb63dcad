#pragma once
// One cell of the makers' large pronunciation row: a Chinese character over its pinyin.
#include "platform/engine/Component.h"
#include "platform/widgets/Label.h"

class One_youtube_fayin_manager : public engine::Component {
  public:
    One_youtube_fayin_manager() = default;
    One_youtube_fayin_manager(const One_youtube_fayin_manager&) = default;

    // Set in the scene.
    engine::Ref<widgets::Label> label_hanzi;
    engine::Ref<widgets::Label> label_fayin;
};
