#pragma once
// A top-level object that is seen from its own position, as a widget toolkit's root with a camera
// of its own is: everything under it is drawn, hit and tapped as if the root sat at the world
// origin (its scale and rotation still apply), while world positions keep the placement. A scene
// may thus put its UI root wherever the world-space bands of its code expect it (a list culler's
// band around world x 10000, say) and the root still fills the screen. Objects under any other
// top-level object are seen where they are. The seen transforms are computed from the chain with
// the root's position left out, so a root far from the origin costs no precision on screen.
#include "platform/engine/Affine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace engine {

class GameObject;

class ViewRoot : public Component {};

// The top-level object above (or at) `object`.
const GameObject& top_of(const GameObject& object);
// Whether the object's top-level object carries a ViewRoot.
bool under_view_root(const GameObject& object);
// Where the object's points appear in the screen's world space (the world matrix under anything
// but a view root).
Affine seen_matrix(const GameObject& object);
Vec3 seen_position(const GameObject& object);

}  // namespace engine
