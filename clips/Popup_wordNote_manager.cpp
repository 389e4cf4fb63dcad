/*
 * Fills both labels from one saved word before turning the root object on. Closing only turns it
 * off, so the last word stays in current_wordNote_data for get_current_wordNote_data.
 */
#include "clips/Popup_wordNote_manager.h"

#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"

Popup_wordNote_manager::Popup_wordNote_manager() {
    expose("onClick_unShow", &Popup_wordNote_manager::onClick_unShow);
    expose("onClick_delete_this", &Popup_wordNote_manager::onClick_delete_this);
}

void Popup_wordNote_manager::show_word(std::shared_ptr<One_wordNote_data> this_wordNote_data) {
    // A null word changes nothing: the card keeps its text and its shown or hidden state.
    if (this_wordNote_data == nullptr) return;
    current_wordNote_data = std::move(this_wordNote_data);
    const One_wordNote_data& note = *current_wordNote_data;
    if (label_word) label_word->set_text(note.hanzi + "\r\n" + note.fayin);
    if (label_yisi_sentence)
        label_yisi_sentence->set_text(std::string(base::trim(note.yisi)) + "\r\n\r\n" +
                                      note.current_sentence + "\r\n" + note.current_sentence_yisil);
    if (rootOBj) rootOBj->set_active(true);
}

void Popup_wordNote_manager::onClick_unShow() {
    if (rootOBj) rootOBj->set_active(false);
}
