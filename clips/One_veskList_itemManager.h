#pragma once
// A row of the clip list scene: the clip's thumbnail, meaning, length, its key sentence as a grid
// of character cells with the pinyin under each (ten cells a line), and the tag line of level,
// series and keywords. The same object carries the thumbnail loader and the culler's mark; the
// row's content starts hidden and the culler shows it when it comes into view.
//
// A today line with fewer pieces than three gives empty pieces, and a character without its
// syllable gets an empty pinyin, so no record can make a row read past what it holds.
//
// Operations that the culler and buttons may name: "start_getThumb".
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Texture.h"

class vesk_ListDataSet;

class One_veskList_itemManager : public engine::Component {
  public:
    // The tag line shows the first this many keywords, each at most kMaxKeywordChars long.
    static constexpr std::size_t kMaxKeywords = 2;
    static constexpr std::size_t kMaxKeywordChars = 9;

    // Set in the scene.
    engine::Ref<widgets::Texture> ui_texThumb;
    engine::Ref<widgets::Label> label_meaning;
    engine::Ref<widgets::Label> label_time;
    // A cell: an object with a vesk_oneFayin_manager.
    engine::ObjectRef oneFayint_prefab;
    engine::Ref<widgets::Label> label_sharp;
    engine::Ref<widgets::Label> label_nameTest;
    engine::Ref<widgets::Label> label_filename;
    // The row's record; null until initialise_item.
    std::shared_ptr<vesk_ListDataSet> listDataset;

    One_veskList_itemManager();

    // Fills the row ("one_fayin_1", ... beside the cell template, which is then hidden) and
    // returns the number of pinyin syllables.
    std::size_t initialize_item(std::shared_ptr<vesk_ListDataSet> this_listDataset);
    // The tag line "#level   #series   #keyword ...".
    void set_keywords(const vesk_ListDataSet& listDataSet);
    static std::string tag_line(const vesk_ListDataSet& listDataSet);
    // The loader on this object, with listDataset and ui_texThumb.
    void start_getThumb();

  private:
    float fayin_x_gap = 50.0f;
    float fayin_y_gap = -75.0f;
};
