#pragma once
// One entry of the English category menu: a content code contained in the file codes of one
// series or group of clips, the row's title, its grade (higher first) and the "latest" flag.
// The grade from the menu text is 1000000000 - weight * 100000000; a re-scoring adds the upload
// date (yyyymmdd) of the entry's newest clip to it. The entry keeps its weight and the date
// added, so the menu orders by weight first and date second exactly, whatever the weight: the
// 32-bit grade is that order's number where it fits (weights -11 to 10) and saturates beyond.
#include <cstdint>
#include <string>

class One_edited_menu_infos {
  public:
    static constexpr std::int64_t kGradeBase = 1000000000;
    static constexpr std::int64_t kGradePerWeight = 100000000;
    // Weights beyond this either way are taken as this (they order last or first anyway).
    static constexpr std::int64_t kWeightLimit = 1000000000;

    std::string code;
    std::string title;
    std::int32_t grade = 0;
    bool is_order_by_latest = false;

    One_edited_menu_infos() = default;
    One_edited_menu_infos(std::string code, std::string title, std::int64_t weight,
                          bool is_order_by_latest);

    std::int64_t weight() const { return weight_; }
    // The grade the menu text gave (without a date).
    std::int64_t text_grade() const { return kGradeBase - weight_ * kGradePerWeight; }
    // The date added by the last re-scoring (0: none).
    int date() const { return date_; }
    // grade = the text grade + `yyyymmdd` (0 keeps the text grade).
    void rescore(int yyyymmdd);

    // Ordering: the higher the grade the earlier; exact for every weight.
    friend bool comes_before(const One_edited_menu_infos& a, const One_edited_menu_infos& b) {
        if (a.weight_ != b.weight_) return a.weight_ < b.weight_;
        return a.date_ > b.date_;
    }

  private:
    void set_grade();

    std::int64_t weight_ = 0;
    int date_ = 0;
};
