#pragma once
// The advert list's search bar. Its button first slides the bar open; pressed with the bar open
// it searches the subtitles of the catalogue (Pelto_Statics::listDataSet_raw) for the typed
// text, trimmed and with Latin letters in either case alike, and on a find stores the results in
// Pelto_Statics::searched_listDataset and restarts the list on them. A blank query or no find
// says so in the scene's "oneBtn_popup" and keeps the bar open with the query. The close button
// slides the bar away and clears the input. Taps during a slide or a search are ignored.
//
// Routines that buttons may name: "IEnum_onclick_show", "IEnum_onclick_unshow".
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/TextInput.h"

class SearchObj_manager : public engine::Component {
  public:
    enum class MODE { READY = 0, SHOWING = 1 };

    // Local positions of the bar (x) and the close button, open and closed.
    static constexpr float kOpenX = -7.7f;
    static constexpr float kClosedX = -370.0f;
    static constexpr float kCloseOpenX = 221.0f;
    static constexpr float kCloseOpenY = 62.0f;
    static constexpr float kCloseClosedX = 183.0f;
    static constexpr float kCloseClosedY = 17.0f;
    static constexpr float kSlideSeconds = 0.6f;
    // Taps are taken again this long after one was.
    static constexpr double kBusySeconds = 0.61;

    static constexpr const char* kPopupName = "oneBtn_popup";
    static constexpr const char* kNotFound = "컨텐츠를 찾을 수 없습니다.";
    static constexpr int kNotFoundFontSize = 35;
    static constexpr float kNotFoundScale = 1.0f;

    // Set in the scene.
    MODE mode = MODE::READY;
    engine::Ref<widgets::TextInput> input_index;
    engine::ObjectRef btnClose;

    SearchObj_manager();

    engine::Routine IEnum_onclick_show();
    engine::Routine IEnum_onclick_unshow();
    // True when something was found (the results are stored); otherwise the popup says so.
    bool operate_serach();

  private:
    void slide(float bar_x, float close_x, float close_y);

    bool is_operating = false;
};
