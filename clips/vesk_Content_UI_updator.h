#pragma once
// The clip study screen's display updater on "1_ContentsManager", beside the player
// controller: it holds the caption mode and the shown study panel, the five tab buttons and the
// meaning overlay of the scene, and the holder of the screen's widgets that the controller hands
// over when it is created. The caption mode starts at CC_HALF and the panel at OFF with every
// load of the scene; the controller's caption button cycles `cc_mode`.
#include <memory>

#include "clips/vesk_ContentManager.h"
#include "clips/vesk_StudyUIs.h"
#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Label.h"

class vesk_Content_UI_updator : public engine::Component {
  public:
    enum class CONTENT_STATE { OFF = 0, FAYIN = 1, YISI = 2, WORD = 3, SHUOMING = 4 };
    enum class CC_MODE { CC_ALL = 0, CC_HALF = 1, CC_OFF = 2 };

    static constexpr int kNoSection = vesk_ContentManager::kNoSection;

    CONTENT_STATE contentState = CONTENT_STATE::OFF;
    CONTENT_STATE last_contentState = CONTENT_STATE::OFF;
    // Set in the scene.
    engine::ObjectRef fayin_btn;
    engine::ObjectRef yisi_btn;
    engine::ObjectRef word_btn;
    engine::ObjectRef shuoming_btn;
    engine::ObjectRef off_btn;
    engine::ObjectRef uiRoot_main_camera;
    CC_MODE cc_mode = CC_MODE::CC_HALF;
    engine::ObjectRef yisi_on_screen_objs;

    std::shared_ptr<vesk_StudyUIs> studyUIs;
    engine::Ref<vesk_ContentManager> contentManager;
    std::shared_ptr<const vesk_ContentManager::Sections> secttion_DBs;
    int last_section_index = -2;
    ObjectHelper ugm;
    engine::Ref<widgets::Label> fayin_btn_label;
    engine::Ref<widgets::Label> yisi_btn_label;
    engine::Ref<widgets::Label> word_btn_label;
    engine::Ref<widgets::Label> shuoming_btn_label;
    engine::Ref<widgets::Label> off_btn_label;
    int target_index_refered = 0;

    // Keeps the holder and empties the caption.
    void initialized(std::shared_ptr<vesk_StudyUIs> in_studyUIs);
};
