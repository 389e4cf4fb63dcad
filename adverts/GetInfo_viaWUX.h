#pragma once
// Reads an advert's fields from a local study file's "title" and "subtitle" texts on the makers'
// PC. A title reads "level digit _ file name _ sentence count" (the file name may hold "_"); a
// subtitle reads "[title] subtitle". Stateless; malformed texts give the documented fallbacks,
// never an error.
#include <string>
#include <string_view>

#include "core/ListDataSet.h"
#include "platform/base/DateTime.h"

class GetInfo_viaWUX {
  public:
    // What a title without a usable file name or sentence count gives.
    static constexpr std::string_view kNoFileName = "CANT_FIND_NAME";
    static constexpr std::string_view kNoSentenceCount = "X";
    // Draws of 0..99 below this give now; the others now less kMonthsBack calendar months.
    static constexpr int kNowShare = 50;
    static constexpr int kMonthsBack = 2;

    // The first character of the trimmed title: "1", "2", "3"; anything else ERROR.
    ListDataSet::Level getLevel(std::string_view raw_title) const;
    // The text after the last "_", trimmed; "X" without "_".
    std::string get_sentenceCount(std::string_view raw_title) const;
    // The text between the first and the last "_" as it stands; "CANT_FIND_NAME" with fewer than
    // two "_".
    std::string get_fileName(std::string_view raw_title) const;
    // Up to and including the first "]", trimmed; empty without "]".
    std::string get_contentTitle(std::string_view raw_subtitle) const;
    // After the first "]", trimmed; the whole text trimmed without "]".
    std::string get_contentSubTitle(std::string_view raw_subtitle) const;
    // The local time now or, for about half the draws, two calendar months earlier.
    base::DateTime get_dateTime_Random() const;
    // "★", "★★", "★★★"; empty for ERROR.
    std::string get_level_to_STR(ListDataSet::Level level) const;
};
