/*
 * Turns the maker's text inputs into a card of one character and one pinyin syllable per cell, and
 * saves numbered screenshots of the screen. Building a card reads and checks the inputs first,
 * then sets the background, fills the cells, centres the row and finally colours the emphasised
 * part. The helpers fetch the manager component again and re-read the inputs themselves, so the
 * widgets are the shared state between the steps. Failures that stop a card or a screenshot leave
 * their reason in error_msg and return false.
 */
#include "authoring/Subfuncs_txtMaker.h"

#include <fmt/format.h>

#include <span>
#include <system_error>

#include "authoring/MakersFolders.h"
#include "authoring/One_youtube_fayin_manager.h"
#include "authoring/Youtube_txtMaker_manager.h"
#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/ScreenCapture.h"

namespace {

// An unset widget reference reads as empty, just like a blank input, so refusal() handles both the
// same way.
std::string trimmed(const engine::Ref<widgets::TextInput>& input) {
    return input ? std::string(base::trim(input->value())) : std::string();
}

void set_label(const engine::Ref<widgets::Label>& label, const std::string& text,
               widgets::Color color) {
    if (!label) return;
    label->set_text(text);
    label->set_color(color);
}

}  // namespace

// Returns an empty string when the inputs can make a card, otherwise the message for the first
// rule broken. The background name is optional and is not checked here.
std::string Subfuncs_txtMaker::refusal(const Inputs& in) {
    if (in.sentence.empty() || in.emphasis.empty() || in.pinyin.empty() || in.meaning.empty())
        return std::string(kMissingInput);
    const std::size_t characters = base::utf8_length(in.sentence);
    // The row has no cell past the last one.
    if (characters > static_cast<std::size_t>(kMaxCharacters)) return std::string(kTooLong);
    // Syllables pair with characters by index, so the counts must match: "你好吗" needs three, as in
    // "nǐ hǎo ma".
    const auto syllables = String_works::get_divided_strs(in.pinyin, " ");
    if (!syllables || syllables->size() != characters) return std::string(kPinyinMismatch);
    if (emphasis_start(in.sentence, in.emphasis) < 0) return std::string(kEmphasisNotInSentence);
    return {};
}

// Gives the character index of the first occurrence, or -1 if there is none. find() returns a byte
// offset, so the characters before it are counted: for "喜欢" in "我喜欢你" the offset is 3 bytes and
// the result is 1.
int Subfuncs_txtMaker::emphasis_start(std::string_view sentence, std::string_view emphasis) {
    if (emphasis.empty()) return -1;
    const std::size_t at = sentence.find(emphasis);
    if (at == std::string_view::npos) return -1;
    return static_cast<int>(base::utf8_length(sentence.substr(0, at)));
}

// Averages each cell's distance to kCentreX, which equals kCentreX less the mean x. Cells at 0,
// 100 and 200 give kCentreX - 100. The count is capped at the positions supplied, and zero cells
// give 0 instead of dividing by zero.
float Subfuncs_txtMaker::centre_x(const std::vector<float>& cell_x, int count) {
    const int n = std::min<int>(count, static_cast<int>(cell_x.size()));
    if (n <= 0) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += kCentreX - cell_x[i];
    return sum / static_cast<float>(n);
}

std::string Subfuncs_txtMaker::screenshot_name(int n) {
    return fmt::format("img_{}.png", n);
}

Youtube_txtMaker_manager* Subfuncs_txtMaker::manager() const {
    return object().get<Youtube_txtMaker_manager>();
}

Subfuncs_txtMaker::Inputs Subfuncs_txtMaker::read_inputs() const {
    Youtube_txtMaker_manager* m = manager();
    if (m == nullptr) return {};
    // The values are positional, so this order must follow the field order of Inputs.
    return {trimmed(m->input_chinese), trimmed(m->input_chinese_emphasize),
            trimmed(m->input_pinyin), trimmed(m->input_yisi), trimmed(m->input_bg_path)};
}

std::filesystem::path Subfuncs_txtMaker::background_path(std::string_view name) const {
    return MakersFolders::of(engine()).background_folder() / std::string(name);
}

// A refused input returns before any widget changes. A missing background file is found later,
// when the old background is already hidden but the old sentence still stands.
bool Subfuncs_txtMaker::make_sentence_objs() {
    Youtube_txtMaker_manager* m = manager();
    Youtube_fayin_manager* row = m ? m->utube_fayinManager.get() : nullptr;
    if (row == nullptr) {
        error_msg = "카드 영역이 없다";
        return false;
    }
    const Inputs in = read_inputs();
    if (std::string why = refusal(in); !why.empty()) {
        error_msg = std::move(why);
        return false;
    }
    set_bg_img(false);
    if (!in.background.empty()) {
        std::error_code ec;
        // The error_code overload makes a failed lookup count as a missing file instead of
        // throwing.
        if (!std::filesystem::is_regular_file(background_path(in.background), ec)) {
            error_msg = std::string(kNoSuchFile);
            return false;
        }
        set_bg_img(true);
    }

    const std::vector<std::string> characters = base::utf8_characters(in.sentence);
    // Dereferencing is valid only because refusal() has already confirmed that this split succeeds
    // and yields one syllable per character.
    const std::vector<std::string> syllables = *String_works::get_divided_strs(in.pinyin, " ");
    row->set_all_off();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        One_youtube_fayin_manager* cell = row->cell_component(static_cast<int>(i));
        if (cell == nullptr) continue;
        cell->object().set_active(true);
        // White also wipes the emphasis colour of an earlier card, so set_emphasize_character()
        // has to run after this loop.
        set_label(cell->label_hanzi, characters[i], widgets::Color::white());
        set_label(cell->label_fayin, syllables[i], widgets::Color::white());
        if (cell->label_fayin) {
            engine::GameObject& pinyin = cell->label_fayin->object();
            engine::Vec3 p = pinyin.local_position();
            p.y = kPinyinY;
            pinyin.set_local_position(p);
        }
    }
    make_sentence_center(static_cast<int>(characters.size()));
    set_emphasize_character();
    if (m->label_meaning) m->label_meaning->set_text(in.meaning);
    error_msg.clear();
    return true;
}

// Showing reads the file name from the input again. A picture that fails to load is only logged,
// and the card is still made.
void Subfuncs_txtMaker::set_bg_img(bool show) {
    Youtube_txtMaker_manager* m = manager();
    widgets::Texture* tex = m ? m->bg_tex.get() : nullptr;
    if (tex == nullptr) return;
    if (!show) {
        tex->object().set_active(false);
        return;
    }
    tex->object().set_active(true);
    if (!show_saved_thumb(background_path(read_inputs().background)))
        base::log_info("text card: the background picture could not be decoded");
}

bool Subfuncs_txtMaker::show_saved_thumb(const std::filesystem::path& path) {
    Youtube_txtMaker_manager* m = manager();
    widgets::Texture* tex = m ? m->bg_tex.get() : nullptr;
    if (tex == nullptr) return false;
    std::string bytes;
    try {
        // The text reader serves here to fetch the picture's raw bytes, which are then viewed in
        // place without a copy.
        bytes = base::read_text_file(path);
    } catch (const std::exception& e) {
        base::log_info(fmt::format("text card background: {}", e.what()));
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const bool shown = tex->show_bytes(std::span(data, bytes.size()), path.string());
    // Takes the picture's own dimensions; with no image the widget keeps its size.
    if (tex->image()) tex->set_size(tex->image()->width, tex->image()->height);
    return shown;
}

void Subfuncs_txtMaker::make_sentence_center(int count) {
    Youtube_txtMaker_manager* m = manager();
    Youtube_fayin_manager* row = m ? m->utube_fayinManager.get() : nullptr;
    if (row == nullptr) return;
    engine::GameObject* root = row->object().find_child(Youtube_fayin_manager::kRootName);
    if (root == nullptr) return;
    root->set_local_position({0.0f, root->local_position().y, root->local_position().z});
    std::vector<float> xs;
    // Missing cells are skipped, so xs may be shorter than count; centre_x() then averages only
    // the cells found.
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* c = row->cell(i)) xs.push_back(c->local_position().x);
    const float x = centre_x(xs, count);
    base::log_info(fmt::format("text card: {} characters, row root at x {}", count, x));
    // x is assigned rather than added to, so building cards repeatedly does not make the row
    // drift.
    root->set_local_position({x, root->local_position().y, root->local_position().z});
}

void Subfuncs_txtMaker::set_emphasize_character() {
    Youtube_txtMaker_manager* m = manager();
    Youtube_fayin_manager* row = m ? m->utube_fayinManager.get() : nullptr;
    if (row == nullptr) return;
    const Inputs in = read_inputs();
    const int a = emphasis_start(in.sentence, in.emphasis);
    if (a < 0) return;
    const int length = static_cast<int>(base::utf8_length(in.emphasis));
    // Character and pinyin share a cell index, so one range colours both: a start of 1 and a
    // length of 2 colour cells 1 and 2.
    for (int i = a; i < a + length; ++i) {
        One_youtube_fayin_manager* cell = row->cell_component(i);
        if (cell == nullptr) continue;
        if (cell->label_hanzi) cell->label_hanzi->set_color(kEmphasisColor);
        if (cell->label_fayin) cell->label_fayin->set_color(kEmphasisColor);
    }
}

// The next file number lives in the preferences, so numbering carries on from the stored value.
bool Subfuncs_txtMaker::make_sreenShot() {
    const std::filesystem::path folder = MakersFolders::of(engine()).screenshot_folder();
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error_msg =
            fmt::format("스크린샷 폴더를 만들 수 없다: {} ({})", folder.string(), ec.message());
        base::log_info(error_msg);
        return false;
    }
    engine::PrefStore& prefs = engine().prefs();
    const int n = prefs.get_int(kIndexKey, kFirstIndex);
    const std::filesystem::path file = folder / screenshot_name(n);
    std::string why;
    if (!engine().local<engine::ScreenCapture>().capture(file, why)) {
        error_msg = fmt::format("스크린샷을 저장하지 못했다: {}", why);
        base::log_info(error_msg);
        return false;
    }
    // The number advances only after a successful capture, so a failed attempt leaves it for the
    // next try. With 7 stored, img_7.png is written and 8 is stored.
    prefs.set_int(kIndexKey, n + 1);
    base::log_info(fmt::format("text card screenshot: {}", file.string()));
    return true;
}
