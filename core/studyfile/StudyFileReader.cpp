/*
 * Turns a study file into section records in two JSON passes. The constructor parses the outer
 * object, derives the section count from its distinct keys and copies the section texts;
 * read_sections then parses those copies one at a time, in order. The copies matter because parsed
 * data lives in a per-thread parser and dies at its next parse. Within a section, a known key maps
 * to a numbered slot, a bitset records the required slots seen, and errors map a slot number back
 * to its key.
 */
#include "core/studyfile/StudyFileReader.h"

#include <bitset>
#include <charconv>
#include <unordered_set>

#include <fmt/format.h>
#include <simdjson.h>

#include "platform/codec/Decimal.h"

namespace {

constexpr std::string_view kSectionPrefix = "section_";
constexpr std::string_view kHanzi = "hanzi";
constexpr std::string_view kPinyin = "pinyin";
constexpr char kBlankMark = '_';
constexpr std::string_view kFullWidthBlank = "\xEF\xBC\xBF";  // U+FF3F
constexpr std::size_t kCells = Section_DBs::kCellCount;

// A positive decimal number written without sign or leading zero, at most `limit`; 0 otherwise.
std::size_t number_suffix(std::string_view digits, std::size_t limit) {
    // Zero stands for "no match", so real numbers start at 1. With limit 40, "7" gives 7, while
    // "07", "41", "7a" and an empty text give 0.
    if (digits.empty() || digits.front() == '0') return 0;
    std::size_t k = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc{} || end != digits.data() + digits.size() || k > limit) return 0;
    return k;
}

// The fields of a section object, each with the slot it fills. The blanked sentence is optional.
enum Slot : std::size_t {
    // The two times must stay 0 and 1: these numbers index the times array and name a bad time in
    // an error.
    kTimeA,
    kTimeB,
    kVidad,
    kPinyinText,
    kShuoming1,
    kShuoming2,
    kShuoming3,
    // With 40 cells, hanzi1 to hanzi40 take slots 7 to 46 and pinyin1 to pinyin40 take 47 to 86.
    // Slots below kSlotCount (87) are required; the optional sentence is 87 itself and so lies
    // outside the bitset.
    kFirstHanzi,
    kFirstPinyin = kFirstHanzi + kCells,
    kSlotCount = kFirstPinyin + kCells,
    kVidadBlank = kSlotCount,
    kIgnored,
};

std::size_t slot_of(std::string_view key) {
    if (key == "timeA") return kTimeA;
    if (key == "timeB") return kTimeB;
    if (key == "vidad") return kVidad;
    if (key == "pinyin") return kPinyinText;
    if (key == "shuoming1") return kShuoming1;
    if (key == "shuoming2") return kShuoming2;
    if (key == "shuoming3") return kShuoming3;
    if (key == "vidad_blank") return kVidadBlank;
    // The bare key "pinyin" was matched above, so it cannot be taken for a cell here. "hanzi3"
    // gives 7 + 3 - 1 = 9; "pinyin41" is ignored.
    if (key.starts_with(kHanzi)) {
        if (const auto j = number_suffix(key.substr(kHanzi.size()), kCells))
            return kFirstHanzi + j - 1;
    } else if (key.starts_with(kPinyin)) {
        if (const auto j = number_suffix(key.substr(kPinyin.size()), kCells))
            return kFirstPinyin + j - 1;
    }
    return kIgnored;
}

// Inverse of slot_of for the required slots. Not for kVidadBlank, which would come out as
// "pinyin41".
std::string slot_name(std::size_t slot) {
    static constexpr const char* fixed[] = {"timeA",     "timeB",     "vidad",    "pinyin",
                                            "shuoming1", "shuoming2", "shuoming3"};
    if (slot < kFirstHanzi) return fixed[slot];
    if (slot < kFirstPinyin) return fmt::format("hanzi{}", slot - kFirstHanzi + 1);
    return fmt::format("pinyin{}", slot - kFirstPinyin + 1);
}

// Takes a required slot other than the two times: those have no text field and would reach the
// last line with an index below kFirstHanzi.
std::string& text_slot(Section_DBs& r, std::size_t slot) {
    switch (slot) {
        case kVidad:
            return r.vidad;
        case kPinyinText:
            return r.pinyin;
        case kShuoming1:
            return r.shuoming1;
        case kShuoming2:
            return r.shuoming2;
        case kShuoming3:
            return r.shuoming3;
        default:
            break;
    }
    return slot < kFirstPinyin ? r.hanzis[slot - kFirstHanzi] : r.pinyins[slot - kFirstPinyin];
}

std::string with_full_width_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    // Going byte by byte works in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none equals "_". Each mark grows from one byte to three.
    for (char c : text) {
        if (c == kBlankMark) {
            out += kFullWidthBlank;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The parser owns the parsed tree, so elements and string views taken from it end with the next
// parse on the same thread.
simdjson::dom::parser& thread_parser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}

// Parses `text`, copying it only when it lacks the parser's read-ahead padding.
simdjson::dom::element parse_json(std::string_view text, std::size_t capacity) {
    simdjson::dom::element root;
    const auto error = capacity >= text.size() + simdjson::SIMDJSON_PADDING
                           ? thread_parser().parse(text.data(), text.size(), false).get(root)
                           : thread_parser().parse(text.data(), text.size(), true).get(root);
    if (error)
        throw StudyFileError(fmt::format("not valid JSON ({})", simdjson::error_message(error)));
    return root;
}

}  // namespace

StudyFileReader::StudyFileReader(std::string_view plain_text) {
    simdjson::dom::object file;
    try {
        if (parse_json(plain_text, 0).get_object().get(file))
            throw StudyFileError("study file is not a JSON object");
    } catch (const StudyFileError& e) {
        throw StudyFileError(fmt::format("study file: {}", e.what()));
    }
    // Keys count once however often they repeat; a repeated section key keeps its last value.
    std::unordered_set<std::string_view> keys;
    for (const auto field : file)
        keys.insert(field.key);
    // The title, the subtitle and three sections make 5 keys, hence 3. One unknown extra key
    // raises the count to 4, and read_sections then fails for want of "section_4".
    section_count_ = static_cast<int>(keys.size()) - 2;
    // No error yet, so section_count can still be asked; read_sections refuses such a file.
    if (section_count_ < 1) return;
    const auto n = static_cast<std::size_t>(section_count_);
    section_texts_.resize(n);
    present_.assign(n, false);
    for (const auto field : file) {
        if (!field.key.starts_with(kSectionPrefix)) continue;
        const std::size_t k = number_suffix(field.key.substr(kSectionPrefix.size()), n);
        if (k == 0) continue;
        std::string_view text;
        if (field.value.get_string().get(text))
            throw StudyFileError(fmt::format("section {} is not a JSON text", k));
        std::string& slot = section_texts_[k - 1];
        slot.clear();
        // Room for the padding is reserved before the copy so that read_sections can parse this
        // string in place.
        slot.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        slot.assign(text);
        present_[k - 1] = true;
    }
}

std::vector<Section_DBs> StudyFileReader::read_sections(AllBlankForm all_blank) const {
    if (section_count_ < 1) throw StudyFileError("study file has no section");
    std::vector<Section_DBs> records;
    records.reserve(static_cast<std::size_t>(section_count_));
    for (int k = 1; k <= section_count_; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        if (!present_[index])
            throw StudyFileError(fmt::format("study file lacks \"section_{}\"", k));
        const std::string& text = section_texts_[index];
        records.push_back(read_section_padded(text, text.capacity(), k, all_blank));
    }
    return records;
}

Section_DBs StudyFileReader::read_section(std::string_view section_text, int number,
                                          AllBlankForm all_blank) {
    return read_section_padded(section_text, 0, number, all_blank);
}

Section_DBs StudyFileReader::read_section_padded(std::string_view section_text,
                                                 std::size_t capacity, int number,
                                                 AllBlankForm all_blank) {
    simdjson::dom::object section;
    try {
        if (parse_json(section_text, capacity).get_object().get(section))
            throw StudyFileError("not an object");
    } catch (const StudyFileError& e) {
        throw StudyFileError(fmt::format("section {} is not a JSON object: {}", number, e.what()));
    }
    Section_DBs record;
    std::bitset<kSlotCount> filled;
    std::string_view times[2];
    for (const auto field : section) {
        const std::size_t slot = slot_of(field.key);
        if (slot == kIgnored) continue;
        std::string_view value;
        const bool is_text = !field.value.get_string().get(value);
        if (slot == kVidadBlank) {
            // Optional on its own: absent or not a text, both blanked forms stay null.
            if (is_text) record.vidad_with_blank = with_full_width_blanks(value);
            // Must skip filled.set below: this slot is past the bitset's end, and setting it would
            // throw std::out_of_range.
            continue;
        }
        if (!is_text)
            throw StudyFileError(
                fmt::format("section {}: \"{}\" is not a text", number, slot_name(slot)));
        filled.set(slot);
        if (slot == kTimeA || slot == kTimeB) {
            times[slot] = value;
        } else {
            text_slot(record, slot).assign(value);
        }
    }
    if (!filled.all()) {
        std::size_t missing = 0;
        // Stops inside the bitset because at least one bit is clear; the lowest missing slot is
        // the one reported.
        while (filled.test(missing))
            ++missing;
        throw StudyFileError(
            fmt::format("section {} lacks the key \"{}\"", number, slot_name(missing)));
    }
    // Converted after the presence check, so an absent time is reported as missing and not as a
    // bad number. The views still point into the parser, so nothing may parse on this thread
    // before this.
    float* const targets[2] = {&record.timeA, &record.timeB};
    for (std::size_t t = 0; t < 2; ++t) {
        const auto value = codec::parse_decimal_float(times[t]);
        if (!value)
            throw StudyFileError(
                fmt::format("section {}: \"{}\" is not a number", number, slot_name(t)));
        *targets[t] = *value;
    }
    if (record.vidad_with_blank && all_blank)
        record.vidad_with_all_blank = all_blank(*record.vidad_with_blank);
    return record;
}
