/*
 * Builds a menu entry's 32-bit grade from its clamped weight and its date, recomputing it whenever
 * the date changes.
 */
#include "clips/One_edited_menu_infos.h"

#include <algorithm>
#include <limits>

One_edited_menu_infos::One_edited_menu_infos(std::string code, std::string title,
                                             std::int64_t weight, bool is_order_by_latest)
    : code(std::move(code)),
      title(std::move(title)),
      is_order_by_latest(is_order_by_latest),
      weight_(std::clamp(weight, -kWeightLimit, kWeightLimit)) {
    set_grade();
}

void One_edited_menu_infos::rescore(int yyyymmdd) {
    date_ = yyyymmdd;
    set_grade();
}

void One_edited_menu_infos::set_grade() {
    // Summed in 64 bits before clamping: weight -12 without a date gives 2200000000, which is
    // stored as 2147483647.
    const std::int64_t exact = text_grade() + date_;
    grade = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        exact, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
