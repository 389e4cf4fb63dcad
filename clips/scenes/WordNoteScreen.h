#pragma once
// The template of the word-note screen "UI Root_WordNote(manager)" that the clip player places
// over the study scene: a UI root with WordsNote_manager over a dim backdrop that takes every
// tap, holding
//   "wordNote_base_components"  the panel, the close button "onClick_destroy_self" and
//     "addWord_root"   the section's word list: a scroll view with the word button template
//                      "standard_one_addWord_btn" (One_addBtn_manager, its label "Label");
//     "wordNote_root"  the notebook: "label_wordNote_title", a scroll view with the row
//                      template "standard_one_wordNote_btn" (a tap opens the card; its button
//                      "onClick_delete_onList" deletes) and "scrollBar_wordNote";
//   "Popup_wordNote"  the card (Popup_wordNote_manager): "rootOBj" with "label_word",
//                     "label_yisi_sentence", "onClick_goback" and "onClick_delete_word".
// Sizes are virtual pixels of the UI root; the screen is laid out for the screen's width.
#include "platform/engine/Template.h"

namespace clip_scenes {

engine::Template word_note_screen();

}  // namespace clip_scenes
