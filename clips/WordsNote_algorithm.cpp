/*
 * Turns a section's word list into notes and keeps the saved notebook as one preference string. A
 * word list is cut into lines, the lines are gathered into entries, and each entry is split at its
 * "]:" into characters, reading and meaning. Adding or removing a word reads the whole notebook,
 * changes the entries and writes everything back. No notebook is held between calls, so two
 * instances on the same store see each other's changes.
 */
#include "clips/WordsNote_algorithm.h"

#include <fmt/format.h>

#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/PrefStore.h"

namespace {

constexpr std::string_view kHeadSeparator = "]:";
// Blanks that may stand between "]" and ":", replaced in this order.
constexpr std::string_view kLooseSeparators[] = {"] :", "]  :", "]   :"};

// The search goes on behind the inserted text, so a replacement is not itself searched again.
// `from` must not be empty: an empty text is found at every position and the loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string trimmed(std::string_view text) {
    return std::string(base::trim(text));
}

// The lines of a word list: "\r\n" ends a line, and so does a lone "\n".
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string may hold anything, so it is cleared before the next line is
            // collected.
            line.clear();
        } else {
            line.push_back(text[i]);
        }
    }
    // The last line has no line end of its own and is added even when empty: "a\n" gives "a" and
    // "", and an empty text gives one empty line.
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace

WordsNote_algorithm::Notes WordsNote_algorithm::Notebook::notes() const {
    Notes found;
    for (const Entry& entry : entries)
        if (entry.note) found.push_back(*entry.note);
    return found;
}

std::size_t WordsNote_algorithm::Notebook::unreadable_count() const {
    std::size_t count = 0;
    for (const Entry& entry : entries)
        if (!entry.note) ++count;
    return count;
}

// ---- the word list -------------------------------------------------------------------------

WordsNote_algorithm::Notes WordsNote_algorithm::rawWords_info_to_dataSet(
    std::string_view rawWord_str, bool /*is_vesktolmar*/, const std::string& contentName,
    const std::string& current_sentence, const std::string& current_sentence_yisi,
    int sectionIndex) {
    base::log_debug(fmt::format("word list: {}", rawWord_str));
    // Entries: a line holding a head separator starts one, every other line runs on.
    std::vector<std::string> entries;
    // Text above the first head line joins the first entry instead of forming one of its own. The
    // lines "Words", "1. 你好 [nǐ hǎo]: hello", "a greeting", "2. 水 [shuǐ]: water" make two entries,
    // the first holding three lines. get_hanzi then skips "Words", since it starts after the first
    // ".".
    bool seen_head = false;
    for (std::string line : lines_of(rawWord_str)) {
        // Spacing is evened out before the head test, which looks for "]:" alone;
        // strArray_to_dataset relies on the same form later.
        for (std::string_view loose : kLooseSeparators)
            replace_all(line, loose, kHeadSeparator);
        const bool head = line.find(kHeadSeparator) != std::string::npos;
        if (entries.empty() || (head && seen_head))
            entries.push_back(line);
        else
            entries.back() += "\r\n" + line;
        seen_head = seen_head || head;
    }
    Notes notes;
    for (const std::string& entry : entries) {
        base::log_debug(fmt::format("word entry: {}", base::trim(entry)));
        std::optional<One_wordNote_data> note = strArray_to_dataset(entry);
        if (!note) {
            base::log_warning(
                fmt::format("a word-list entry does not read: {}", base::trim(entry)));
            continue;
        }
        // strArray_to_dataset fills in just the characters, the reading and the meaning. The
        // values set from here on are the same for each note of the list.
        note->is_vesktolmar = false;
        note->is_to_remove = false;
        note->contents_name = contentName;
        note->section_index = sectionIndex;
        note->current_sentence = current_sentence;
        note->current_sentence_yisil = current_sentence_yisi;
        notes.push_back(std::move(*note));
    }
    return notes;
}

std::optional<One_wordNote_data> WordsNote_algorithm::strArray_to_dataset(
    std::string_view words_str) {
    const std::string_view entry = base::trim(words_str);
    const std::size_t separator = entry.find(kHeadSeparator);
    // One head per entry: a second separator means two heads ran together.
    if (separator == std::string_view::npos ||
        entry.find(kHeadSeparator, separator + kHeadSeparator.size()) != std::string_view::npos)
        return std::nullopt;
    // The head stops before the "]", which belongs to the separator, so get_fayin can take
    // everything behind "[". "3. 学习 [xuéxí]: to study" gives the head "3. 学习 [xuéxí", the
    // characters "学习", the reading "xuéxí" and the meaning "to study".
    const std::string_view head = entry.substr(0, separator);
    const auto hanzi = get_hanzi(head);
    const auto fayin = get_fayin(head);
    if (!hanzi || !fayin) return std::nullopt;
    One_wordNote_data note;
    note.hanzi = *hanzi;
    note.fayin = *fayin;
    // An empty meaning is accepted, and line breaks between the lines of a longer meaning stay in
    // the text.
    note.yisi = trimmed(entry.substr(separator + kHeadSeparator.size()));
    base::log_debug(fmt::format("word: {} [{}]", note.hanzi, note.fayin));
    base::log_debug(fmt::format("meaning: {}", note.yisi));
    return note;
}

std::optional<std::string> WordsNote_algorithm::get_hanzi(std::string_view hanzi_n_fayin) {
    const std::size_t bracket = hanzi_n_fayin.find('[');
    if (bracket == std::string_view::npos) return std::nullopt;
    const std::string_view before = hanzi_n_fayin.substr(0, bracket);
    // The text after the entry number's "." up to the next "." (or the "[").
    const std::size_t dot = before.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view rest = before.substr(dot + 1);
    // Without a second "." the find gives npos and substr takes the whole rest. "2. 好. adj ["
    // gives "好".
    const std::string hanzi = trimmed(rest.substr(0, rest.find('.')));
    if (hanzi.empty()) return std::nullopt;
    return hanzi;
}

// Unlike the characters, the reading may be empty: "1. 好 []: good" still becomes a note. Only a
// missing "[" makes the entry unreadable.
std::optional<std::string> WordsNote_algorithm::get_fayin(std::string_view hanzi_n_fayin) {
    const std::size_t bracket = hanzi_n_fayin.find('[');
    if (bracket == std::string_view::npos) return std::nullopt;
    return trimmed(hanzi_n_fayin.substr(bracket + 1));
}

// ---- the notebook --------------------------------------------------------------------------

WordsNote_algorithm::Notebook WordsNote_algorithm::parse_notebook(std::string_view stored) {
    Notebook notebook;
    const std::string_view text = base::trim(stored);
    if (text.empty() || text == kEmptyNotebook) return notebook;
    std::vector<std::string> pieces;
    // When the split gives no result, the whole text is tried as a single note.
    if (auto divided = String_works::get_divided_strs(text, One_wordNote_data::kSeparator)) {
        base::log_debug("case2");
        pieces = std::move(*divided);
    } else {
        base::log_debug("case1");
        pieces.emplace_back(text);
    }
    for (std::string& piece : pieces) {
        if (base::trim(piece).empty()) continue;  // a trailing separator adds nothing
        Notebook::Entry entry;
        entry.note = One_wordNote_data::from_json(piece);
        if (!entry.note) {
            base::log_warning("a saved word note does not read; it is kept as it is");
            // The raw text is kept just for an entry without a note. notebook_text relies on this
            // when it chooses which of the two to write.
            entry.unreadable = std::move(piece);
        }
        notebook.entries.push_back(std::move(entry));
    }
    return notebook;
}

WordsNote_algorithm::Notebook WordsNote_algorithm::read_notebook() const {
    const std::string stored = prefs_.get_string(kNotebookKey, kEmptyNotebook);
    base::log_debug(fmt::format("word notes: {}", stored));
    return parse_notebook(stored);
}

WordsNote_algorithm::Notes WordsNote_algorithm::get_all_word_datasetArraylist() const {
    return read_notebook().notes();
}

// The inverse of parse_notebook: separators go between entries, and an empty notebook becomes the
// marker that parse_notebook reads back as no entries. Readable notes are written anew from their
// fields, the others as their raw text.
std::string WordsNote_algorithm::notebook_text(const Notebook& notebook) {
    std::string text;
    for (const Notebook::Entry& entry : notebook.entries) {
        if (!text.empty()) text += One_wordNote_data::kSeparator;
        text += entry.note ? entry.note->to_json() : entry.unreadable;
    }
    return text.empty() ? std::string(kEmptyNotebook) : text;
}

void WordsNote_algorithm::save_notebook(const Notebook& notebook) {
    prefs_.set_string(kNotebookKey, notebook_text(notebook));
}

// The store is not read first, so unreadable pieces in it are replaced along with the rest. A
// change that must keep them has to go through read_notebook and save_notebook.
void WordsNote_algorithm::save_wordNote_arrayList(const Notes& allWords_arraylist) {
    Notebook notebook;
    for (const One_wordNote_data& note : allWords_arraylist)
        notebook.entries.push_back({note, {}});
    save_notebook(notebook);
}

void WordsNote_algorithm::drop_word(Notebook& notebook, std::string_view hanzi) {
    const std::string_view word = base::trim(hanzi);
    // The check for a note comes first: an unreadable entry has no characters to compare and so is
    // not dropped.
    std::erase_if(notebook.entries, [word](const Notebook::Entry& entry) {
        return entry.note && base::trim(entry.note->hanzi) == word;
    });
}

void WordsNote_algorithm::add_wordNote_data(const One_wordNote_data& in_wordNote_data) {
    Notebook notebook = read_notebook();
    // Dropping before appending keeps one note per word and makes a word saved again the newest,
    // with its new clip and sentence in place of the old ones.
    drop_word(notebook, in_wordNote_data.hanzi);
    One_wordNote_data note = in_wordNote_data;
    note.is_to_remove = false;
    notebook.entries.push_back({std::move(note), {}});
    save_notebook(notebook);
}

// The word is matched by its characters alone, so a note saved from another clip or sentence goes
// too. The notebook is written back even when nothing matched.
void WordsNote_algorithm::remove_wordNote_data(const One_wordNote_data& in_wordNote_data) {
    base::log_debug("remove_wordNote_data");
    Notebook notebook = read_notebook();
    drop_word(notebook, in_wordNote_data.hanzi);
    save_notebook(notebook);
}

// Filters the list it is given and leaves the stored notebook alone.
WordsNote_algorithm::Notes WordsNote_algorithm::remove_duplicated_word(
    const Notes& in_wordnotes_arrayList, const One_wordNote_data& in_wordNote_data) {
    const std::string_view word = base::trim(in_wordNote_data.hanzi);
    Notes kept;
    for (const One_wordNote_data& note : in_wordnotes_arrayList)
        if (base::trim(note.hanzi) != word) kept.push_back(note);
    return kept;
}

// The characters are returned as they stand in the notes, without trimming, in the order of the
// list.
std::vector<std::string> WordsNote_algorithm::get_hanzi_arraylist(const Notes& all_word_list) {
    std::vector<std::string> words;
    words.reserve(all_word_list.size());
    for (const One_wordNote_data& note : all_word_list)
        words.push_back(note.hanzi);
    return words;
}
