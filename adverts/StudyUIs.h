#pragma once
// What the advert study's display writes to, in one holder built by the scene controller at
// set-up from its own widgets: the caption line, the word-list, meaning and explanation labels
// with the three scroll bars, the four tab panels, the five tab buttons, and the pronunciation
// grid's 40 cells with the template they are cloned from (laid out as both study screens lay
// theirs, core/PronunciationGrid.h).
#include <array>

#include "core/PronunciationGrid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class StudyUIs {
  public:
    engine::Ref<widgets::Label> label_subtitle;
    engine::Ref<widgets::Label> label_word;
    engine::Ref<widgets::Label> label_fanyi;
    engine::Ref<widgets::Label> label_shuoming;
    engine::Ref<widgets::ScrollBar> scrollBar_word;
    engine::Ref<widgets::ScrollBar> scrollBar_fanyi;
    engine::Ref<widgets::ScrollBar> scrollBar_shuoming;
    engine::ObjectRef tap_word;
    engine::ObjectRef tap_shuoming;
    engine::ObjectRef tap_fayin;
    engine::ObjectRef tap_fanyi;
    engine::ObjectRef btn_word;
    engine::ObjectRef btn_shuoming;
    engine::ObjectRef btn_fayin;
    engine::ObjectRef btn_fanyi;
    engine::ObjectRef btn_off;
    pronunciation_grid::Cells fayins;
    engine::ObjectRef saved_fayin1_prefab;

    // Builds the grid from `cell_template`, or from the remembered template when it is null
    // (which is then remembered); with `destroy_first` the cells made before go first. Logs and
    // does nothing without any template.
    void set_fayin_position(engine::GameObject* cell_template, bool destroy_first);
    void destroy_allFayins() { pronunciation_grid::destroy(fayins); }
    // Hides each of the four panels that is shown, except `except` (null: none is kept).
    void set_all_tap_off(const engine::GameObject* except);
    // The four panels, in the order fayin, fanyi, word, shuoming.
    std::array<engine::GameObject*, 4> taps() const;
};
