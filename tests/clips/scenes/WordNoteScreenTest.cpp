// The word-note screen over the study scene: the player's two word buttons place it, the
// section's words go into the notebook and out again with a tap, the notebook lists newest
// first, the card steps both ways with wrapping (also by swipe), deletes keep the list's scroll,
// Back closes the card and then the screen; and screenshots of the word list and of a card.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "clips/Popup_wordNote_manager.h"
#include "clips/WordsNote_algorithm.h"
#include "clips/WordsNote_manager.h"
#include "clips/scenes/StudyScene.h"
#include "platform/widgets/DrawList.h"
#include "tests/clips/StudySceneTestSupport.h"
#include "tests/support/OffscreenShot.h"

namespace {

using namespace studytest;

constexpr const char* kWords =
    "1. 你好 [nǐ hǎo] : hello\r\n2. 谢谢 [xièxie]: thanks\r\nsee also 不客气 [bú kèqi]\r\n"
    "3. 再见 [zàijiàn]   : goodbye";

class WordNoteScreen : public StudySceneTest {
  protected:
    void open_with_words() {
        Sections sections = evenly(2, 1.0f, 3.0f, 1.0f);
        sections[0].shuoming1 = kWords;
        open_playing(sections);
        until_prepared();
        cm().current_section_index = 0;
    }
    engine::GameObject* screen() { return engine_.find(WordsNote_manager::kScreenName); }
    WordsNote_manager& notes() { return *screen()->get<WordsNote_manager>(); }
    Popup_wordNote_manager& card() { return *notes().popup_wordNote_manager; }
    // The shown buttons of a list part, in their order.
    std::vector<engine::GameObject*> buttons(const char* part) {
        std::vector<engine::GameObject*> found;
        engine::walk_subtree(*screen()->find_descendant(part), [&](engine::GameObject& o) {
            if (o.name() == WordsNote_manager::kButtonName && o.active_self()) found.push_back(&o);
            return false;
        });
        return found;
    }
    static widgets::Label& label(engine::GameObject& button) {
        return *button.find_child("Label")->get<widgets::Label>();
    }
    WordsNote_algorithm::Notes notebook() {
        return WordsNote_algorithm(engine_.prefs()).get_all_word_datasetArraylist();
    }
};

TEST_F(WordNoteScreen, SectionWordsGoIntoTheNotebookAndOutWithATap) {
    open_with_words();
    drive("tap word_btn\nframes 2\ntap onClick_show_currentWords\nframes 2\n");
    ASSERT_NE(screen(), nullptr) << "the word button places the screen";
    EXPECT_TRUE(screen()->find_descendant("addWord_root")->active_self());
    EXPECT_FALSE(screen()->find_descendant("wordNote_root")->active_self());
    auto words = buttons("addWord_root");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(label(*words[0]).text(), "•  你好  [nǐ hǎo]");
    EXPECT_EQ(label(*words[2]).text(), "•  再见  [zàijiàn]");
    EXPECT_FLOAT_EQ(words[1]->local_position().y - words[0]->local_position().y, -88.0f);
    EXPECT_EQ(label(*words[0]).color(), widgets::Color::white());

    // Taps reach the word buttons over the list's drag area.
    drive(
        "tap \"UI Root_WordNote(manager)/wordNote_base_components/addWord_root/addWord_view/"
        "one_addword_btn\"\nframes 1\n");
    EXPECT_EQ(label(*words[0]).color(), WordsNote_manager::kSavedColor);
    notes().onClick_this_word(*words[1]);
    auto saved = notebook();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].hanzi, "谢谢");
    EXPECT_EQ(saved[1].yisi, "thanks\r\nsee also 不客气 [bú kèqi]");
    EXPECT_EQ(saved[1].current_sentence, "句子1");
    EXPECT_EQ(saved[1].current_sentence_yisil, "뜻 句子1");
    notes().onClick_this_word(*words[0]);
    EXPECT_EQ(label(*words[0]).color(), widgets::Color::white());
    ASSERT_EQ(notebook().size(), 1u);
    notes().onClick_this_word(*words[0]);

    testkit::OffscreenShot().shoot(engine_, dir_.path(), "word_note_section_words");
    drive(
        "tap \"UI Root_WordNote(manager)/wordNote_base_components/onClick_destroy_self\"\n"
        "frames 1\n");
    EXPECT_EQ(screen(), nullptr) << "closing destroys the screen";

    // Opened again, the saved words show their colour.
    drive("tap onClick_show_currentWords\nframes 2\n");
    words = buttons("addWord_root");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(label(*words[0]).color(), WordsNote_manager::kSavedColor);
    EXPECT_EQ(label(*words[2]).color(), widgets::Color::white());
}

TEST_F(WordNoteScreen, TheNotebookCardStepsBothWaysAndDeletesKeepTheScroll) {
    open_with_words();
    WordsNote_algorithm wa(engine_.prefs());
    for (const char* word : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百", "千",
                             "万", "亿", "零"}) {
        One_wordNote_data note;
        note.hanzi = word;
        note.fayin = "py";
        note.yisi = std::string("meaning of ") + word;
        note.current_sentence = "我有一个朋友。";
        note.current_sentence_yisil = "나는 친구가 하나 있다.";
        wa.add_wordNote_data(note);
    }
    drive("tap word_btn\nframes 2\ntap onClick_show_wordNote_list\nframes 2\n");
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(notes().label_wordNote_title->text(), "단어장");
    auto rows = buttons("wordNote_root");
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(label(*rows[0]).text(), "•  零  [py]") << "newest first";
    EXPECT_FLOAT_EQ(rows[1]->local_position().y - rows[0]->local_position().y, -92.0f);

    testkit::OffscreenShot().shoot(engine_, dir_.path(), "word_note_notebook");
    // The oldest's card: right wraps to the newest, left back to the oldest.
    notes().onClick_one_wordNote(*rows[14]);
    EXPECT_TRUE(card().is_shown());
    EXPECT_FALSE(notes().wordNote_base_components->active_self());
    EXPECT_EQ(card().label_word->text(), "一\r\npy");
    EXPECT_EQ(card().label_yisi_sentence->text(),
              "meaning of 一\r\n\r\n我有一个朋友。\r\n나는 친구가 하나 있다.");
    testkit::OffscreenShot().shoot(engine_, dir_.path(), "word_note_card");
    screen()->send_message("show_wordNote_next_right");
    EXPECT_EQ(notes().shown_note()->hanzi, "零");
    screen()->send_message("show_wordNote_next_left");
    EXPECT_EQ(notes().shown_note()->hanzi, "一");
    // A swipe to the left on the card is "next".
    const int dx = -engine_.screen().width() * 6 / 10;
    drive(
        fmt::format("drag \"UI Root_WordNote(manager)/Popup_wordNote/rootOBj/label_word\" {} 0\n"
                    "frames 2\n",
                    dx));
    EXPECT_EQ(notes().shown_note()->hanzi, "零");

    // Delete from the card: the list comes back without it, near the same scroll place.
    notes().onClick_goback();
    notes().scrollBar_wordNote->set_value(0.5f);
    frames(2);
    const float top_y = rows[0]->world_position().y;
    notes().onClick_one_wordNote(*rows[0]);
    notes().onClick_delete_word();
    EXPECT_FALSE(card().is_shown());
    EXPECT_TRUE(notes().wordNote_base_components->active_self());
    frames(2);
    rows = buttons("wordNote_root");
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(label(*rows[0]).text(), "•  亿  [py]");
    EXPECT_GT(notes().scrollBar_wordNote->value(), 0.4f) << "not back at the top";
    EXPECT_NEAR(rows[0]->world_position().y, top_y, 1e-3f) << "the list stays where it was";
    // Delete from a row.
    notes().onClick_delete_onList(*rows[0]->find_child("onClick_delete_onList"));
    EXPECT_EQ(buttons("wordNote_root").size(), 13u);
    EXPECT_EQ(notebook().size(), 13u);

    // Back: the card first, then the screen; the study stays.
    notes().onClick_one_wordNote(*buttons("wordNote_root")[0]);
    drive("key Escape\nframes 1\n");
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(card().is_shown());
    drive("key Escape\nframes 1\n");
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(engine_.active_scene_name(), clip_scenes::kStudySceneName);
}

TEST_F(WordNoteScreen, AnEmptyNotebookSaysSo) {
    open_with_words();
    engine_.prefs().set_string(WordsNote_algorithm::kNotebookKey, "nothing");
    drive("tap word_btn\nframes 2\ntap onClick_show_wordNote_list\nframes 2\n");
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(notes().label_wordNote_title->text(), "단어장이 비어있습니다.");
    EXPECT_TRUE(buttons("wordNote_root").empty());
}

}  // namespace
