/*
 * Builds two views under one screen root: a form with five inputs and its buttons, and a
 * full-screen card that starts hidden. Youtube_txtMaker_manager holds references to both groups
 * and their widgets, so it can read the form, fill the card and swap the views. The field table
 * and the list of manager fields are walked in step, which ties their order together.
 */
#include "authoring/scenes/TextCardScene.h"

#include "authoring/Subfuncs_txtMaker.h"
#include "authoring/Youtube_fayin_manager.h"
#include "authoring/Youtube_txtMaker_manager.h"
#include "authoring/scenes/PronunciationRow.h"
#include "authoring/scenes/ToolLook.h"
#include "core/scenes/EntryLook.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr int kFieldWidth = 660;
constexpr int kFieldHeight = 64;
constexpr int kFieldFontSize = 26;
constexpr float kFirstFieldY = 450.0f;
// Five fields from 450 down end at 450 - 4 * 110 = 10, and the first button at -100 follows at the
// same distance.
constexpr float kFieldStep = 110.0f;
constexpr float kCaptionX = -330.0f;
constexpr float kCaptionAbove = 68.0f;
constexpr int kCaptionFontSize = 20;
constexpr float kGoY = -100.0f;
constexpr float kAutoY = -190.0f;
constexpr int kButtonWidth = 420;
constexpr float kErrorY = -250.0f;
constexpr float kHelpY = -330.0f;
constexpr int kBlockWidth = 660;

constexpr widgets::Color kCardColor = widgets::Color::from_bytes(18, 22, 30);
constexpr int kCardDepth = popup_look::kCoverDepth;
// The row's cells are centred on x kCentreX of the row, so the row sits that far to the left.
constexpr float kRowX = -Subfuncs_txtMaker::kCentreX;
constexpr float kRowY = 90.0f;
// Values in RowLook's order: gap, character font, pinyin font, depth. Fifteen cells 46 apart put
// the first and last centres 644 apart, just under the 660 of the text blocks.
constexpr RowLook kRow{46.0f, 44, 16, 3};
constexpr float kMeaningY = -40.0f;
constexpr int kMeaningFontSize = 34;

struct Field {
    const char* name;
    const char* caption;
    const char* hint;
};
// Entry order is both the order on the screen and the link to the manager's fields, so a new entry
// needs its counterpart at the same position in the targets list.
constexpr Field kFields[] = {
    {"input_chinese", "문장 (15자까지)", "예: 你到底要不要买？"},
    {"input_chinese_emphasize", "강조할 부분", "예: 到底"},
    {"input_pinyin", "병음 (글자마다 띄어쓰기)", "예: nǐ dào dǐ yào bu yào mǎi ?"},
    {"input_yisi", "뜻", "예: 도대체 얼마나 산거야?"},
    {"input_bg_path", "배경 그림 파일 이름 (없어도 된다)",
     "예: bg.png (screenshot/background 폴더)"},
};

}  // namespace

void build_text_card_maker(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<Youtube_txtMaker_manager>();
    controller.add<Subfuncs_txtMaker>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "TXTMAKER_TITLE", "텍스트 카드 만들기");
    add_close_button(root, controller);

    GameObject& inputs = child(root, "input_objs", 0, 0);
    manager.input_objs = inputs.ref();
    // Must have as many entries as kFields, in the same order: the loop counts by kFields and
    // writes through this array at the same index.
    engine::Ref<widgets::TextInput>* targets[] = {
        &manager.input_chinese, &manager.input_chinese_emphasize, &manager.input_pinyin,
        &manager.input_yisi, &manager.input_bg_path};
    float y = kFirstFieldY;
    for (std::size_t i = 0; i < std::size(kFields); ++i, y -= kFieldStep) {
        add_block(inputs, std::string(kFields[i].name) + "_caption", kBlockWidth, kCaptionFontSize,
                  kHint, kCaptionX, y + kCaptionAbove)
            .set_text(kFields[i].caption);
        *targets[i] = add_input(inputs, kFields[i].name, kFields[i].hint, kFieldWidth, kFieldHeight,
                                kFieldFontSize, 0, y);
    }
    add_button(inputs, "onClick_go", "TXTMAKER_GO", "카드 만들기", ButtonKind::primary,
               kButtonWidth, kButtonFontSize, 0, kGoY, controller, "onClick_go");
    add_button(inputs, "IEnum_onClick_go_auto", "TXTMAKER_AUTO", "예문으로 만들어 보기",
               ButtonKind::secondary, kButtonWidth, kButtonFontSize, 0, kAutoY, controller,
               "IEnum_onClick_go_auto");
    add_block(inputs, "help", kBlockWidth, kCaptionFontSize, kHint, kCaptionX, kHelpY)
        .set_text("카드에서 M: 스크린샷 저장 (screenshot 폴더, img_번호.png)    X: 입력으로");
    // The error line hangs on the root and not on the input group, so hiding the inputs does not
    // hide it.
    manager.label_error =
        add_block(root, "label_error", kBlockWidth, kLabelFontSize, kWarning, kCaptionX, kErrorY);

    GameObject& card = child(root, "sentence_objs", 0, 0);
    // A layer at cover depth puts the card over everything on the form, so the form's widgets need
    // no depth changes.
    popup_look::make_layer(card, kCardDepth);
    manager.sentence_objs = card.ref();
    entry_look::add_background(card, "card_background", kCardColor, 0);
    // Depth 1 places the picture over the plain background at 0 and under the row and the meaning
    // at 3.
    auto& picture = popup_look::add_child(card, "bg_tex").add<widgets::Texture>();
    picture.set_depth(1);
    // Inactive at first, so a card without a picture shows the plain background colour.
    picture.object().set_active(false);
    manager.bg_tex = picture;
    manager.utube_fayinManager =
        add_pronunciation_row(card, "utube_fayinManager", kRow, kRowX, kRowY);
    manager.label_meaning = popup_look::add_label(card, "label_meaning", "", kBlockWidth,
                                                  kMeaningFontSize, kText, 3, 0, kMeaningY);
    // Hidden last, once all parts are attached and stored; the form is what the user sees first.
    card.set_active(false);
}

}  // namespace authoring_scenes
