#pragma once
// Questions about the object tree that drawing, hit tests and scroll views share.
#include <optional>

#include "platform/engine/Affine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Rect.h"

namespace widgets {

class Panel;
class Widget;

// The nearest enabled panel on the object or above it, else nullptr.
Panel* panel_of(const engine::GameObject& object);

// Whether a point as seen on screen (world space, view roots seen from their own position,
// ViewRoot.h) lies inside the clip region of every clipping panel on the object and above it.
bool inside_clip_regions(const engine::GameObject& object, engine::Vec3 seen);

// The depth a tap on the object counts at: its own enabled widget's, else the highest of the
// enabled widgets below it, else 0.
int raycast_depth(const engine::GameObject& object);

// Whether `a` comes before `b` in a depth-first pre-order walk of the tree.
bool precedes_in_tree(const engine::GameObject& a, const engine::GameObject& b);

// A rectangle of `from`'s local space as the bounding box of its corners in `to`'s local space
// (via a world matrix and the inverse of another); nullopt when `to`'s space is flattened.
std::optional<Rect> rect_between(const Rect& rect, const engine::Affine& from_world,
                                 const engine::Affine& to_world);

}  // namespace widgets
