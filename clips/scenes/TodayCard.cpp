/*
 * Assembles the card for today's clip under a given parent. The manager goes on the card object
 * first, because the parts made after it are stored in its handles: the thumbnail, the length
 * label, the headline and the pinyin cell. The badge, the thumbnail's backing and the length's
 * backing keep their look, so no handle to them is stored. Taps take a separate path: a child
 * object with a collider sends its message to the scene's manager, not to the card's own one.
 */
#include "clips/scenes/TodayCard.h"

#include "clips/scenes/CatalogueLook.h"
#include "clips/scenes/CatalogueParts.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"

namespace catalogue_templates {
namespace {

using namespace catalogue_look;

// Drawing order from back to front. The length text needs a depth of its own above its dark
// backing, which already shares the overlay depth with the badge, headline and cell.
constexpr int kBackDepth = 1;
constexpr int kThumbDepth = 2;
constexpr int kOverlayDepth = 3;
constexpr int kOverlayTextDepth = 4;
// The tap area covers the card from its badge to its second line of cells.
constexpr float kTapTop = 810.0f;
constexpr float kTapBottom = 60.0f;

// Stores the finished cell as the manager's template for one character; its position is the one
// given here, relative to the card.
void build_cell_template(engine::GameObject& card, vesk_Showing_today_content_manager& today) {
    today.one_fayinObj_prfeab =
        catalogue_parts::add_fayin_cell(card, kTodayCellX, kTodayCellY, kTodayHanziFontSize,
                                        kTodayPinyinFontSize, kTodayPinyinY, kTodayPinyinWidth,
                                        kOverlayDepth)
            .ref();
}

}  // namespace

vesk_Showing_today_content_manager& add_today_card(engine::GameObject& parent,
                                                   engine::GameObject& scene_manager) {
    engine::Engine& engine = parent.engine();
    engine::GameObject& card = engine.create_object(kTodayCardName, &parent);
    auto& today = card.add<vesk_Showing_today_content_manager>();
    card.add<vesk__OneThumb_downloadManager>();

    catalogue_parts::add_fixed_text(card, "label_badge", "TODAY_BADGE", "오늘의 영상",
                                    kTodayBadgeFontSize, kAccentColor, kOverlayDepth, kTodayBadgeX,
                                    kTodayBadgeY, widgets::Pivot::left);
    catalogue_parts::add_box(card, "thumb_bg", "rect", kTodayThumbWidth, kTodayThumbHeight,
                             kThumbBackColor, kBackDepth, 0, kTodayThumbY, widgets::Pivot::centre);
    today.uiTex =
        catalogue_parts::add_texture(card, "uiTex", kTodayThumbWidth, kTodayThumbHeight,
                                     kThumbDepth, 0, kTodayThumbY, widgets::Pivot::centre);
    engine::GameObject& time_back =
        catalogue_parts::add_box(card, "time_bg", "rounded", kTimeWidth, kTimeHeight,
                                 kTimeBackColor, kOverlayDepth, kTodayTimeX, kTodayTimeY,
                                 widgets::Pivot::centre)
            .object();
    today.label_vdo_length = catalogue_parts::add_text(time_back, "label_vdo_length", kTimeFontSize,
                                                       widgets::Color::white(), kOverlayTextDepth);
    widgets::Label& meaning =
        catalogue_parts::add_text(card, "label_meaning", kTodayMeaningFontSize, kTitleColor,
                                  kOverlayDepth, 0, kTodayMeaningY);
    // A long headline shrinks to stay inside the box set on the next line, whose height is one and
    // a half times the font size.
    meaning.set_overflow(widgets::Overflow::shrink_content);
    meaning.set_size(kTodayMeaningWidth, kTodayMeaningFontSize * 3 / 2);
    today.label_meaning = meaning;
    build_cell_template(card, today);

    engine::GameObject& button = engine.create_object(kTodayButtonName, &card);
    // Centre and height both come from the two edges: (810 + 60) / 2 puts the centre at 435, and
    // 810 - 60 gives a height of 750. Change the edges, not these sums, to move the area.
    button.set_local_position({0.0f, (kTapTop + kTapBottom) / 2, 0.0f});
    auto& box = button.add<widgets::BoxCollider>();
    box.size = {kDesignWidth, kTapTop - kTapBottom, 1.0f};
    auto& message = button.add<widgets::ButtonMessage>();
    message.set_target(&scene_manager);
    message.set_method(kTodayMethod);
    return today;
}

}  // namespace catalogue_templates
