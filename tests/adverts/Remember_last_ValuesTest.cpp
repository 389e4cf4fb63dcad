// What the advert list remembers per list mode, which the study scene forgets for the row it
// came from; search results remember nothing.
#include <gtest/gtest.h>

#include "adverts/Remember_last_Values.h"
#include "core/ListDataSet.h"
#include "platform/widgets/ScrollBar.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/StaticsReset.h"

namespace {

using MODE = Pelto_Statics::SHOW_LIST_MODE;

class RememberLastValues : public enginetest::EngineTest {
  protected:
    testkit::StaticsReset statics_;
};

// For each mode the remembered values are checked twice: through the static fields themselves and
// through the getters, which pick the fields by the current mode.
TEST_F(RememberLastValues, EachModeKeepsItsOwnScrollAndRow) {
    auto& bar = engine_.create_object("bar").add<widgets::ScrollBar>();
    const auto row = std::make_shared<ListDataSet>();
    struct Case {
        MODE mode;
        float* scroll;
        Pelto_Statics::Record* record;
    };
    // The fields for LIKE are the ones ending in _new. The cases hold pointers, so they stay valid
    // when a reset changes the values.
    const Case cases[] = {
        {MODE::ALL, &Pelto_Statics::last_scroll_val_all, &Pelto_Statics::last_listdataSet_all},
        {MODE::LIKE, &Pelto_Statics::last_scroll_val_new, &Pelto_Statics::last_listdataSet_new},
        {MODE::HISTORY, &Pelto_Statics::last_scroll_val_history,
         &Pelto_Statics::last_listdataSet_history},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Without this the values left by the previous mode would spoil the count of untouched
        // modes below.
        testkit::StaticsReset::reset();
        Pelto_Statics::show_list_mode = c.mode;
        bar.set_value(0.4f);
        Remember_last_Values::memorize_last_scroll_n_thumb_by_showMode(bar, row);
        EXPECT_FLOAT_EQ(*c.scroll, 0.4f);
        EXPECT_EQ(*c.record, row);
        bar.set_value(0.7f);
        // With no record the scroll value is still overwritten, 0.4 by 0.7, while the row stays.
        Remember_last_Values::memorize_last_scroll_n_thumb_by_showMode(bar, nullptr);
        EXPECT_EQ(*c.record, row) << "no record keeps the one remembered";
        EXPECT_FLOAT_EQ(Remember_last_Values::get_last_scrollValue_by_showMode(), 0.7f);
        EXPECT_EQ(Remember_last_Values::get_last_listdataSet_by_showMode(), row);
        Remember_last_Values::forget_lastTaped_thumb();
        EXPECT_EQ(*c.record, nullptr);
        EXPECT_FLOAT_EQ(*c.scroll, 0.7f) << "the scroll value stays";
        // The other modes are untouched.
        int others = 0;
        // Counts the modes still at scroll 0 with no record; with three modes and one in use, that
        // must be 2.
        for (const Case& o : cases)
            if (o.mode != c.mode) others += *o.scroll == 0.0f && *o.record == nullptr ? 1 : 0;
        EXPECT_EQ(others, 2);
    }

    // The bar still stands at 0.7 and the row is real, so anything stored for search results would
    // show up as a value other than zero or null.
    testkit::StaticsReset::reset();
    Pelto_Statics::show_list_mode = MODE::SEARCHED;
    Remember_last_Values::memorize_last_scroll_n_thumb_by_showMode(bar, row);
    Remember_last_Values::save_lastTaped_thumb(row);
    EXPECT_EQ(Remember_last_Values::get_last_scrollValue_by_showMode(), 0.0f);
    EXPECT_EQ(Remember_last_Values::get_last_listdataSet_by_showMode(), nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(*c.scroll, 0.0f);
        EXPECT_EQ(*c.record, nullptr);
    }
}

}  // namespace
