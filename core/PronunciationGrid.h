#pragma once
// The pronunciation grid both study screens share (clips and adverts): 40 cells cloned from one
// cell template in 4 rows of 10 beside it, cell r x 10 + c moved by (50 x c, -70 x r) from the
// template and named "fayin1" .. "fayin40", and the colours of the cells' characters under a
// blanked sentence: the blank colour where the sentence has "＿", the character colour
// elsewhere, one colour per character up to the 40th. Each screen's holder keeps its cells and
// its own cell component; these functions only lay out and colour.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/studyfile/Section_DBs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Color32.h"

namespace pronunciation_grid {

inline constexpr int kCellCount = Section_DBs::kCellCount;
inline constexpr int kColumns = 10;
inline constexpr int kRows = kCellCount / kColumns;
inline constexpr float kCellStepX = 50.0f;
inline constexpr float kCellStepY = 70.0f;
inline constexpr widgets::Color32 kBlankColor{208, 88, 88, 228};
inline constexpr widgets::Color32 kCharacterColor{28, 28, 28, 255};
inline constexpr std::string_view kBlank = "＿";

using Cells = std::array<engine::ObjectRef, kCellCount>;

// "fayin" and k + 1.
std::string cell_name(int k);
// Where cell k sits beside a template at `origin` (z is 0).
engine::Vec3 cell_position(engine::Vec3 origin, int k);
// Clones the 40 cells from `cell_template` into `cells` (hidden), then hides the template.
void build(engine::GameObject& cell_template, Cells& cells);
// A screen's build of its grid: from `cell_template`, or from `saved_template` when that is
// null; the template used is remembered in `saved_template`, and with `destroy_first` the cells
// made before go first. Logs and does nothing without any template.
void rebuild(engine::GameObject* cell_template, engine::ObjectRef& saved_template, Cells& cells,
             bool destroy_first);
// Destroys every cell at once; the entries read null afterwards.
void destroy(Cells& cells);
// One colour per character of `blanked`, at most kCellCount.
std::vector<widgets::Color32> character_colors(std::string_view blanked);

}  // namespace pronunciation_grid
