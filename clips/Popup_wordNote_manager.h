#pragma once
// The detail card of the word-note screen ("Popup_wordNote"): a saved word with its pinyin, its
// meaning and the sentence it came from with that sentence's meaning. `rootOBj` is shown
// exactly while a word is shown.
//
// Operations that buttons may name: "onClick_unShow", "onClick_delete_this".
#include <memory>

#include "clips/One_wordNote_data.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"

class Popup_wordNote_manager : public engine::Component {
  public:
    // Set in the scene.
    engine::ObjectRef rootOBj;
    engine::Ref<widgets::Label> label_word;
    engine::Ref<widgets::Label> label_yisi_sentence;

    std::shared_ptr<One_wordNote_data> current_wordNote_data;

    Popup_wordNote_manager();

    void show_word(std::shared_ptr<One_wordNote_data> this_wordNote_data);
    std::shared_ptr<One_wordNote_data> get_current_wordNote_data() const {
        return current_wordNote_data;
    }
    void onClick_unShow();
    // Deleting goes through the screen's onClick_delete_word; this one does nothing.
    void onClick_delete_this() {}
    bool is_shown() const { return rootOBj && rootOBj->active_self(); }
};
