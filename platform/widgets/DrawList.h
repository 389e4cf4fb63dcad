#pragma once
// What a frame shows, in drawing order, worked out without a window: every enabled widget of
// every object active in the hierarchy, with its world transform, its colour with the alpha of
// every widget and panel above it multiplied in, and the clip rectangle of the clipping panels
// above it (screen pixels, bottom-left origin). Order: panel depth, then panels in tree order,
// then widget depth, then tree order. Widgets that show nothing (alpha 0, an empty rectangle,
// outside their clip rectangle, a label without text, a texture without an image) are left out.
#include <optional>
#include <vector>

#include "platform/engine/Affine.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Rect.h"

namespace engine {
class Engine;
}

namespace widgets {

class Widget;

struct DrawItem {
    const Widget* widget = nullptr;  // a Label, Sprite or Texture
    engine::Affine world;            // the widget's object
    Color color;                     // alpha already multiplied down the tree
    std::optional<Rect> clip;        // screen pixels
    Rect screen_bounds;              // where the widget's rectangle lands, in screen pixels
};

std::vector<DrawItem> collect_draw_list(const engine::Engine& engine);

// A rectangle in an object's local units as the bounding box of its corners on screen.
Rect screen_rect(const engine::Engine& engine, const engine::Affine& world, const Rect& local);

}  // namespace widgets
