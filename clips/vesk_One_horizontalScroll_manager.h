#pragma once
// A category row of the clip main scene: a title, a horizontal scroll view of clip cards built
// from the card template inside it, and a show-more button that opens the row's full list. The
// row culls its cards with the Scroll_OnOff_manager on its object (band 9997.5 to 10001.5 in
// world x), and the first seven cards start their thumbnails at once, the others when they
// scroll into the band.
//
// Operations that buttons may name: "onClick_show_more".
#include <memory>
#include <string>
#include <vector>

#include "clips/vesk_ListDataSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Widget.h"

class vesk_One_horizontalScroll_manager : public engine::Component {
  public:
    using Records = std::vector<std::shared_ptr<vesk_ListDataSet>>;

    static constexpr const char* kNotUsed = "NOT USED";
    static constexpr const char* kTitlePrefix = "⋅ ";
    static constexpr const char* kTitleSuffix = "  ───────";
    // Cards 0 to this index start their thumbnails when the row is built.
    static constexpr std::size_t kLastEagerThumb = 6;
    static constexpr int kLatestListCount = 50;
    static constexpr const char* kSceneManagerName = "0_SceneManager";

    // Set in the template.
    engine::Ref<widgets::Label> label_title;
    engine::ObjectRef one_item_prefab;
    engine::Ref<widgets::ScrollBar> scrollBar_horizontal;
    // The row's scroll extent: stretched over the cards' steps when the row is built, so the row
    // scrolls its whole length while the culler has cards switched off. Optional.
    engine::Ref<widgets::Widget> row_extent;

    vesk_ListDataSet::CATEGORY category = vesk_ListDataSet::CATEGORY::NOTHING;
    std::string by_contentName = kNotUsed;
    std::string by_contentName_showing = kNotUsed;

    vesk_One_horizontalScroll_manager();

    // Builds the row: cards "item_1", ... for the first `maxCount` records that are no error
    // records, `xGap` apart from the card template, which is then destroyed; the extent box
    // spans them. A non-empty `content_code` makes it a row of that code (BY_CONTENT_NAME).
    void initialize(const Records& records, int maxCount, float xGap, const std::string& title,
                    const std::string& content_code);
    // Opens the row's full list through the scene's controller on "0_SceneManager".
    void onClick_show_more();

    // The records the show-more button opens and their title.
    Records show_more_records() const;
    std::string show_more_title() const;

    // The cards built, in order.
    const std::vector<engine::ObjectRef>& cards() const { return cards_; }

  private:
    std::vector<engine::ObjectRef> cards_;
};
