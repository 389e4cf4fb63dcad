#pragma once
// The scroll memory of the clip main scene: the catalogue's vertical scroll bar and one
// horizontal bar per category row, in row order. The saved values live in vesk_Statics
// (`last_vertical_scrolVal_inMain`, -1 = nothing saved, and `last_horizon_scrolVal_inMain`), so
// they outlast the scene; this object only holds the bars of the scene it belongs to, through
// weak handles that read null once the scene is gone.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/widgets/ScrollBar.h"

class scroll_save_load_manager {
  public:
    static constexpr float kNothingSaved = -1.0f;

    engine::Ref<widgets::ScrollBar> scrollBar_vertical;
    std::vector<engine::Ref<widgets::ScrollBar>> scrollBars_horizontal;

    // The vertical bar's value and every row's value, in row order, into vesk_Statics.
    void save_scroll_values() const;
    // Every bar to 0; nothing while nothing is saved or the scene has no rows.
    void set_allZero() const;
    void set_vertial_val_one() const;
    // The saved values back on the bars; rows past the saved ones keep theirs. Nothing while
    // nothing is saved or the scene has no rows.
    void load_scroll_values() const;

  private:
    bool has_memory() const;
};
