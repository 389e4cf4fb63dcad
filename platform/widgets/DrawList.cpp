#include "platform/widgets/DrawList.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/Widget.h"

namespace widgets {
namespace {

struct Context {
    float alpha = 1.0f;
    int panel_depth = 0;
    int panel_order = 0;
    std::optional<Rect> clip;
};

struct Sorted {
    DrawItem item;
    int panel_depth;
    int panel_order;
    int depth;
};

bool shows_something(const Widget& widget) {
    if (const auto* label = dynamic_cast<const Label*>(&widget)) return !label->text().empty();
    if (const auto* texture = dynamic_cast<const Texture*>(&widget))
        return texture->image() != nullptr;
    return true;
}

class Collector {
  public:
    explicit Collector(const engine::Engine& engine) : engine_(engine) {}

    void visit(const engine::GameObject& object, Context context) {
        if (!object.active_in_hierarchy()) return;
        const engine::Affine world = object.world_matrix();
        for (const Panel* panel : object.get_all<Panel>()) {
            if (!panel->enabled()) continue;
            context.alpha *= panel->alpha();
            context.panel_depth = panel->depth();
            context.panel_order = ++panels_;
            if (const auto clip = panel->clip_rect()) {
                const Rect on_screen = screen_rect(engine_, world, *clip);
                context.clip = context.clip ? context.clip->intersected(on_screen) : on_screen;
            }
            break;
        }
        float own_alpha = -1.0f;
        for (const Widget* widget : object.get_all<Widget>()) {
            if (!widget->enabled()) continue;
            if (own_alpha < 0.0f) own_alpha = widget->alpha();
            add(*widget, world, context);
        }
        if (own_alpha >= 0.0f) context.alpha *= own_alpha;
        for (std::size_t i = 0; i < object.child_count(); ++i)
            visit(object.child(i), context);
    }

    std::vector<DrawItem> finish() {
        std::stable_sort(items_.begin(), items_.end(), [](const Sorted& a, const Sorted& b) {
            if (a.panel_depth != b.panel_depth) return a.panel_depth < b.panel_depth;
            if (a.panel_order != b.panel_order) return a.panel_order < b.panel_order;
            return a.depth < b.depth;
        });
        std::vector<DrawItem> out;
        out.reserve(items_.size());
        for (Sorted& s : items_)
            out.push_back(std::move(s.item));
        return out;
    }

  private:
    void add(const Widget& widget, const engine::Affine& world, const Context& context) {
        Color color = widget.color();
        color.a *= context.alpha;
        if (color.a <= 0.0f || !shows_something(widget)) return;
        const Rect local = widget.local_rect();
        if (local.empty()) return;
        const Rect bounds = screen_rect(engine_, world, local);
        if (context.clip && context.clip->intersected(bounds).empty()) return;
        items_.push_back({{&widget, world, color, context.clip, bounds},
                          context.panel_depth,
                          context.panel_order,
                          widget.depth()});
    }

    const engine::Engine& engine_;
    std::vector<Sorted> items_;
    int panels_ = 0;
};

}  // namespace

Rect screen_rect(const engine::Engine& engine, const engine::Affine& world, const Rect& local) {
    const engine::Screen& screen = engine.screen();
    const engine::Vec2 corners[] = {
        screen.world_to_screen(world.apply({local.left, local.bottom, 0.0f})),
        screen.world_to_screen(world.apply({local.right, local.bottom, 0.0f})),
        screen.world_to_screen(world.apply({local.left, local.top, 0.0f})),
        screen.world_to_screen(world.apply({local.right, local.top, 0.0f}))};
    return bounding_box(corners);
}

std::vector<DrawItem> collect_draw_list(const engine::Engine& engine) {
    Collector collector(engine);
    for (const engine::GameObject* root : engine.roots())
        collector.visit(*root, {});
    return collector.finish();
}

}  // namespace widgets
