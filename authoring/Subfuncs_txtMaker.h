#pragma once
// The text-card maker's work behind its controller (Youtube_txtMaker_manager on the same object):
// checking the typed sentence, emphasis, pinyin and meaning, filling the pronunciation row one
// cell per character (code points), centring the row, colouring the emphasised characters,
// showing the background picture from the makers' background folder, and saving numbered
// screenshots ("img_" + n + ".png", n from the preference kIndexKey, raised only after a
// screenshot was written) into the makers' screenshot folder. A refusal leaves the card as it
// was and puts its reason in `error_msg`.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/Youtube_fayin_manager.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Color.h"

class Youtube_txtMaker_manager;

class Subfuncs_txtMaker : public engine::Component {
  public:
    static constexpr std::string_view kMissingInput = "빠뜨린 입력이 있다.!";
    static constexpr std::string_view kPinyinMismatch = "한자와 병음 매칭 오류!!!!!!";
    static constexpr std::string_view kNoSuchFile = "해당파일은 존재하지 않는다!!!!!!!";
    static constexpr std::string_view kTooLong = "문장은 15자까지만 된다!!!!!!";
    static constexpr std::string_view kEmphasisNotInSentence = "강조 부분이 문장에 없다!!!!!!";
    static constexpr std::string_view kIndexKey = "screen_shot_index";
    static constexpr int kFirstIndex = 1;
    static constexpr int kMaxCharacters = Youtube_fayin_manager::kCellCount;
    static constexpr float kPinyinY = -63.88f;
    // The row's cells are centred on this x of the row.
    static constexpr float kCentreX = 600.0f;
    static constexpr widgets::Color kEmphasisColor = widgets::Color::from_bytes(255, 255, 138);

    struct Inputs {
        std::string sentence;
        std::string emphasis;
        std::string pinyin;
        std::string meaning;
        std::string background;
    };

    std::string error_msg;

    // Why the inputs (trimmed) make no card, or "" when they do; the background file is not
    // looked at here.
    static std::string refusal(const Inputs& inputs);
    // The first character (code point, from 0) where `emphasis` occurs in `sentence`, or -1.
    static int emphasis_start(std::string_view sentence, std::string_view emphasis);
    // The "root" x that centres the first `count` of cells sitting at `cell_x`.
    static float centre_x(const std::vector<float>& cell_x, int count);
    // "img_" + n + ".png".
    static std::string screenshot_name(int n);

    // The typed inputs, each trimmed.
    Inputs read_inputs() const;
    bool make_sentence_objs();
    // false hides the picture; true shows the typed background file.
    void set_bg_img(bool show);
    // Decodes the file into the card's picture at the picture's own size; false when it fails.
    bool show_saved_thumb(const std::filesystem::path& path);
    void make_sentence_center(int count);
    void set_emphasize_character();
    // False with the reason in `error_msg` when nothing was written.
    bool make_sreenShot();

    std::filesystem::path background_path(std::string_view name) const;

  private:
    Youtube_txtMaker_manager* manager() const;
};
