#pragma once
// The text-card maker scene "youtube_txtMaker": the input group "input_objs" (sentence,
// emphasis, pinyin, meaning, background file name, the make and test buttons, the error line)
// and the card "sentence_objs" that covers the whole screen when shown (background picture
// "bg_tex", the pronunciation row "utube_fayinManager", the meaning "label_meaning").
namespace engine {
class Engine;
}

namespace authoring_scenes {

void build_text_card_maker(engine::Engine& engine);

}  // namespace authoring_scenes
