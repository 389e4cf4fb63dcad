#pragma once
// A word button of the section's word list on the word-note screen: the parsed note it stands
// for. Its taps go to WordsNote_manager::onClick_this_word; the label colour says whether the
// word is in the notebook.
#include <memory>

#include "clips/One_wordNote_data.h"
#include "clips/WordsNote_manager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class One_addBtn_manager : public engine::Component {
  public:
    std::shared_ptr<One_wordNote_data> this_wordNote_data;
    engine::Ref<WordsNote_manager> wordNote_manager;

    // The button's own tap does nothing: the screen handles it.
    void onClick_this() {}
};
