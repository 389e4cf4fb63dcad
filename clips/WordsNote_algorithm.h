#pragma once
// The word notebook's model: the parse of a section's word list into notes, and the notebook in
// the preference "all_wordNotes_dataset" (notes oldest first, joined by "㊣"; "nothing" when
// empty), read afresh and written whole on every change.
//
// A word list: entries whose head line reads "N. characters [pinyin]: meaning" (one to three
// blanks may stand before ":"); the meaning runs on over the following lines up to the next head
// line, and a line holding "[" and "]" without "]:" belongs to the meaning above. Lines end in
// "\r\n" (a lone "\n" counts as a line end too). An entry that does not read (no "." before "[",
// no "[", two heads on one line) is left out and logged; the others are kept.
//
// The notebook is read note by note: a note that does not read is skipped and kept aside in its
// place, and written back as it was, so no write turns an unreadable notebook into an empty one.
#include <string>
#include <string_view>
#include <vector>

#include "clips/One_wordNote_data.h"

namespace engine {
class PrefStore;
}

class WordsNote_algorithm {
  public:
    static constexpr const char* kNotebookKey = "all_wordNotes_dataset";
    static constexpr const char* kEmptyNotebook = "nothing";

    using Notes = std::vector<One_wordNote_data>;

    // The notebook as stored: readable notes and, in their places, the pieces that did not read.
    struct Notebook {
        struct Entry {
            std::optional<One_wordNote_data> note;
            std::string unreadable;
        };
        std::vector<Entry> entries;
        Notes notes() const;
        std::size_t unreadable_count() const;
    };

    explicit WordsNote_algorithm(engine::PrefStore& prefs) : prefs_(prefs) {}

    // The entries of a word list as notes, in list order, each with the clip, section and
    // sentence filled in.
    static Notes rawWords_info_to_dataSet(std::string_view rawWord_str, bool is_vesktolmar,
                                          const std::string& contentName,
                                          const std::string& current_sentence,
                                          const std::string& current_sentence_yisi,
                                          int sectionIndex);
    // One entry's text as a note; nothing when it does not read.
    static std::optional<One_wordNote_data> strArray_to_dataset(std::string_view words_str);
    static std::optional<std::string> get_hanzi(std::string_view hanzi_n_fayin);
    static std::optional<std::string> get_fayin(std::string_view hanzi_n_fayin);

    // The readable notes, oldest first.
    Notes get_all_word_datasetArraylist() const;
    Notebook read_notebook() const;
    static Notebook parse_notebook(std::string_view stored);

    void add_wordNote_data(const One_wordNote_data& in_wordNote_data);
    void remove_wordNote_data(const One_wordNote_data& in_wordNote_data);
    // The notes whose trimmed characters differ from the given note's.
    static Notes remove_duplicated_word(const Notes& in_wordnotes_arrayList,
                                        const One_wordNote_data& in_wordNote_data);
    // Writes the notes (nothing kept aside): "nothing" when there are none.
    void save_wordNote_arrayList(const Notes& allWords_arraylist);
    void save_notebook(const Notebook& notebook);
    static std::string notebook_text(const Notebook& notebook);

    static std::vector<std::string> get_hanzi_arraylist(const Notes& all_word_list);

  private:
    // Drops the readable notes of the given characters (trimmed), keeping everything else.
    static void drop_word(Notebook& notebook, std::string_view hanzi);

    engine::PrefStore& prefs_;
};
