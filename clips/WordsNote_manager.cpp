/*
 * Runs a screen with two panels: the words of a section, which a click saves or removes, and the
 * notebook list, whose rows open a card. Clicks arrive as named messages, and small wrappers pass
 * the sending object to the handler. Both panels are filled with copies of a template button and
 * rebuilt from the stored notes when shown. The notebook's rows and notes sit in two vectors with
 * matching positions, and the open card is known by its note pointer, shared with the second
 * vector.
 */
#include "clips/WordsNote_manager.h"

#include <fmt/format.h>

#include "clips/One_addBtn_manager.h"
#include "clips/Popup_wordNote_manager.h"
#include "clips/WordsNote_algorithm.h"
#include "clips/vesk_ContentManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/MessageTarget.h"

namespace {

// Subtracted from gap_y_addBtn for the notebook's rows: a gap of 60 becomes 56, a gap of -60
// becomes -64.
constexpr float kListRowShrink = 4.0f;

// The label's colour doubles as the saved flag: white means not in the notebook. onClick_this_word
// decides by it, so recolouring a label changes what the next click does.
bool is_white(const widgets::Label& label) {
    return label.color() == widgets::Color::white();
}

}  // namespace

// The strings are what senders use. The last two must match the messages VEsk_study_drag_manager
// sends for a swipe.
WordsNote_manager::WordsNote_manager() {
    expose("onClick_this_word", &WordsNote_manager::this_word_message);
    expose("onClick_one_wordNote", &WordsNote_manager::one_wordNote_message);
    expose("onClick_delete_onList", &WordsNote_manager::delete_onList_message);
    expose("onClick_goback", &WordsNote_manager::onClick_goback);
    expose("onClick_delete_word", &WordsNote_manager::onClick_delete_word);
    expose("onClick_destroy_self", &WordsNote_manager::onClick_destroy_self);
    expose("show_wordNote_next_right", &WordsNote_manager::show_next_right);
    expose("show_wordNote_next_left", &WordsNote_manager::show_next_left);
}

// Looks on the button itself and then on its direct children, no deeper; callers must handle null.
widgets::Label* WordsNote_manager::label_of(engine::GameObject& button) {
    if (auto* label = button.get<widgets::Label>()) return label;
    for (engine::GameObject* child : button.children())
        if (auto* label = child->get<widgets::Label>()) return label;
    return nullptr;
}

void WordsNote_manager::show_wordList_inSection(const std::string& raw_word_txt, bool is_vesktolmar,
                                                const std::string& contentName,
                                                const std::string& current_sentence,
                                                const std::string& current_sentence_yisi,
                                                int sectionIndex) {
    if (addWord_root) addWord_root->set_active(true);
    if (wordNote_root) wordNote_root->set_active(false);
    WordsNote_algorithm wa(engine().prefs());
    // Read once before the buttons are built; later clicks keep the colours in step themselves.
    const std::vector<std::string> saved =
        WordsNote_algorithm::get_hanzi_arraylist(wa.get_all_word_datasetArraylist());
    const auto notes = WordsNote_algorithm::rawWords_info_to_dataSet(
        raw_word_txt, is_vesktolmar, contentName, current_sentence, current_sentence_yisi,
        sectionIndex);
    engine::GameObject* button_template = standard_one_addWord_btn.get();
    if (button_template == nullptr) return;
    for (const engine::ObjectRef& old : addWord_objs_)
        if (old) engine().destroy_immediate(*old);
    addWord_objs_.clear();
    // The template is switched on just while copies are made and off again at the end, so a return
    // added in between would leave it showing.
    button_template->set_active(true);
    const float origin_y = button_template->local_position().y;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        engine::GameObject& button = ugm.copy_obj(*button_template, kButtonName);
        // The first button sits on the template's own spot. From an origin of 200 with a gap of
        // -60, the third is at 200 - 120 = 80.
        ugm.set_local_y(button, origin_y + gap_y_addBtn * static_cast<float>(i));
        if (widgets::Label* label = label_of(button)) {
            label->set_text("•  " + notes[i].hanzi + "  [" + notes[i].fayin + "]");
            const bool in_notebook =
                std::find(saved.begin(), saved.end(), notes[i].hanzi) != saved.end();
            label->set_color(in_notebook ? kSavedColor : widgets::Color::white());
        }
        // A copy that already carries the component keeps it, so a button does not end up with
        // two.
        auto& add = button.get<One_addBtn_manager>() != nullptr ? *button.get<One_addBtn_manager>()
                                                                : button.add<One_addBtn_manager>();
        // The button gets its own copy, because `notes` ends with this method while clicks come
        // later.
        add.this_wordNote_data = std::make_shared<One_wordNote_data>(notes[i]);
        add.wordNote_manager = *this;
        addWord_objs_.push_back(button.ref());
    }
    button_template->set_active(false);
}

void WordsNote_manager::onClick_this_word(engine::GameObject& btnObj) {
    auto* add = btnObj.get<One_addBtn_manager>();
    widgets::Label* label = label_of(btnObj);
    if (add == nullptr || add->this_wordNote_data == nullptr || label == nullptr) return;
    WordsNote_algorithm wa(engine().prefs());
    if (is_white(*label)) {
        wa.add_wordNote_data(*add->this_wordNote_data);
        label->set_color(kSavedColor);
    } else {
        wa.remove_wordNote_data(*add->this_wordNote_data);
        label->set_color(widgets::Color::white());
    }
}

// A refresh rebuilds the rows but leaves the scroll bar's value alone, so a deletion does not send
// the list back to its starting position.
void WordsNote_manager::show_wordNote_list(bool is_refresh) {
    if (addWord_root) addWord_root->set_active(false);
    if (wordNote_root) wordNote_root->set_active(true);
    const auto notes = WordsNote_algorithm(engine().prefs()).get_all_word_datasetArraylist();
    if (label_wordNote_title) label_wordNote_title->set_text(notes.empty() ? kEmptyTitle : kTitle);
    for (const engine::ObjectRef& old : wordNote_list_objs)
        if (old) engine().destroy_immediate(*old);
    // Both vectors are emptied together, and before the template check, so their positions still
    // match if the method returns there.
    wordNote_list_objs.clear();
    wordNote_list_datas.clear();
    engine::GameObject* row_template = standard_one_wordNote_btn.get();
    if (row_template == nullptr) return;
    row_template->set_active(true);
    const float origin_y = row_template->local_position().y;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // The notebook is stored oldest first and shown newest first: of three notes, row 0 takes
        // index 2 and row 2 takes index 0.
        const One_wordNote_data& note = notes[notes.size() - 1 - k];
        engine::GameObject& row = ugm.copy_obj(*row_template, kButtonName);
        ugm.set_local_y(row, origin_y + (gap_y_addBtn - kListRowShrink) * static_cast<float>(k));
        if (widgets::Label* label = label_of(row))
            label->set_text("•  " + note.hanzi + "  [" + note.fayin + "]");
        wordNote_list_objs.push_back(row.ref());
        wordNote_list_datas.push_back(std::make_shared<One_wordNote_data>(note));
    }
    if (!is_refresh && scrollBar_wordNote) scrollBar_wordNote->set_value(0.0f);
    row_template->set_active(false);
}

// Climbs from the clicked object through its parents until one is a list row, so a button nested
// inside a row finds that row too. An object outside the list gives nothing.
std::optional<std::size_t> WordsNote_manager::position_of(const engine::GameObject& object) const {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        for (std::size_t k = 0; k < wordNote_list_objs.size(); ++k)
            if (wordNote_list_objs[k].get() == at) return k;
    return std::nullopt;
}

void WordsNote_manager::show_card_base(bool on) {
    if (wordNote_base_components) wordNote_base_components->set_active(on);
}

void WordsNote_manager::onClick_one_wordNote(engine::GameObject& btnOBj) {
    const auto k = position_of(btnOBj);
    if (!k || !popup_wordNote_manager) return;
    // The pointer itself is taken from the list, not a copy of the note, because
    // show_wordNote_next finds its place by comparing pointers.
    currentShowing_wordNote_data = wordNote_list_datas[*k];
    popup_wordNote_manager->show_word(currentShowing_wordNote_data);
    show_card_base(false);
}

void WordsNote_manager::show_wordNote_next(bool is_right) {
    if (!popup_wordNote_manager || wordNote_list_datas.empty()) return;
    const auto it = std::find(wordNote_list_datas.begin(), wordNote_list_datas.end(),
                              currentShowing_wordNote_data);
    // A list rebuild makes new pointers, so a card opened before it has no place in the list and
    // the step does nothing.
    if (it == wordNote_list_datas.end()) return;
    const auto count = wordNote_list_datas.size();
    const auto at = static_cast<std::size_t>(it - wordNote_list_datas.begin());
    // The steps wrap round. Of four rows, right from 3 gives 4 % 4 = 0, and left from 0 gives 3 %
    // 4 = 3; adding `count` first keeps the unsigned value from going below zero. As the list is
    // newest first, right leads to the older note.
    const std::size_t next = is_right ? (at + 1) % count : (at + count - 1) % count;
    currentShowing_wordNote_data = wordNote_list_datas[next];
    popup_wordNote_manager->show_word(currentShowing_wordNote_data);
}

void WordsNote_manager::onClick_delete_onList(engine::GameObject& btnOBj) {
    const auto k = position_of(btnOBj);
    if (!k) return;
    WordsNote_algorithm(engine().prefs()).remove_wordNote_data(*wordNote_list_datas[*k]);
    // The rebuild destroys the rows, so neither btnOBj nor the position may be used after it.
    show_wordNote_list(true);
}

void WordsNote_manager::onClick_goback() {
    if (popup_wordNote_manager) popup_wordNote_manager->onClick_unShow();
    show_card_base(true);
}

void WordsNote_manager::onClick_delete_word() {
    if (currentShowing_wordNote_data != nullptr)
        WordsNote_algorithm(engine().prefs()).remove_wordNote_data(*currentShowing_wordNote_data);
    // Cleared after the removal, which still needs the note, so a second delete finds no word to
    // remove.
    currentShowing_wordNote_data.reset();
    onClick_goback();
    show_wordNote_list(true);
}

void WordsNote_manager::onClick_destroy_self() {
    if (vesk_ContentManager* player = player_to_resume.get()) player->is_playing_vdo = true;
    engine().release_unreferenced_assets();
    // This must stay last: it destroys the object this component sits on, so no member may be
    // touched afterwards.
    engine().destroy_immediate(object());
}

void WordsNote_manager::on_frame() {
    if (engine().input().take_back_key()) on_back_key();
}

// With a card open, the first back key closes just the card and the next one closes the screen.
void WordsNote_manager::on_back_key() {
    if (popup_wordNote_manager && popup_wordNote_manager->is_shown())
        onClick_goback();
    else
        onClick_destroy_self();
}

// This wrapper and the two below exist because messages carry no argument: the clicked object
// comes from message_sender(), and a message without a sender is ignored.
void WordsNote_manager::this_word_message() {
    if (engine::GameObject* sender = widgets::message_sender()) onClick_this_word(*sender);
}

void WordsNote_manager::one_wordNote_message() {
    if (engine::GameObject* sender = widgets::message_sender()) onClick_one_wordNote(*sender);
}

void WordsNote_manager::delete_onList_message() {
    if (engine::GameObject* sender = widgets::message_sender()) onClick_delete_onList(*sender);
}
