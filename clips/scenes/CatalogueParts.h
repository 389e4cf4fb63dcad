#pragma once
// Builders of the parts the catalogue's templates share (CategoryRow.h, TodayCard.h): boxes,
// thumbnails, texts, the show-more button and scroll bars, in design pixels (CatalogueLook.h).
// Every label that shows a fixed text takes it through the localisation layer; the others show
// what the catalogue's records give them.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

namespace catalogue_parts {

// A child at (x, y) showing a sprite of the given size, placed by its pivot.
widgets::Sprite& add_box(engine::GameObject& parent, const std::string& name,
                         const std::string& sprite, int width, int height, widgets::Color color,
                         int depth, float x, float y, widgets::Pivot pivot);

// A child at (x, y) showing a picture (none until a loader gives it one).
widgets::Texture& add_texture(engine::GameObject& parent, const std::string& name, int width,
                              int height, int depth, float x, float y, widgets::Pivot pivot);

// A one-line text at (x, y) that takes its text's size, placed by its pivot (left: the text
// starts at x; centre: it is centred there).
widgets::Label& add_text(engine::GameObject& parent, const std::string& name, int font_size,
                         widgets::Color color, int depth, float x = 0, float y = 0,
                         widgets::Pivot pivot = widgets::Pivot::centre);

// Makes the label a block from its top-left corner that wraps at `width` and leaves out the
// lines below `height`.
void make_block(widgets::Label& label, int width, int height);

// A character cell "one_fayin" at (x, y): a vesk_oneFayin_manager with the character over its
// pinyin; the pinyin shrinks to `pinyin_width` so a long syllable (or a blank's underscores)
// never runs into the next cell.
engine::GameObject& add_fayin_cell(engine::GameObject& parent, float x, float y,
                                   int hanzi_font_size, int pinyin_font_size, float pinyin_y,
                                   int pinyin_width, int depth);

// A fixed text from the localisation tables.
widgets::Label& add_fixed_text(engine::GameObject& parent, const std::string& name,
                               const std::string& code, const std::string& text, int font_size,
                               widgets::Color color, int depth, float x, float y,
                               widgets::Pivot pivot);

// The row's show-more button: a pill at (x, y) that sends "onClick_show_more" to its row.
engine::GameObject& add_show_more(engine::GameObject& row, float x, float y);

// A thin bar at (x, y) whose thumb shows the scroll position.
widgets::ScrollBar& add_scroll_bar(engine::GameObject& parent, const std::string& name,
                                   widgets::ScrollDirection direction, int width, int height,
                                   float x, float y);

// The hand-off's indicator "loading_obj_normal" under a scene's UI root: a dimmed screen with a
// spinner over everything but the popups, hidden until a hand-off shows it.
engine::GameObject& add_handoff_indicator(engine::GameObject& root);

}  // namespace catalogue_parts
