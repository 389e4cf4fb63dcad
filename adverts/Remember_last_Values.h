#pragma once
// What the advert list remembers per list mode across its reloads and the visits to the study:
// the list's scroll value and the record last tapped, in Pelto_Statics (ALL: "_all", LIKE:
// "_new", HISTORY: "_history"). Search results remember nothing: every operation does nothing
// there and the reads give 0 and no record. Stateless.
#include "core/Pelto_Statics.h"

namespace widgets {
class ScrollBar;
}

class Remember_last_Values {
  public:
    // The bar's value, and the record when there is one.
    static void memorize_last_scroll_n_thumb_by_showMode(const widgets::ScrollBar& bar,
                                                         const Pelto_Statics::Record& record);
    static void save_lastTaped_thumb(const Pelto_Statics::Record& record);
    static void forget_lastTaped_thumb();
    static float get_last_scrollValue_by_showMode();
    static Pelto_Statics::Record get_last_listdataSet_by_showMode();

  private:
    static float* scroll_slot();
    static Pelto_Statics::Record* record_slot();
};
