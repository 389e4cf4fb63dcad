#pragma once
// The look of the clip catalogue: today's card, the category rows and their clip cards. Sizes
// are design pixels of a 1080-wide portrait screen (the catalogue's content object is scaled to
// the screen's width, CatalogueArea.h), so the rows' fixed steps (808 between cards and rows,
// 47 x 63 between a card's character cells, 50 x 75 between today's cells) and the blanks' bar
// positions fit the cards drawn here.
#include "platform/widgets/Color.h"

namespace catalogue_look {

inline constexpr float kDesignWidth = 1080.0f;
inline constexpr float kDesignHalfWidth = kDesignWidth / 2;

inline constexpr widgets::Color kPageColor = widgets::Color::from_bytes(244, 246, 250);
inline constexpr widgets::Color kCardColor = widgets::Color::from_bytes(255, 255, 255);
inline constexpr widgets::Color kCardShadowColor = widgets::Color::from_bytes(0, 0, 0, 22);
inline constexpr widgets::Color kThumbBackColor = widgets::Color::from_bytes(222, 226, 232);
inline constexpr widgets::Color kTitleColor = widgets::Color::from_bytes(33, 37, 41);
inline constexpr widgets::Color kTextColor = widgets::Color::from_bytes(73, 80, 87);
inline constexpr widgets::Color kMutedColor = widgets::Color::from_bytes(134, 142, 150);
inline constexpr widgets::Color kAccentColor = widgets::Color::from_bytes(232, 89, 12);
inline constexpr widgets::Color kChineseColor = widgets::Color::from_bytes(25, 113, 194);
inline constexpr widgets::Color kBlankColor = widgets::Color::from_bytes(232, 89, 12);
inline constexpr widgets::Color kTimeBackColor = widgets::Color::from_bytes(0, 0, 0, 150);
inline constexpr widgets::Color kScrollTrackColor = widgets::Color::from_bytes(0, 0, 0, 0);
inline constexpr widgets::Color kScrollThumbColor = widgets::Color::from_bytes(0, 0, 0, 40);

// A row: the title band over a scroll view of cards; rows lie kRowStep apart.
inline constexpr float kRowStep = 808.0f;
inline constexpr float kRowTitleX = -500.0f;
inline constexpr float kRowTitleY = -30.0f;
inline constexpr int kRowTitleFontSize = 38;
inline constexpr float kShowMoreX = 450.0f;
inline constexpr int kShowMoreWidth = 150;
inline constexpr int kShowMoreHeight = 54;
inline constexpr int kShowMoreFontSize = 28;
inline constexpr float kCardTopY = -64.0f;
inline constexpr float kScrollBarY = -803.0f;
inline constexpr int kScrollBarHeight = 4;

// A card: its object sits on the card's top centre; the first card's step box starts at the
// screen's left edge, so the row's content begins there.
inline constexpr float kCardStep = 808.0f;
inline constexpr float kFirstCardX = -kDesignHalfWidth + kCardStep / 2;
inline constexpr int kCardWidth = 760;
inline constexpr int kCardHeight = 734;
inline constexpr int kThumbWidth = 760;
inline constexpr int kThumbHeight = 428;
inline constexpr float kTimeX = 322.0f;
inline constexpr float kTimeY = -392.0f;
inline constexpr int kTimeWidth = 104;
inline constexpr int kTimeHeight = 44;
inline constexpr int kTimeFontSize = 28;
inline constexpr float kHeadlineX = -350.0f;
inline constexpr float kHeadlineY = -448.0f;
inline constexpr int kHeadlineWidth = 700;
inline constexpr int kHeadlineHeight = 96;
inline constexpr int kHeadlineFontSize = 34;
// The first character cell; 13 a line, the second line 63 lower.
inline constexpr float kCellX = -282.0f;
inline constexpr float kCellY = -640.0f;
inline constexpr int kCellFontSize = 40;
inline constexpr int kBlankBarWidth = 40;
inline constexpr int kBlankBarHeight = 20;

// Today's card, above the rows; its cells sit low enough that the rows fit under one line of
// cells at y 50 and under two at y -68.
inline constexpr float kTodayBadgeX = -400.0f;
inline constexpr float kTodayBadgeY = 782.0f;
inline constexpr int kTodayBadgeFontSize = 34;
inline constexpr float kTodayThumbY = 525.0f;
inline constexpr int kTodayThumbWidth = 800;
inline constexpr int kTodayThumbHeight = 450;
inline constexpr float kTodayTimeX = 340.0f;
inline constexpr float kTodayTimeY = 330.0f;
inline constexpr float kTodayMeaningY = 258.0f;
inline constexpr int kTodayMeaningWidth = 960;
inline constexpr int kTodayMeaningFontSize = 36;
inline constexpr float kTodayCellX = -225.0f;
inline constexpr float kTodayCellY = 162.0f;
inline constexpr int kTodayHanziFontSize = 40;
inline constexpr float kTodayPinyinY = -40.0f;
inline constexpr int kTodayPinyinFontSize = 21;
// Within the cells' 50-unit step, so neighbouring syllables never touch.
inline constexpr int kTodayPinyinWidth = 48;

}  // namespace catalogue_look
