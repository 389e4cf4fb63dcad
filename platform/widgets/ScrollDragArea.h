#pragma once
// Makes drags that start on its object's collider move a scroll view that is not above it: a
// background behind a list, or the list's frame, which must stay still while the content moves.
// (A collider inside the scroll view's content drags it without this.)
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace widgets {

class ScrollView;

class ScrollDragArea : public engine::Component {
  public:
    engine::Ref<ScrollView> view;
};

}  // namespace widgets
