#pragma once
// The base of everything a widget layer draws (labels, sprites, textures). A widget is a
// component that gives its object a rectangle (width x height in the object's local units, placed
// by its pivot), a colour with alpha, and a depth. What is drawn, and in which order, is decided
// from these alone (DrawList.h); what takes a tap is decided by colliders (BoxCollider.h) using
// the same depths. Alpha multiplies down the tree: a widget shows its own alpha times that of
// every widget and panel above it.
#include "platform/engine/Component.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Rect.h"

namespace widgets {

// What a widget draws as, so drawing code needs no casts to tell.
enum class WidgetKind { sprite, texture, label };

class Widget : public engine::Component {
  public:
    virtual WidgetKind kind() const = 0;
    // False when there is nothing to draw now (a label without text, a texture without image).
    virtual bool shows_anything() const { return true; }

    int depth() const { return depth_; }
    void set_depth(int depth) { depth_ = depth; }

    // Labels may compute their size from their text (Label.h).
    virtual int width() const { return width_; }
    virtual int height() const { return height_; }
    // Negative sizes count as 0.
    virtual void set_width(int width);
    virtual void set_height(int height);
    void set_size(int width, int height) {
        set_width(width);
        set_height(height);
    }

    Pivot pivot() const { return pivot_; }
    void set_pivot(Pivot pivot) { pivot_ = pivot; }

    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void set_alpha(float alpha) { color_.a = alpha; }

    // The widget's rectangle in its object's local units.
    Rect local_rect() const;

  protected:
    Widget() = default;
    Widget(const Widget&) = default;

  private:
    int depth_ = 0;
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::centre;
    Color color_;
};

}  // namespace widgets
