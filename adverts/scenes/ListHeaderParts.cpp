#include "adverts/scenes/ListHeaderParts.h"

#include <algorithm>
#include <string>

#include "adverts/DetailFuncs_list.h"
#include "adverts/LevelSelector_manager.h"
#include "adverts/NewsObj_manager.h"
#include "adverts/SearchObj_manager.h"
#include "adverts/labelMark_manager.h"
#include "core/LocalizationManager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TextInput.h"

namespace advert_list_parts {
namespace {

using popup_look::add_child;
using popup_look::add_label;
using popup_look::add_localized_label;
using popup_look::add_sprite;

constexpr widgets::Color kStripColor = widgets::Color::from_bytes(47, 54, 64);
constexpr widgets::Color kAccentColor = widgets::Color::from_bytes(254, 128, 128);
constexpr widgets::Color kFrameColor = widgets::Color::from_bytes(255, 255, 255);
constexpr widgets::Color kInkColor = widgets::Color::from_bytes(46, 46, 46);
constexpr widgets::Color kHintColor = widgets::Color::from_bytes(150, 156, 164);
constexpr widgets::Color kFieldBorderColor = widgets::Color::from_bytes(206, 212, 218);

// Ticker: a strip the width of any screen, the label scrolling at a steady speed.
constexpr int kTickerHeight = 40;
constexpr int kTickerFontSize = 22;
constexpr float kTickerSpeed = 100.0f;  // pixels a second
constexpr float kTickerMargin = 10.0f;
// The widest count the catalogue may bring, for the length of a pass.
constexpr int kTickerWidestCount = 9999;
constexpr int kFullWidth = 4000;
constexpr const char* kTickerWaitText = "전체 컨텐츠 수를 확인하고 있습니다";

// Preview: a white frame with a shadow around the pictures, the mark in the top-left corner.
constexpr int kFrameInset = 6;
constexpr int kShadowSpread = 6;
constexpr float kShadowDrop = 4.0f;
constexpr widgets::Color kShadowColor = widgets::Color::from_bytes(0, 0, 0, 40);
constexpr int kMarkWidth = 84;
constexpr int kMarkHeight = 36;
constexpr int kMarkFontSize = 22;
constexpr float kMarkInset = 14.0f;

// Search row, laid out in the bar's own units and drawn this much larger; the bar, clipped to
// where it stands open, is hidden once it slides left. The close button waits under the search
// button.
constexpr float kSearchScale = 1.6f;
// The search button's right edge lines up with the preview's, the open bar's left edge too.
constexpr float kSearchRootX = -43.0f;
constexpr int kSearchButtonSize = 48;
constexpr int kSearchFontSize = 15;
constexpr int kCloseSize = 30;
constexpr int kCloseFontSize = 22;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 38;
constexpr float kBarOffsetX = 7.0f;  // the bar's face against the object the search moves
constexpr int kInputFontSize = 16;
constexpr std::size_t kQueryLimit = 40;

// Search mark: 96 wide, flush with the right edge at its shown x, off screen at the other.
constexpr float kSearchMarkParentX = 122.0f;
constexpr int kSearchMarkWidth = 96;
constexpr int kSearchMarkHeight = 40;
constexpr int kSearchMarkFontSize = 20;

// Level selector: a card of three level buttons over the dimmed list, the news strip low down.
constexpr int kCardTitleFontSize = 32;
constexpr float kCardTitleY = 190.0f;
constexpr int kLevelButtonWidth = 480;
constexpr float kLevelButtonTopY = 70.0f;
constexpr float kLevelButtonGap = 120.0f;
constexpr int kNewsFontSize = 22;
constexpr int kNewsStripHeight = 44;

widgets::Panel& clip(engine::GameObject& object, float centre_x, float centre_y, float width,
                     float height) {
    auto& panel = object.add<widgets::Panel>();
    panel.set_clipping(true);
    panel.set_base_clip_region({centre_x, centre_y, width, height});
    return panel;
}

// A localised text for what code writes (an input's hint): the live table's, else `text`.
std::string localized(const std::string& code, const std::string& text) {
    const LocalizationManager* manager = LocalizationManager::live();
    return manager ? manager->GetStringFromCode(code, text) : text;
}

}  // namespace

NewsObj_manager& place_news_ticker(engine::GameObject& parent, float y) {
    engine::GameObject& ticker = add_child(parent, "NewsObj", 0, y);
    const float half_width = static_cast<float>(parent.engine().screen().width()) / 2.0f;
    clip(ticker, 0, 0, 2.0f * half_width, kTickerHeight);
    add_sprite(ticker, "strip", "rect", kFullWidth, kTickerHeight, kStripColor, 1);
    widgets::Label& label =
        add_label(ticker, "labelObj", "", 0, kTickerFontSize, widgets::Color::white(), 2);
    label.set_overflow(widgets::Overflow::resize_freely);
    label.set_alignment(widgets::Alignment::left);
    label.set_pivot(widgets::Pivot::left);

    auto& manager = ticker.add<NewsObj_manager>();
    manager.labelObj = label.object().ref();
    // A pass runs from just past the right edge until the whole message is past the left one.
    std::string widest = NewsObj_manager::kMessage;
    widest.replace(widest.find(NewsObj_manager::kCountMark), 1, std::to_string(kTickerWidestCount));
    label.set_text(widest);
    manager.absolute_startX = half_width + kTickerMargin;
    manager.absolute_targetX = -(half_width + static_cast<float>(label.width()) + kTickerMargin);
    manager.time = (manager.absolute_startX - manager.absolute_targetX) / kTickerSpeed;
    // What it holds until the catalogue is counted, waiting past the right edge.
    label.set_text(kTickerWaitText);
    return manager;
}

Preview place_preview(engine::GameObject& parent, float y) {
    engine::GameObject& area = add_child(parent, "preview", 0, y);
    add_sprite(area, "frame_shadow", "rect", kPreviewWidth + 2 * kFrameInset + kShadowSpread,
               kPreviewHeight + 2 * kFrameInset + kShadowSpread, kShadowColor, 1, 0, -kShadowDrop);
    add_sprite(area, "frame", "rect", kPreviewWidth + 2 * kFrameInset,
               kPreviewHeight + 2 * kFrameInset, kFrameColor, 2);
    Preview preview;
    for (int i = 1; i <= 2; ++i) {
        engine::GameObject& holder = add_child(area, "texture_thumb" + std::to_string(i), 0, 0);
        auto& texture = holder.add<widgets::Texture>();
        texture.set_size(kPreviewWidth, kPreviewHeight);
        texture.set_depth(2 + i);
        (i == 1 ? preview.texture_thumb1 : preview.texture_thumb2) = texture;
    }
    preview.texture_thumb2->set_alpha(0.0f);

    const float mark_x = -kPreviewWidth / 2.0f + kMarkInset + kMarkWidth / 2.0f;
    const float mark_y = kPreviewHeight / 2.0f - kMarkInset - kMarkHeight / 2.0f;
    engine::GameObject& mark = add_child(area, "pic_marks", mark_x, mark_y);
    auto& badge = mark.add<labelMark_manager>();
    badge.spriteBG =
        add_sprite(mark, "spriteBG", "rounded", kMarkWidth, kMarkHeight, kAccentColor, 6);
    badge.labelTxt = add_label(mark, "labelTxt", labelMark_manager::kNewText, kMarkWidth,
                               kMarkFontSize, widgets::Color::white(), 7);
    badge.labelTxt->set_overflow(widgets::Overflow::resize_freely);
    mark.set_active(false);
    preview.pic_marks = mark.ref();
    return preview;
}

SearchObj_manager& place_search_bar(engine::GameObject& parent, float y) {
    engine::GameObject& row = add_child(parent, "search_root", kSearchRootX, y);
    row.set_local_scale({kSearchScale, kSearchScale, 1.0f});

    // The bar shows only where it stands open.
    const float open_left = SearchObj_manager::kOpenX + kBarOffsetX - kBarWidth / 2.0f;
    engine::GameObject& window = add_child(row, "bar_window", 0, 0);
    clip(window, open_left + kBarWidth / 2.0f, SearchObj_manager::kCloseClosedY, kBarWidth + 4.0f,
         kBarHeight + 4.0f);
    engine::GameObject& bar = add_child(window, "SearchObj", SearchObj_manager::kClosedX, 0);
    auto& manager = bar.add<SearchObj_manager>();
    engine::GameObject& field =
        add_sprite(bar, "input_index", "rounded", kBarWidth, kBarHeight, kFieldBorderColor, 1,
                   kBarOffsetX, SearchObj_manager::kCloseClosedY)
            .object();
    add_sprite(field, "face", "rounded", kBarWidth - 3, kBarHeight - 3, kFrameColor, 2);
    field.add<widgets::BoxCollider>().auto_fit = true;
    auto& input = field.add<widgets::TextInput>();
    input.character_limit = kQueryLimit;
    input.default_text = localized("ADLIST_SEARCH_HINT", "광고 문구로 검색");
    widgets::Label& text =
        add_label(field, "Label", input.default_text, kBarWidth - 24, kInputFontSize, kInkColor, 3);
    const int line_height = text.height();
    text.set_overflow(widgets::Overflow::shrink_content);
    text.set_alignment(widgets::Alignment::left);
    text.set_height(line_height);
    input.label = text;
    manager.input_index = input;

    // Tucked under the search button until the bar opens.
    engine::GameObject& close =
        popup_look::add_tappable(row, "btnClose", "circle", kCloseSize, kCloseSize, kStripColor, 1,
                                 SearchObj_manager::kCloseClosedX, SearchObj_manager::kCloseClosedY,
                                 bar, "IEnum_onclick_unshow");
    add_label(close, "Label", "×", kCloseSize, kCloseFontSize, widgets::Color::white(), 2)
        .set_overflow(widgets::Overflow::resize_freely);
    manager.btnClose = close.ref();

    engine::GameObject& search = popup_look::add_tappable(
        row, "IEnum_onclick_show", "circle", kSearchButtonSize, kSearchButtonSize, kAccentColor, 4,
        SearchObj_manager::kCloseClosedX, SearchObj_manager::kCloseClosedY, bar,
        "IEnum_onclick_show");
    add_localized_label(search, "Label", "ADLIST_SEARCH", "검색", kSearchButtonSize,
                        kSearchFontSize, widgets::Color::white(), 5)
        .set_overflow(widgets::Overflow::resize_freely);
    return manager;
}

engine::GameObject& place_searched_mark(engine::GameObject& parent, float y) {
    engine::GameObject& holder = add_child(parent, "searched_mark_holder", kSearchMarkParentX, y);
    engine::GameObject& mark =
        add_sprite(holder, "searched_mark", "rounded", kSearchMarkWidth, kSearchMarkHeight,
                   kAccentColor, 6, DetailFuncs_list::kSearchMarkOutX, 0)
            .object();
    add_localized_label(mark, "Label", "ADLIST_SEARCH_MARK", "검색결과", kSearchMarkWidth,
                        kSearchMarkFontSize, widgets::Color::white(), 7)
        .set_overflow(widgets::Overflow::resize_freely);
    return mark;
}

void place_level_buttons(engine::GameObject& parent, engine::GameObject& selector, float top_y,
                         float gap) {
    const char* const codes[] = {"ADLEVEL_1", "ADLEVEL_2", "ADLEVEL_3"};
    const char* const captions[] = {"★  초급", "★★  중급", "★★★  고급"};
    for (int i = 0; i < 3; ++i) {
        const std::string method = "onClick_level" + std::to_string(i + 1);
        popup_look::add_localized_button(
            parent, method, codes[i], captions[i], popup_look::ButtonKind::primary,
            kLevelButtonWidth, 0, top_y - gap * static_cast<float>(i), selector, selector, method);
    }
}

LevelSelector_manager& place_level_selector(engine::GameObject& ui_root) {
    engine::GameObject& overlay =
        add_child(ui_root, "level_selector_obj", 0, LevelSelector_manager::kShownY);
    popup_look::make_layer(overlay, kOverlayDepth);
    auto& manager = overlay.add<LevelSelector_manager>();

    engine::GameObject& root = add_child(overlay, "rootObj", 0, 0);
    popup_look::add_backdrop(root, "dim");
    popup_look::add_panel(root, "card", kLevelCardWidth, kLevelCardHeight, 0, kLevelCardY);
    add_localized_label(root, "Label_title", "ADLEVEL_TITLE", "학습할 레벨을 선택해 주세요",
                        kLevelCardWidth - 60, kCardTitleFontSize, kInkColor, 3, 0,
                        kLevelCardY + kCardTitleY);
    place_level_buttons(root, overlay, kLevelCardY + kLevelButtonTopY, kLevelButtonGap);
    manager.rootObj = root.ref();

    // The news label rises into its strip from below and sinks out of it again: the strip is
    // low enough that the label, down at its low y, lies wholly below it.
    engine::GameObject& strip = add_child(root, "news_strip", 0, 0);
    widgets::Label& news = add_localized_label(
        strip, "label_news", "ADLEVEL_NEWS", "NEW  최신 광고로 생생한 중국어를 배워 보세요!", 0,
        kNewsFontSize, kInkColor, 5, LevelSelector_manager::kNewsStartX,
        LevelSelector_manager::kNewsLowY);
    news.set_overflow(widgets::Overflow::resize_freely);
    constexpr float kRise = LevelSelector_manager::kNewsHighY - LevelSelector_manager::kNewsLowY;
    const float strip_height =
        std::min<float>(kNewsStripHeight, 2.0f * kRise - static_cast<float>(news.height()));
    clip(strip, 0, LevelSelector_manager::kNewsHighY, kFullWidth, strip_height)
        .set_depth(kOverlayDepth + 1);
    add_sprite(strip, "strip", "rect", kFullWidth, static_cast<int>(strip_height), kAccentColor, 4,
               0, LevelSelector_manager::kNewsHighY);
    manager.label_news = news.object().ref();

    // Swallows taps while the overlay slides.
    engine::GameObject& blocker = add_child(overlay, "btn_blocker", 0, 0);
    blocker.add<widgets::BoxCollider>().size = {kFullWidth, kFullWidth, 1.0f};
    blocker.set_active(false);
    manager.btn_blocker = blocker.ref();
    return manager;
}

}  // namespace advert_list_parts
