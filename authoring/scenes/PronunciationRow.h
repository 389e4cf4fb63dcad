#pragma once
// The makers' large pronunciation row as a scene part: an object holding Youtube_fayin_manager,
// its child "root" and below it the cell template "one_youtube_fayin_preafab" (a character label
// "label_hanzi" over a pinyin label "label_fayin") copied into the cells "item1".."item15",
// `gap` apart from x 0, all hidden until filled.
#include <string>

#include "platform/engine/GameObject.h"

class Youtube_fayin_manager;

namespace authoring_scenes {

struct RowLook {
    float gap = 0;
    int hanzi_font = 0;
    int pinyin_font = 0;
    int depth = 0;
};

Youtube_fayin_manager& add_pronunciation_row(engine::GameObject& parent, const std::string& name,
                                             const RowLook& look, float x, float y);

}  // namespace authoring_scenes
