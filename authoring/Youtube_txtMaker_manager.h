#pragma once
// The controller of the text-card maker scene: the makers type a sentence, the part of it to
// emphasise, its pinyin, its meaning and optionally a background picture's file name, and the
// make button turns them into a card (the pronunciation row, the meaning, the picture) shown in
// place of the inputs. On the card, M saves a numbered screenshot and X goes back to the
// inputs; neither key acts while a field is being typed into. A refusal stays on the inputs
// with "ERROR!!: " and its reason. Back (Escape) and the close button leave for the hub.
#include <string_view>

#include "authoring/ToolScenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Texture.h"

class Subfuncs_txtMaker;
class Youtube_fayin_manager;

class Youtube_txtMaker_manager : public engine::Component {
  public:
    static constexpr std::string_view kHubScene = ToolScenes::kMainSupportHub;
    static constexpr std::string_view kErrorPrefix = "ERROR!!: ";
    static constexpr std::string_view kScreenshotKey = "M";
    static constexpr std::string_view kInputModeKey = "X";
    // What the test button fills in.
    static constexpr std::string_view kAutoSentence = "你到底要不要买？";
    static constexpr std::string_view kAutoEmphasis = "到底";
    static constexpr std::string_view kAutoPinyin = "nǐ dào dǐ yào bu yào mǎi ?";
    static constexpr std::string_view kAutoMeaning = "도대체 얼마나 산거야?";

    // Set in the scene.
    engine::ObjectRef input_objs;
    engine::Ref<widgets::TextInput> input_chinese;
    engine::Ref<widgets::TextInput> input_chinese_emphasize;
    engine::Ref<widgets::TextInput> input_pinyin;
    engine::Ref<widgets::TextInput> input_yisi;
    engine::Ref<widgets::TextInput> input_bg_path;
    engine::Ref<widgets::Label> label_error;
    engine::ObjectRef sentence_objs;
    engine::Ref<Youtube_fayin_manager> utube_fayinManager;
    engine::Ref<widgets::Label> label_meaning;
    engine::Ref<widgets::Texture> bg_tex;
    // Set by code.
    Subfuncs_txtMaker* subfunc = nullptr;

    Youtube_txtMaker_manager();

    void onClick_go();
    engine::Routine IEnum_onClick_go_auto();
    void goBack_to_input_mode();
    void onClick_x();

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    bool typing() const;
    void show_error(std::string_view message);
};
