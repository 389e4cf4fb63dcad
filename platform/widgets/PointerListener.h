#pragma once
// What a component on a collider's object hears from the pointer (ColliderLayer.h): a press on
// the collider, the release of that press wherever it ends, and a click when the release comes
// back over the same collider without having dragged away. Only enabled components hear it.
namespace widgets {

class PointerListener {
  public:
    virtual ~PointerListener() = default;
    virtual void on_pointer_press() {}
    virtual void on_pointer_release() {}
    virtual void on_pointer_click() {}
};

}  // namespace widgets
