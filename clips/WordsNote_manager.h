#pragma once
// The word-note screen, made by the clip player from its template over the study scene: either
// the current section's word list (a tap adds a word to the notebook or takes it out; a word in
// the notebook shows its label in the saved colour) or the notebook itself, newest first, with
// a detail card per word, next and previous wrapping both ways, and deletes that keep the list's
// scroll position. The video under it pauses while it is open and plays on after it when it
// was playing. Every operation reads the notebook afresh and writes it whole
// (WordsNote_algorithm). The Back key closes the card first, then the screen.
//
// Operations that buttons may name: "onClick_this_word", "onClick_one_wordNote",
// "onClick_delete_onList", "onClick_goback", "onClick_delete_word", "onClick_destroy_self"; the
// swipe detector sends "show_wordNote_next_right" and "show_wordNote_next_left".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clips/One_wordNote_data.h"
#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class Popup_wordNote_manager;
class vesk_ContentManager;

class WordsNote_manager : public engine::Component {
  public:
    // The screen's object, as the player names its instance.
    static constexpr const char* kScreenName = "UI Root_WordNote(manager)";
    static constexpr widgets::Color kSavedColor = widgets::Color::from_bytes(248, 198, 165, 255);
    static constexpr const char* kTitle = "단어장";
    static constexpr const char* kEmptyTitle = "단어장이 비어있습니다.";
    static constexpr const char* kButtonName = "one_addword_btn";

    // Set in the scene.
    engine::ObjectRef addWord_root;
    engine::ObjectRef wordNote_root;
    engine::ObjectRef standard_one_addWord_btn;
    engine::ObjectRef standard_one_wordNote_btn;
    engine::Ref<Popup_wordNote_manager> popup_wordNote_manager;
    engine::ObjectRef wordNote_base_components;
    engine::Ref<widgets::Label> label_wordNote_title;
    engine::Ref<widgets::ScrollBar> scrollBar_wordNote;
    // Set by the player that opened the screen over its playing video: closing lets it play on.
    engine::Ref<vesk_ContentManager> player_to_resume;

    WordsNote_manager();

    void show_wordList_inSection(const std::string& raw_word_txt, bool is_vesktolmar,
                                 const std::string& contentName,
                                 const std::string& current_sentence,
                                 const std::string& current_sentence_yisi, int sectionIndex);
    void show_wordNote_list(bool is_refresh);
    void show_wordNote_next(bool is_right);

    void onClick_this_word(engine::GameObject& btnObj);
    void onClick_one_wordNote(engine::GameObject& btnOBj);
    void onClick_delete_onList(engine::GameObject& btnOBj);
    void onClick_goback();
    void onClick_delete_word();
    void onClick_destroy_self();
    // Back: the card when it shows, else the screen.
    void on_back_key();

    // The notebook's rows as listed, newest first.
    const std::vector<engine::ObjectRef>& list_buttons() const { return wordNote_list_objs; }
    std::shared_ptr<One_wordNote_data> shown_note() const { return currentShowing_wordNote_data; }

  protected:
    void on_frame() override;

  private:
    // The message forms: the tapped button is the message's sender.
    void this_word_message();
    void one_wordNote_message();
    void delete_onList_message();
    void show_next_right() { show_wordNote_next(true); }
    void show_next_left() { show_wordNote_next(false); }

    // The label of a word button (the first label below it).
    static widgets::Label* label_of(engine::GameObject& button);
    // The position in the list of the row that holds `object` (itself or an ancestor).
    std::optional<std::size_t> position_of(const engine::GameObject& object) const;
    void show_card_base(bool on);

    ObjectHelper ugm;
    std::vector<engine::ObjectRef> wordNote_list_objs;
    std::vector<std::shared_ptr<One_wordNote_data>> wordNote_list_datas;
    std::shared_ptr<One_wordNote_data> currentShowing_wordNote_data;
    std::vector<engine::ObjectRef> addWord_objs_;
    float gap_y_addBtn = -88.0f;
};
