#pragma once
// Axis-aligned rectangles in an object's local units (virtual pixels under a UI root), y up, and
// the pivot that places a widget's rectangle around its object's origin.
#include <algorithm>
#include <iterator>

namespace widgets {

struct Rect {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float centre_x() const { return (left + right) / 2; }
    float centre_y() const { return (bottom + top) / 2; }
    bool empty() const { return right <= left || top <= bottom; }
    bool contains(float x, float y) const {
        return x >= left && x <= right && y >= bottom && y <= top;
    }

    static Rect around(float cx, float cy, float w, float h) {
        return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right),
                std::max(top, o.top)};
    }
    Rect intersected(const Rect& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right),
                std::min(top, o.top)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding every point (anything with x and y); at least one point.
template <class Points>
Rect bounding_box(const Points& points) {
    auto it = std::begin(points);
    Rect r{it->x, it->y, it->x, it->y};
    for (; it != std::end(points); ++it) {
        r.left = std::min(r.left, it->x);
        r.right = std::max(r.right, it->x);
        r.bottom = std::min(r.bottom, it->y);
        r.top = std::max(r.top, it->y);
    }
    return r;
}

enum class Pivot {
    top_left,
    top,
    top_right,
    left,
    centre,
    right,
    bottom_left,
    bottom,
    bottom_right
};

// A w x h rectangle placed so that the pivot point sits on the origin.
Rect rect_at_pivot(Pivot pivot, float w, float h);

}  // namespace widgets
