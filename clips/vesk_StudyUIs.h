#pragma once
// What the clip study screen's display needs in one holder: the caption, the four study panels
// with their labels and scroll bars, the meaning over the pronunciation grid, and the grid's 40
// cells with the template they are cloned from. The player controller fills it when it is
// created and hands it to the display updater; the tab buttons and tap_off stay empty. The grid's
// layout is the one both study screens share (core/PronunciationGrid.h).
#include "core/PronunciationGrid.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class vesk_StudyUIs {
  public:
    engine::Ref<widgets::Label> label_subtitle;
    engine::Ref<widgets::Label> label_word;
    engine::Ref<widgets::Label> label_shuoming;
    engine::Ref<widgets::Label> label_fanyi;
    engine::Ref<widgets::ScrollBar> scrollBar_word;
    engine::Ref<widgets::ScrollBar> scrollBar_shuoming;
    engine::ObjectRef tap_word;
    engine::ObjectRef tap_shuoming;
    engine::ObjectRef tap_fayin;
    engine::ObjectRef tap_fanyi;
    engine::ObjectRef tap_off;
    engine::ObjectRef btn_yisi_onFayin;
    engine::ObjectRef yisi_on_fayin_obj;
    engine::Ref<widgets::Label> label_yisi_on_fayin;
    engine::ObjectRef btn_word;
    engine::ObjectRef btn_shuoming;
    engine::ObjectRef btn_fayin;
    engine::ObjectRef btn_fanyi;
    engine::ObjectRef btn_off;
    pronunciation_grid::Cells fayins;
    engine::ObjectRef saved_fayin1_prefab;

    // Clones the 40 cells from `cell_template` (the saved template when null, which is then
    // kept) in 4 rows of 10 beside it: cell r x 10 + c at the template's position moved by
    // (50 x c, -70 x r), named "fayin1" to "fayin40", hidden; the template is hidden too. With
    // `destroy_first` the cells made before are destroyed at once first.
    void set_fayin_position(engine::GameObject* cell_template, bool destroy_first);
    void destroy_allFayins();
};
