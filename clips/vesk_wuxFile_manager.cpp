/*
 * Turns a clip's encrypted study file into section records in stages: find its path, read,
 * decrypt, parse, check start times, then fix and sort as the mode asks. Each stage calls the
 * next, so the static functions can start from cipher or plain text without a file. File and
 * decryption errors are rethrown as StudyFileError, which spares callers from catching each kind.
 */
#include "clips/vesk_wuxFile_manager.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/Subtitle_processing.h"
#include "clips/vesk_ListDataSet.h"
#include "core/studyfile/Crypto_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"

namespace {

// The views point at string literals, which live as long as the program.
struct WordListFix {
    std::string_view found;
    std::string_view replaced_by;
};

// Five grammar entries brought into the shape the word notes parse: characters, pinyin in
// brackets, a colon, the meaning. Applied in this order.
constexpr WordListFix kWordListFixes[] = {
    {"A 还是 [háishì] B : A 아니면 B (선택의문문)", "A 还是 B [háishì]: A 아니면 B(선택의문문)"},
    {"A 还是 [háishì] B : A 아니면 B? (선택의문문)", "A 还是 B [háishì]: A 아니면 B(선택의문문)"},
    {"A跟B 不一样 [A gēn B bùyíyàng A와", "A跟B 不一样 [A gēn B bùyíyàng]: A와"},
    {"A和/跟B 差不多 [A hé/gēn B chàbuduō] A와", "A和/跟B 差不多 [A hé/gēn B chàbuduō]: A와"},
    {"A 没有 B + 형용사 : 비교문)", "A 没有 B + 형용사 [A méiyǒu B 형용사]: 비교문)"},
};

// The search resumes after the inserted text, so a replacement is never matched again. `from` must
// not be empty: find would succeed at every position and the loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (auto pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string all_blank(std::string_view sentence) {
    return Subtitle_processing::sentence_to_all_blank(sentence);
}

}  // namespace

vesk_wuxFile_manager::vesk_wuxFile_manager()
    : cache_folder_(engine::Engine::current().folders().temporary_cache()) {}

void vesk_wuxFile_manager::fix_word_list(std::string& shuoming1) {
    for (const auto& fix : kWordListFixes)
        replace_all(shuoming1, fix.found, fix.replaced_by);
}

// The comparison needs times that are not NaN, which read_plain_text has already refused.
void vesk_wuxFile_manager::sort_by_start_time(std::vector<Section_DBs>& records) {
    const auto earlier = [](const Section_DBs& a, const Section_DBs& b) {
        return a.timeA < b.timeA;
    };
    // Equal neighbours count as sorted, so a file already in order costs one pass and no moves.
    if (std::is_sorted(records.begin(), records.end(), earlier)) return;
    // Records are large: order indices, then move each record once.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Start times 5, 2, 5 give the order 1, 0, 2: the stable sort keeps the two equal records as
    // they were.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return earlier(records[a], records[b]); });
    std::vector<Section_DBs> sorted;
    sorted.reserve(records.size());
    // Each index occurs once in the order, so no record is read after it has been moved from.
    for (std::size_t i : order)
        sorted.push_back(std::move(records[i]));
    records = std::move(sorted);
}

std::vector<Section_DBs> vesk_wuxFile_manager::read_plain_text(std::string_view plain_text,
                                                               Mode mode) {
    const StudyFileReader reader(plain_text);
    // Stored before the sections are read, so the shared count changes even when a section then
    // throws.
    vesk_Statics::section_count = reader.section_count();
    base::log_debug(fmt::format("section count: {}", reader.section_count()));
    std::vector<Section_DBs> records = reader.read_sections(all_blank);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The negated test also refuses NaN, which a plain >= would let through. The message
        // counts sections from 1.
        if (!(records[i].timeA < kMaxStartTime))
            throw StudyFileError(fmt::format("section {}: start time out of range", i + 1));
    }
    if (mode == Mode::for_study)
        for (auto& record : records)
            fix_word_list(record.shuoming1);
    // Both the sorted and the for_study mode sort; the word-list fixes touch only text, so they do
    // not affect the order.
    if (mode != Mode::fast) sort_by_start_time(records);
    return records;
}

std::vector<Section_DBs> vesk_wuxFile_manager::read_cipher_text(std::string_view cipher_text,
                                                                std::string_view key, Mode mode) {
    std::string plain;
    try {
        // Only the decryption sits in the try block, so errors from parsing pass through
        // unchanged.
        plain = Crypto_manager::Decrypt(cipher_text, key);
    } catch (const CryptoError& e) {
        throw StudyFileError(fmt::format("study file does not decrypt: {}", e.what()));
    }
    return read_plain_text(plain, mode);
}

std::vector<Section_DBs> vesk_wuxFile_manager::read_file(const vesk_ListDataSet& record,
                                                         Mode mode) const {
    const std::string path = ContentFile_chekcer(cache_folder_).get_conthen_targetPath(record);
    if (path.empty()) throw StudyFileError("the clip's file code is no plain file name");
    std::string cipher_text;
    try {
        cipher_text = base::read_text_file(path);
    } catch (const base::FileError& e) {
        throw StudyFileError(e.what());
    }
    return read_cipher_text(cipher_text, vesk_Statics::crypto_pw(), mode);
}

std::vector<Section_DBs> vesk_wuxFile_manager::read_local_wuxfile() const {
    const auto record = vesk_Statics::toStudy_listDataSet;
    if (!record) throw StudyFileError("no clip chosen for study");
    return read_file(*record, Mode::for_study);
}

// Neither mode here applies the word-list fixes; only the overload without arguments asks for
// them.
std::vector<Section_DBs> vesk_wuxFile_manager::read_local_wuxfile(const vesk_ListDataSet& record,
                                                                  bool is_fast_mode) const {
    return read_file(record, is_fast_mode ? Mode::fast : Mode::sorted);
}
