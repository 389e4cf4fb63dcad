#pragma once
// The meaning-over-pronunciation toggle of the advert study: while the pronunciation tab is
// open its button shows, and in YISI_MODE an overlay lays the section's meaning over the grid.
// The choice is read from the preference "PELTO_YISI_ON_FAYIN_STATE" when the scene starts
// (anything but "DEFAULT_SENTENCE" is YISI_MODE) and written on every toggle; the screen
// follows within 0.1 s, the poll's period.
#include <string_view>

#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"

class Yisi_onFayinManager_pelto : public engine::Component {
  public:
    enum class YISI_ON_FAYIN_STATE { DEFAULT_SENTENCE = 0, YISI_MODE = 1 };

    static constexpr const char* kPrefKey = "PELTO_YISI_ON_FAYIN_STATE";
    static constexpr const char* kDefaultText = "DEFAULT_SENTENCE";
    static constexpr const char* kYisiText = "YISI_MODE";
    static constexpr double kPollSeconds = 0.1;
    static constexpr widgets::Color kOnColor{1.0f, 0.506f, 0.5f, 1.0f};
    static constexpr widgets::Color kOffColor{0.506f, 0.506f, 0.506f, 1.0f};

    // Set in the scene.
    engine::ObjectRef btn_yisi_onFayin;
    engine::ObjectRef shwoing_part_obj;
    engine::ObjectRef fayinTap;
    engine::Ref<widgets::Label> label_fanyi;
    engine::Ref<widgets::Label> label_fanyi_front;

    YISI_ON_FAYIN_STATE yisi_on_fayin_state = YISI_ON_FAYIN_STATE::DEFAULT_SENTENCE;
    ObjectHelper ugm;

    Yisi_onFayinManager_pelto();

    void onClick_yisi_on_fayin();
    // The state a stored preference text stands for.
    static YISI_ON_FAYIN_STATE parse_state(std::string_view stored);
    // The toggle button's label, whose colour shows the state.
    widgets::Label* button_label() const;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_poll();
    void poll();
};
