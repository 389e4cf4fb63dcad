#pragma once
// The makers' large pronunciation row of kCellCount cells (a character over its pinyin) that
// the text-card maker and the clip presenter fill. The cells are copies of one cell template,
// named "item1".."item15" under the row's child "root", kept left to right in `fayin_objs`;
// every frame each cell's character label is put back to kHanziY, whatever moved it.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class One_youtube_fayin_manager;

class Youtube_fayin_manager : public engine::Component {
  public:
    static constexpr int kCellCount = 15;
    static constexpr float kHanziY = -3.888f;
    static constexpr std::string_view kRootName = "root";
    static constexpr std::string_view kCellPrefix = "item";

    // Set in the scene.
    engine::ObjectRef one_youtube_fayin_preafab;
    // Set in the scene or by create_obj_by_prefab.
    std::vector<engine::ObjectRef> fayin_objs;

    // Copies the cell template kCellCount times beside `position_template` (same parent), cell b
    // at its local x + b x gap_x, then hides the template. Any other count is refused (logged).
    void create_obj_by_prefab(engine::GameObject& position_template, float gap_x, int total_count);
    // Hides every cell; nothing when there are none.
    void set_all_off();
    // Cell i (from 0), or null past the cells or once destroyed.
    engine::GameObject* cell(int i) const;
    One_youtube_fayin_manager* cell_component(int i) const;

  protected:
    void on_frame() override;
};
