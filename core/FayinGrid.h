#pragma once
// The layout of a study screen's pronunciation grid, shared by the grids of both study scenes:
// 40 cells cloned from one cell template in 4 rows of 10 under the template's parent, cell
// 10 x row + column at the template's local position moved by (50 x column, -70 x row), with
// the template's local scale, named "fayin1" to "fayin40" and hidden; the template is hidden
// too. Cells are destroyed at once, so a rebuild in the same frame finds none of the old ones.
#include <array>

#include "core/studyfile/Section_DBs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class FayinGrid {
  public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = Section_DBs::kCellCount / kColumns;
    static constexpr float kCellStepX = 50.0f;
    static constexpr float kCellStepY = 70.0f;

    using Cells = std::array<engine::ObjectRef, Section_DBs::kCellCount>;

    // Fills `cells` with new clones of `cell_template` (what `cells` held before is not touched).
    static void clone_cells(engine::GameObject& cell_template, Cells& cells);
    // A grid's build: from `cell_template`, or from `saved_template` when it is null; the
    // template used is remembered in `saved_template`. With `destroy_first` the cells made
    // before go first. Logs and does nothing without any template.
    static void build(engine::GameObject* cell_template, engine::ObjectRef& saved_template,
                      Cells& cells, bool destroy_first);
    // Destroys every cell still there, at once, and empties the array.
    static void destroy_cells(Cells& cells);
};
