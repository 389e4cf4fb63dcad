/*
 * Runs culling loops over lists of items, each loop a routine that holds its own marks and bounds,
 * so loops share no state. A pass compares each item's world coordinate with the band and acts
 * only when the content has to change between shown and hidden. Pictures are released, started or
 * restored at those changes alone.
 */
#include "core/Scroll_OnOff_manager.h"

#include <fmt/format.h>

#include "core/CulledPicture.h"
#include "core/Scroll_OnOff_component.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr const char* kStartThumbMessage = "start_getThumb";

}  // namespace

void Scroll_OnOff_manager::start_OnOff(std::vector<engine::ObjectRef> items, bool is_vertical,
                                       float min_val, float max_val) {
    // The list is moved into the routine's by-value parameter, so it does not depend on the
    // caller's vector between frames.
    start_routine(IEnum_operate_Scroll_onOff(std::move(items), is_vertical, min_val, max_val));
}

engine::Routine Scroll_OnOff_manager::IEnum_operate_Scroll_onOff(
    std::vector<engine::ObjectRef> items, bool is_vertical, float min_val, float max_val) {
    const Marks marks = marks_of(items);
    for (;;) {
        cull(marks, is_vertical, min_val, max_val);
        co_await engine::next_frame();
    }
}

void Scroll_OnOff_manager::cull_once(const std::vector<engine::ObjectRef>& items, bool is_vertical,
                                     float min_val, float max_val) {
    cull(marks_of(items), is_vertical, min_val, max_val);
}

Scroll_OnOff_manager::Marks Scroll_OnOff_manager::marks_of(
    const std::vector<engine::ObjectRef>& items) {
    Marks marks;
    marks.reserve(items.size());
    // An item without a mark still takes a slot, which keeps the index in the log message equal to
    // the item's place in the list.
    for (const engine::ObjectRef& item : items)
        marks.emplace_back(item ? item->get<Scroll_OnOff_component>() : nullptr);
    return marks;
}

void Scroll_OnOff_manager::cull(const Marks& marks, bool is_vertical, float min_val,
                                float max_val) {
    // Items of one list share their parent: its world matrix is worked out once per pass.
    const engine::GameObject* parent = nullptr;
    engine::Affine parent_world = engine::Affine::identity();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Scroll_OnOff_component* mark = marks[i].get();
        engine::GameObject* root = mark != nullptr ? mark->root.get() : nullptr;
        if (root == nullptr) {
            base::log_debug(fmt::format("culling pass stops at item {}: it is gone", i));
            return;
        }
        engine::GameObject& item = mark->object();
        // The null test covers the first item and items without a parent, for which the matrix is
        // simply identity again.
        if (item.parent() != parent || parent == nullptr) {
            parent = item.parent();
            parent_world = parent != nullptr ? parent->world_matrix() : engine::Affine::identity();
        }
        const engine::Vec3 world = parent_world.apply(item.local_position());
        const float value = is_vertical ? world.y : world.x;
        // With the list band of -4 to 2, an item at y = 2 stays shown and one at 2.1 is hidden.
        if (value < min_val || value > max_val) {
            // Only a shown item is switched off, so its picture is released once on leaving the
            // band and not on every frame outside it.
            if (root->active_self()) {
                root->set_active(false);
                if (auto* picture = item.get<CulledPicture>()) picture->release_picture();
            }
            continue;
        }
        // Content that is already on when a loop starts gets no start message here; the message
        // follows only a switch from hidden to shown.
        if (root->active_self()) continue;
        root->set_active(true);
        auto* picture = item.get<CulledPicture>();
        // An item with no CulledPicture at all gets the message each time it comes back into the
        // band.
        if (picture == nullptr || !picture->is_picture_started())
            item.send_message(kStartThumbMessage);
        else
            picture->restore_picture();
    }
}
