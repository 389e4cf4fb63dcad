#pragma once
// The scroll culler of long lists: each culling loop shows only the items whose world position
// (x for rows, y for vertical lists) lies in a band around the visible area, the bounds counting
// as inside, and hides the content (`Scroll_OnOff_component::root`) of the others. An item that
// comes into the band is shown and, unless its picture loader has been started, gets
// "start_getThumb" sent to it (the item components register it); one whose loader has been
// started gets its released picture back from the cache instead. An item leaving the band lets
// its picture go, so the pictures held stay bounded by the band, however long the list.
//
// Bands are world units: a scene places its UI root where its callers' bands expect it (a view
// root is seen from its own position, engine/ViewRoot.h); the clip main scene's rows use x from
// 9997.5 to 10001.5, the related-clips popup x from 5553.8 to 5557.4, the clip list y from -4 to 2.
//
// Each start begins a further, independent loop that runs once per frame, items in array order,
// until the manager's object ends (leaving the scene). A pass that meets an item that is gone, or
// one without its mark and content, stops there for that frame; a loop over a rebuilt list's new
// items does their work.
#include <vector>

#include "core/Scroll_OnOff_component.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Scroll_OnOff_manager : public engine::Component {
  public:
    static constexpr float kMainRowsMinX = 9997.5f;
    static constexpr float kMainRowsMaxX = 10001.5f;
    static constexpr float kRelatedRowsMinX = 5553.8f;
    static constexpr float kRelatedRowsMaxX = 5557.4f;
    static constexpr float kListMinY = -4.0f;
    static constexpr float kListMaxY = 2.0f;

    // Starts one culling loop and returns at once.
    void start_OnOff(std::vector<engine::ObjectRef> items, bool is_vertical, float min_val,
                     float max_val);
    engine::Routine IEnum_operate_Scroll_onOff(std::vector<engine::ObjectRef> items,
                                               bool is_vertical, float min_val, float max_val);

    // One pass over the items (what the loop does each frame).
    static void cull_once(const std::vector<engine::ObjectRef>& items, bool is_vertical,
                          float min_val, float max_val);

  private:
    // Each item's mark, found once when a loop starts (null for an item without one).
    using Marks = std::vector<engine::Ref<Scroll_OnOff_component>>;
    static Marks marks_of(const std::vector<engine::ObjectRef>& items);
    static void cull(const Marks& marks, bool is_vertical, float min_val, float max_val);
};
