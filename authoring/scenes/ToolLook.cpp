/*
 * Builds the widgets that the tool scenes share, mostly by placing popup_look parts and then
 * adjusting size, pivot or behaviour. A scene calls add_controller first, add_screen next, and
 * hangs everything else below the returned root, passing the controller as the target of its
 * buttons. The helpers return the object or widget they made, so the scene can hand it to its
 * manager or fill it in. Depths run upwards from the background at 0, through bars and frames at
 * 1, to fields and captions at 2 and the parts inside fields at 3.
 */
#include "authoring/scenes/ToolLook.h"

#include "core/scenes/EntryLook.h"
#include "core/scenes/LocalizationObject.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/UiRoot.h"

namespace tool_look {
namespace {

using engine::GameObject;

constexpr const char* kUiRootName = "UI Root";
constexpr const char* kControllerName = "0_SceneManager";
// A button 120 wide centred here ends at 285 + 60 = 345, which leaves 15 to the screen edge at
// 360.
constexpr float kCloseX = 285.0f;
constexpr int kCloseWidth = 120;
constexpr int kToggleMark = 26;
constexpr float kToggleCaptionGap = 14.0f;
constexpr float kInputTextInset = 20.0f;
constexpr int kScrollBarWidth = 12;
constexpr int kScrollThumbHeight = 80;
constexpr float kScrollBarGap = 14.0f;
constexpr int kViewDepth = 1;
constexpr float kSpinnerTurnSeconds = 1.2f;

}  // namespace

GameObject& add_controller(engine::Engine& engine) {
    localization_scene::place_manager(engine);
    return engine.create_object(kControllerName);
}

GameObject& add_close_button(GameObject& root, GameObject& target) {
    return add_button(root, "onClick_x", "TOOL_CLOSE", "닫기", popup_look::ButtonKind::secondary,
                      kCloseWidth, kButtonFontSize, kCloseX, kTitleY, target, "onClick_x");
}

GameObject& add_screen(engine::Engine& engine) {
    GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    // Depth 0 is below the depths used for the bar, frames and fields, so they draw over it.
    entry_look::add_background(root, "background", kBackground, 0);
    return root;
}

GameObject& child(GameObject& parent, const std::string& name, float x, float y) {
    GameObject& object = parent.engine().create_object(name, &parent);
    object.set_local_position({x, y, 0.0f});
    return object;
}

GameObject& add_title_bar(GameObject& root, const std::string& code, const std::string& title,
                          GameObject* target, const std::string& method, float title_x) {
    // Both branches give a bar of the same size, colour and depth. Only the tappable one is named
    // after the method, so code that looks for "title_bar" finds it just in scenes that pass no
    // target.
    GameObject& bar =
        target != nullptr
            ? popup_look::add_tappable(root, method, "rect", kScreenWidth, kTitleHeight, kBarColor,
                                       1, 0, kTitleY, *target, method)
            : popup_look::add_sprite(root, "title_bar", "rect", kScreenWidth, kTitleHeight,
                                     kBarColor, 1, 0, kTitleY)
                  .object();
    // Width 0 sets no fixed box; with resize_freely the label takes its size from the text.
    popup_look::add_localized_label(bar, "Label", code, title, 0, kTitleFontSize, kText, 2, title_x,
                                    0)
        .set_overflow(widgets::Overflow::resize_freely);
    return bar;
}

widgets::Label& add_block(GameObject& parent, const std::string& name, int width, int font_size,
                          widgets::Color color, float x, float y) {
    widgets::Label& label =
        popup_look::add_label(parent, name, "", width, font_size, color, 2, x, y);
    // The pivot turns (x, y) into the top-left corner, so longer text grows downwards and the
    // first line keeps its place.
    label.set_pivot(widgets::Pivot::top_left);
    label.set_alignment(widgets::Alignment::left);
    return label;
}

GameObject& add_button(GameObject& parent, const std::string& name, const std::string& code,
                       const std::string& caption, popup_look::ButtonKind kind, int width,
                       int font_size, float x, float y, GameObject& target,
                       const std::string& method) {
    GameObject& button = popup_look::add_localized_button(parent, name, code, caption, kind, width,
                                                          x, y, target, target, method);
    // The button helper takes no font size, so it is set afterwards on the child named "Label". If
    // that child or its label is absent, the button keeps the size it was built with.
    if (GameObject* text = button.find_child("Label"))
        if (auto* label = text->get<widgets::Label>()) label->set_font_size(font_size);
    return button;
}

widgets::Toggle& add_toggle(GameObject& parent, const std::string& name, const std::string& code,
                            const std::string& caption, float x, float y, bool on) {
    GameObject& box = popup_look::add_sprite(parent, name, "rounded", kToggleBox, kToggleBox,
                                             kFieldColor, 2, x, y)
                          .object();
    box.add<widgets::BoxCollider>().auto_fit = true;
    auto& toggle = box.add<widgets::Toggle>();
    // The mark is attached before set_value, so the initial state already has a mark to show or
    // hide.
    toggle.checkmark = popup_look::add_sprite(box, "checkmark", "rounded", kToggleMark, kToggleMark,
                                              kCheckColor, 3)
                           .object()
                           .ref();
    toggle.set_value(on);
    // An empty caption leaves a bare box with no label child.
    if (!caption.empty()) {
        widgets::Label& label =
            popup_look::add_localized_label(box, "Label", code, caption, 0, kLabelFontSize, kText,
                                            2, kToggleBox / 2.0f + kToggleCaptionGap, 0);
        // With the left pivot the caption starts at 44 / 2 + 14 = 36 from the box centre, and
        // grows to the right whatever its length in the current language.
        label.set_overflow(widgets::Overflow::resize_freely);
        label.set_pivot(widgets::Pivot::left);
    }
    return toggle;
}

widgets::TextInput& add_input(GameObject& parent, const std::string& name, const std::string& hint,
                              int width, int height, int font_size, float x, float y) {
    GameObject& field =
        popup_look::add_sprite(parent, name, "rounded", width, height, kFieldColor, 2, x, y)
            .object();
    field.add<widgets::BoxCollider>().auto_fit = true;
    auto& input = field.add<widgets::TextInput>();
    input.default_text = hint;
    // The text starts 20 inside the left edge: for a field 480 wide the label is given 480 - 40 =
    // 440 and sits at -240 + 20 = -220.
    widgets::Label& text =
        popup_look::add_label(field, "Label", "", width - 2 * static_cast<int>(kInputTextInset),
                              font_size, kFieldText, 3, -width / 2.0f + kInputTextInset, 0);
    text.set_overflow(widgets::Overflow::resize_freely);
    text.set_pivot(widgets::Pivot::left);
    text.set_alignment(widgets::Alignment::left);
    // The input shows its text through this label, so the label's pivot and alignment decide where
    // typing begins.
    input.label = text;
    return input;
}

ScrollArea add_scroll_area(GameObject& parent, const std::string& name, const std::string& bar_name,
                           int width, int height, float x, float y) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The frame stays put under the view and passes its drags on.
    GameObject& frame =
        popup_look::add_sprite(parent, name + "_frame", "rect", width, height, kPanelColor, 1, x, y)
            .object();
    // The view is a sibling of the frame, not its child, so moving or hiding one leaves the other
    // as it is. Both take the same centre and must be kept together.
    GameObject& view = child(parent, name, x, y);
    auto& panel = view.add<widgets::Panel>();
    panel.set_depth(kViewDepth);
    panel.set_clipping(true);
    // The region is centred on the view's own origin, so it covers w / 2 to each side and h / 2 up
    // and down.
    panel.set_base_clip_region({0, 0, w, h});
    auto& scroll = view.add<widgets::ScrollView>();
    auto& drag = frame.add<widgets::BoxCollider>();
    drag.auto_fit = true;
    // The collider is on the frame, so the frame receives the drags; this link forwards them to
    // the scroll view.
    frame.add<widgets::ScrollDragArea>().view = &scroll;
    // Moves the origin from the centre to the top-left corner: in a view of 640 x 400 the content
    // sits at (-320, 200), and children go down with negative y.
    GameObject& content = child(view, "content", -w / 2.0f, h / 2.0f);

    // The bar hangs below the parent, outside the clipping panel, which would otherwise cut it
    // off. With kViewX and kViewWidth its centre is at -14 + 320 + 14 = 320.
    GameObject& bar_object =
        popup_look::add_sprite(parent, bar_name, "rounded", kScrollBarWidth, height, kTrackColor, 2,
                               x + w / 2.0f + kScrollBarGap, y)
            .object();
    auto& bar = bar_object.add<widgets::ScrollBar>();
    // The bar gets its thumb before the scroll view gets the bar, so the view is never linked to a
    // bar without one.
    bar.thumb = &popup_look::add_sprite(bar_object, "thumb", "rounded", kScrollBarWidth,
                                        kScrollThumbHeight, kThumbColor, 3);
    scroll.set_scroll_bar(&bar);
    return {&content, &bar};
}

GameObject& add_loading(GameObject& root, const std::string& name) {
    GameObject& loading = child(root, name, 0, 0);
    // A layer of its own at the loading depth lifts the overlay above the scene's widgets,
    // whatever order they were created in.
    popup_look::make_layer(loading, popup_look::kLoadingPopupDepth);
    popup_look::add_backdrop(loading, "backdrop");
    GameObject& spinner =
        popup_look::add_spinner(loading, "spinner", 0, 0, popup_look::kPrimaryColor, 1);
    auto& turn = spinner.add<widgets::TweenRotation>();
    // One full turn about z every 1.2 seconds. The end angle looks the same as the start, so the
    // loop shows no jump.
    turn.to = {0.0f, 0.0f, -360.0f};
    turn.set_duration(kSpinnerTurnSeconds);
    turn.set_style(widgets::TweenStyle::loop);
    // Hidden once complete; the scene's manager has to activate the returned object to show it.
    loading.set_active(false);
    return loading;
}

}  // namespace tool_look
