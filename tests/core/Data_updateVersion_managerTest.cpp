// The update time stored per advert package.
#include "core/Data_updateVersion_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/PrefStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class UpdateTime : public enginetest::EngineTest {};

// The fields are stored under the package key plus "_updatedTime_" and a field name. Seconds have
// no field, so 13:47:59 comes back as 13:47:00. The first of January 1970 is the answer when
// nothing is stored.
TEST_F(UpdateTime, StoredAsFiveIntegersAndReadBackToTheMinute) {
    const Data_updateVersion_manager manager;
    EXPECT_EQ(manager.load_saved_updateTime("ad_milk"), *base::DateTime::from_fields(1970, 1, 1))
        << "nothing stored";
    manager.save_updateTime("ad_milk", *base::DateTime::from_fields(2024, 3, 5, 13, 47, 59));
    EXPECT_EQ(engine_.prefs().get_int("ad_milk_updatedTime_year"), 2024);
    EXPECT_EQ(engine_.prefs().get_int("ad_milk_updatedTime_month"), 3);
    EXPECT_EQ(engine_.prefs().get_int("ad_milk_updatedTime_day"), 5);
    EXPECT_EQ(engine_.prefs().get_int("ad_milk_updatedTime_hour"), 13);
    EXPECT_EQ(engine_.prefs().get_int("ad_milk_updatedTime_min"), 47);
    EXPECT_EQ(manager.load_saved_updateTime("ad_milk"),
              *base::DateTime::from_fields(2024, 3, 5, 13, 47, 0));
    // The keys start with the package name, so a time saved for ad_milk must leave ad_tea without
    // one.
    EXPECT_EQ(manager.load_saved_updateTime("ad_tea"), *base::DateTime::from_fields(1970, 1, 1));

    // A stored day that does not exist reads as nothing stored.
    engine_.prefs().set_int("ad_milk_updatedTime_month", 13);
    // The other four integers are still valid here; one impossible month is enough to drop the
    // whole date.
    EXPECT_EQ(manager.load_saved_updateTime("ad_milk"), *base::DateTime::from_fields(1970, 1, 1));
}

}  // namespace
