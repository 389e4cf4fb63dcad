// The word notebook's model: the word-list parse, add/remove by trimmed characters, the stored
// form (with "㊣" inside a text) and a notebook holding a note that does not read.
#include <gtest/gtest.h>

#include "clips/One_wordNote_data.h"
#include "clips/WordsNote_algorithm.h"
#include "platform/engine/PrefStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Notes = WordsNote_algorithm::Notes;

// Checks the notebook from its parts up to the whole: parsing a word list into notes, turning one
// note into text and back, then adding and removing notes in the engine's preference store. This
// helper builds a filled note in which only the characters, clip and section vary. The fixture's
// wa and the tests use the same store, so a test can plant raw text under kNotebookKey, let wa
// read or rewrite it, and look at the result through stored().
One_wordNote_data note(const std::string& hanzi, const std::string& clip = "clip01",
                       int section = 0) {
    One_wordNote_data n;
    n.hanzi = hanzi;
    n.fayin = "py";
    n.yisi = "meaning\r\nmore";
    n.contents_name = clip;
    n.section_index = section;
    n.current_sentence = "你好，世界！";
    n.current_sentence_yisil = "안녕, 세상!";
    return n;
}

class WordsNoteTest : public enginetest::EngineTest {
  protected:
    engine::PrefStore& prefs() { return engine_.prefs(); }
    std::string stored() {
        // The fallback tells a key that was never written from the text "nothing", which stands
        // for an emptied notebook.
        return engine_.prefs().get_string(WordsNote_algorithm::kNotebookKey, "(absent)");
    }
    WordsNote_algorithm wa{engine_.prefs()};
};

TEST(WordsNoteParse, TheWordListTable) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> expected;  // hanzi, fayin, yisi
    };
    // An entry head is a number, the characters, the reading in brackets and a colon, all at the
    // start of a line. Lines without such a head join the meaning above them with "\r\n", even
    // where the input had a lone "\n": "good\nvery" becomes "good\r\nvery". With no entry above,
    // they are dropped.
    const Case cases[] = {
        {"one entry", "1. 你好 [nǐ hǎo]: hello", {{"你好", "nǐ hǎo", "hello"}}},
        {"several, 1-3 blanks before the colon",
         "1. 你好 [nǐ hǎo] : hello\r\n2. 谢谢 [xièxie]  : thanks\r\n3. 再见 [zàijiàn]   : bye",
         {{"你好", "nǐ hǎo", "hello"}, {"谢谢", "xièxie", "thanks"}, {"再见", "zàijiàn", "bye"}}},
        {"a meaning over lines and a [ ] line without ]:",
         "1. 你好 [nǐ hǎo] : hello\r\n2. 谢谢 [xièxie]: thanks\r\nsee also 不客气 [bú kèqi]",
         {{"你好", "nǐ hǎo", "hello"}, {"谢谢", "xièxie", "thanks\r\nsee also 不客气 [bú kèqi]"}}},
        {"lone line feeds end lines too",
         "1. 你 [nǐ]: you\n2. 好 [hǎo]: good\nvery",
         {{"你", "nǐ", "you"}, {"好", "hǎo", "good\r\nvery"}}},
        {"an entry without its number is left out, the others kept",
         "你好 [nǐ hǎo]: hello\r\n2. 谢谢 [xièxie]: thanks",
         {{"谢谢", "xièxie", "thanks"}}},
        {"no head at all", "just words", {}},
        {"two heads on one line do not read", "1. 你 [nǐ]: you 2. 好 [hǎo]: good", {}},
    };
    for (const Case& c : cases) {
        const Notes notes = WordsNote_algorithm::rawWords_info_to_dataSet(c.text, true, "clip01",
                                                                          "你好", "안녕", 3);
        // Has to be fatal, since the loop below indexes c.expected by the position in notes.
        ASSERT_EQ(notes.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].hanzi, c.expected[i][0]) << c.name;
            EXPECT_EQ(notes[i].fayin, c.expected[i][1]) << c.name;
            EXPECT_EQ(notes[i].yisi, c.expected[i][2]) << c.name;
            EXPECT_EQ(notes[i].contents_name, "clip01");
            EXPECT_EQ(notes[i].section_index, 3);
            EXPECT_EQ(notes[i].current_sentence, "你好");
            EXPECT_EQ(notes[i].current_sentence_yisil, "안녕");
            EXPECT_FALSE(notes[i].is_vesktolmar) << "false in every note";
        }
    }
}

TEST(WordsNoteStoredForm, KeysInOrderAndTheSeparatorInsideATextReadsBack) {
    One_wordNote_data n = note("㊣你好");
    n.yisi = "a ㊣ b\r\nc";
    const std::string text = n.to_json();
    // Stored notes are joined with "㊣", so a raw one inside a text would cut the note in two on
    // the next read.
    EXPECT_EQ(text.find("㊣"), std::string::npos) << "no separator in a stored note";
    EXPECT_EQ(text.rfind("{\"hanzi\":", 0), 0u);
    EXPECT_LT(text.find("\"section_index\":0"), text.find("\"current_sentence\""));
    const auto back = One_wordNote_data::from_json(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hanzi, "㊣你好");
    EXPECT_EQ(back->yisi, "a ㊣ b\r\nc");
    EXPECT_FALSE(One_wordNote_data::from_json("{\"hanzi\": 3}")) << "wrong type";
    EXPECT_FALSE(One_wordNote_data::from_json("{\"fayin\": \"x\"}")) << "no characters";
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647; the note is
    // refused, not stored with a wrapped section.
    EXPECT_FALSE(One_wordNote_data::from_json("{\"hanzi\":\"x\",\"section_index\":99999999999}"));
}

TEST_F(WordsNoteTest, AddingTwiceKeepsOneAtTheEndWithTheSecondAddsData) {
    wa.add_wordNote_data(note("你好", "first"));
    wa.add_wordNote_data(note("谢谢"));
    // Trimmed, this equals the first note, so that one goes and this one is appended: 谢谢, then "
    // 你好 ". The blanks count for nothing in the comparison but stay in the stored text.
    wa.add_wordNote_data(note(" 你好 ", "second", 4));
    const Notes notes = wa.get_all_word_datasetArraylist();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].hanzi, "谢谢");
    EXPECT_EQ(notes[1].contents_name, "second");
    EXPECT_EQ(notes[1].section_index, 4);
    EXPECT_EQ(WordsNote_algorithm::get_hanzi_arraylist(notes),
              (std::vector<std::string>{"谢谢", " 你好 "}));
    EXPECT_EQ(WordsNote_algorithm::remove_duplicated_word(notes, note("谢谢 ")).size(), 1u);
}

TEST_F(WordsNoteTest, RemovingTheLastNoteStoresNothing) {
    EXPECT_TRUE(wa.get_all_word_datasetArraylist().empty()) << "an absent key is empty";
    wa.add_wordNote_data(note("你好"));
    EXPECT_EQ(stored().find("㊣"), std::string::npos) << "no separator after the last";
    wa.remove_wordNote_data(note("你好 "));
    // The emptied notebook is a marker word, not a note, and has to read back as no notes at all.
    EXPECT_EQ(stored(), "nothing");
    EXPECT_TRUE(wa.get_all_word_datasetArraylist().empty());
}

TEST_F(WordsNoteTest, AStoredTextWithoutTheSeparatorIsOneNote) {
    prefs().set_string(WordsNote_algorithm::kNotebookKey, "  " + note("你好").to_json() + " \n");
    const Notes notes = wa.get_all_word_datasetArraylist();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].hanzi, "你好");
}

TEST_F(WordsNoteTest, ABrokenNoteIsSkippedOnReadAndKeptThroughAnAddAndARemove) {
    const std::string broken = "{\"hanzi\": \"坏";  // cut off mid-write
    // Three pieces are stored, of which the middle one lacks its closing quote and brace and
    // cannot be parsed.
    prefs().set_string(WordsNote_algorithm::kNotebookKey,
                       note("你好").to_json() + "㊣" + broken + "㊣" + note("谢谢").to_json());
    Notes notes = wa.get_all_word_datasetArraylist();
    ASSERT_EQ(notes.size(), 2u) << "the others read";
    EXPECT_EQ(notes[1].hanzi, "谢谢");

    // Both calls rewrite the whole stored text. If they wrote back only the notes that could be
    // read, the broken piece would be lost here; instead it stays beside 谢谢 and 再见, while reads
    // return just those two.
    wa.add_wordNote_data(note("再见"));
    wa.remove_wordNote_data(note("你好"));
    notes = wa.get_all_word_datasetArraylist();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].hanzi, "谢谢");
    EXPECT_EQ(notes[1].hanzi, "再见");
    EXPECT_NE(stored().find(broken), std::string::npos) << "the unreadable note is kept";

    // A notebook of nothing but an unreadable note is never written as empty.
    prefs().set_string(WordsNote_algorithm::kNotebookKey, "garbage");
    // Matching goes by the characters of notes that parse, not by raw text, so the equal word
    // removes nothing.
    wa.remove_wordNote_data(note("garbage"));
    EXPECT_EQ(stored(), "garbage");
}

}  // namespace
