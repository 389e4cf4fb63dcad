/*
 * Builds one screen of widgets in code, each parent before its children. Small helpers create a
 * placed object, then add a sprite, label or click message, and return references so that widgets
 * can be linked by pointer. Clicks travel as method names sent to the status or board object, so
 * those two are made before the buttons and rows that target them.
 */
#include "tests/support/demo/DemoScene.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UiRoot.h"
#include "tests/support/demo/DemoBoard.h"
#include "tests/support/demo/DemoStatus.h"

namespace demo {
namespace {

using engine::GameObject;
using widgets::Color;

constexpr int kLessonRows = 15;
// cards() indexes a list of exactly ten words by card number, so a larger count needs more words
// there; the five shapes repeat.
constexpr int kCards = 10;
// The loading spinner's turn: for as long as any wait lasts.
constexpr float kSpinDegrees = -3'600'000.0f;
// 10,000 turns in 200,000 seconds make 20 seconds a turn. Scale both constants together to keep
// that speed.
constexpr double kSpinSeconds = 200'000.0;

const Color kPanelColor = Color::from_bytes(38, 46, 64);
const Color kText = Color::from_bytes(236, 240, 246);

// The position is local to the parent, so a caption or the spinner's dot moves with the object it
// sits on.
GameObject& place(engine::Engine& e, const std::string& name, GameObject& parent, float x,
                  float y) {
    GameObject& o = e.create_object(name, &parent);
    o.set_local_position({x, y, 0.0f});
    return o;
}

widgets::Sprite& sprite(GameObject& o, const std::string& name, int w, int h, Color color,
                        int depth) {
    auto& s = o.add<widgets::Sprite>();
    s.set_sprite_name(name);
    s.set_size(w, h);
    s.set_color(color);
    s.set_depth(depth);
    return s;
}

widgets::Label& label(GameObject& o, const std::string& text, int size, Color color, int depth,
                      widgets::Pivot pivot = widgets::Pivot::centre) {
    auto& l = o.add<widgets::Label>();
    l.set_text(text);
    l.set_font_size(size);
    l.set_color(color);
    l.set_depth(depth);
    l.set_pivot(pivot);
    return l;
}

// The compiler cannot check the method string: it must match a name exposed on the target, as
// DemoStatus does for "onClick_quit".
void send_on_click(GameObject& o, GameObject& target, const std::string& method) {
    o.add<widgets::BoxCollider>().auto_fit = true;
    auto& message = o.add<widgets::ButtonMessage>();
    message.set_target(&target);
    message.set_method(method);
}

// The object's name and the method it sends are separate arguments, even where the scene passes
// the same text for both. The caption's depth of 3 keeps it above the background at 2.
GameObject& button(engine::Engine& e, const std::string& name, GameObject& parent, float x, float y,
                   int w, const std::string& text, Color color, GameObject& target,
                   const std::string& method) {
    GameObject& b = place(e, name, parent, x, y);
    sprite(b, "rounded", w, 70, color, 2);
    send_on_click(b, target, method);
    label(place(e, name + "_label", b, 0, 0), text, 28, kText, 3);
    return b;
}

// The frame is a sibling of the list, outside its clipping panel, so it shows around the 580 by
// 360 window. Its own collider and ScrollDragArea link it to the view, so a drag begun on the
// frame can scroll the list.
void lessons(engine::Engine& e, GameObject& root, GameObject& board) {
    GameObject& frame = place(e, "lesson_list_bg", root, 0, 100);
    sprite(frame, "rounded", 640, 390, kPanelColor, 0);
    frame.add<widgets::BoxCollider>().auto_fit = true;

    GameObject& list = place(e, "lesson_list", root, -20, 100);
    auto& panel = list.add<widgets::Panel>();
    panel.set_depth(1);
    panel.set_clipping(true);
    panel.set_base_clip_region({0, 0, 580, 360});
    auto& view = list.add<widgets::ScrollView>();
    frame.add<widgets::ScrollDragArea>().view = &view;
    for (int i = 0; i < kLessonRows; ++i) {
        // Rows are 80 high and step down by 90, leaving gaps of 10. Centres 135, 45, -45 and -135
        // fill the window; the fifth, at -225, lies below it, and the fifteenth is at -1125.
        GameObject& row = place(e, fmt::format("lesson_{}", i + 1), list, 0,
                                135.0f - 90.0f * static_cast<float>(i));
        const Color shade =
            i % 2 == 0 ? Color::from_bytes(58, 70, 98) : Color::from_bytes(50, 60, 86);
        sprite(row, "rounded", 560, 80, shade, 1);
        send_on_click(row, board, "onClick_count");
        label(place(e, "title", row, -260, 0),
              fmt::format("第{}课 · {}번째 수업 · Lesson {}", i + 1, i + 1, i + 1), 28, kText, 2,
              widgets::Pivot::left);
    }

    GameObject& bar_object = place(e, "lesson_scrollbar", root, 300, 100);
    sprite(bar_object, "", 12, 360, Color::from_bytes(70, 80, 104), 1);
    auto& bar = bar_object.add<widgets::ScrollBar>();
    bar.thumb = &sprite(place(e, "thumb", bar_object, 0, 0), "rounded", 12, 60,
                        Color::from_bytes(150, 170, 210), 2);
    view.set_scroll_bar(&bar);
}

void cards(engine::Engine& e, GameObject& root) {
    GameObject& row = place(e, "card_row", root, 0, -200);
    auto& panel = row.add<widgets::Panel>();
    panel.set_clipping(true);
    panel.set_base_clip_region({0, 0, 660, 150});
    row.add<widgets::ScrollView>().direction = widgets::ScrollDirection::horizontal;
    const char* shapes[] = {"circle", "triangle_right", "ring", "rounded", "triangle_up"};
    const char* words[] = {"学", "习", "中", "文", "한", "국", "어", "xué", "xí", "汉"};
    for (int i = 0; i < kCards; ++i) {
        // Centres step by 130 from -260. The fifth card, at 260, ends at 315, inside the clip's
        // half width of 330; the sixth, at 390, starts at 335 and shows only after scrolling.
        GameObject& card = place(e, fmt::format("card_{}", i + 1), row,
                                 -260.0f + 130.0f * static_cast<float>(i), 0);
        // The cast keeps this a float division; integers would give 0 for every card. Red rises
        // from 0.4 to 0.94 and green falls from 0.8 to 0.35 by the last card.
        const float hue = static_cast<float>(i) / kCards;
        sprite(card, shapes[i % 5], 110, 110, {0.4f + 0.6f * hue, 0.8f - 0.5f * hue, 0.9f, 1.0f},
               1);
        card.add<widgets::BoxCollider>().auto_fit = true;
        label(place(e, "word", card, 0, 0), words[i], 34, Color::black(), 2);
    }
}

}  // namespace

void build_demo_scene(engine::Engine& engine) {
    GameObject& root = widgets::make_ui_root(engine, "demo_root");
    // The other sprites and labels here use depths 0 to 3, so -10 keeps the background behind
    // them.
    sprite(place(engine, "background", root, 0, 0), "", 720, 1280, Color::from_bytes(22, 26, 38),
           -10);

    // The label is added before DemoStatus, which looks for one on its own object in on_create and
    // replaces the empty text.
    GameObject& status = place(engine, "status", root, -330, 620);
    label(status, "", 24, Color::from_bytes(160, 170, 190), 1, widgets::Pivot::top_left);
    status.add<DemoStatus>();
    button(engine, "onClick_quit", root, 270, 590, 130, "종료", Color::from_bytes(190, 60, 60),
           status, "onClick_quit");

    label(place(engine, "title", root, -330, 540), "学习中文 한국어 xuéxí", 48, kText, 1,
          widgets::Pivot::top_left);
    label(place(engine, "pinyin", root, -330, 470), "nǐ hǎo · xièxie · zàijiàn · lǜchá", 32,
          Color::from_bytes(255, 236, 140), 1, widgets::Pivot::top_left);
    auto& meaning = label(place(engine, "meaning", root, -330, 415),
                          "안녕하세요 · 감사합니다 · 안녕히 가세요 · 녹차 — hello, thank you, "
                          "goodbye, green tea",
                          24, Color::from_bytes(190, 200, 220), 1, widgets::Pivot::top_left);
    // The width stays at 660, from -330 to 330, while the height follows the wrapped text, growing
    // down from the top left pivot.
    meaning.set_overflow(widgets::Overflow::resize_height);
    meaning.set_width(660);

    GameObject& board_object = place(engine, "board", root, 0, 0);
    // The board's pointers to its labels, input and progress bar are filled in below as those
    // widgets are made, so they are not yet set while add runs.
    auto& board = board_object.add<DemoBoard>();
    lessons(engine, root, board_object);
    cards(engine, root);

    button(engine, "onClick_count", root, -220, -330, 220, "탭하기 Tap",
           Color::from_bytes(60, 150, 90), board_object, "onClick_count");
    board.count_label = &label(place(engine, "count_label", root, -80, -330), "탭 0번", 30, kText,
                               1, widgets::Pivot::left);

    GameObject& spinner = place(engine, "spinner", root, 280, -330);
    sprite(spinner, "ring", 70, 70, Color::from_bytes(120, 180, 255), 1);
    // As a child 28 off the centre, the dot is carried round by the rotation; a plain ring alone
    // would look the same at any angle.
    sprite(place(engine, "dot", spinner, 0, 28), "circle", 16, 16, kText, 2);
    tween::rotate(spinner, tween::Axis::z, kSpinDegrees, kSpinSeconds);

    GameObject& toggle_object = place(engine, "toggle_repeat", root, -300, -430);
    sprite(toggle_object, "ring", 56, 56, kText, 1);
    toggle_object.add<widgets::BoxCollider>().auto_fit = true;
    auto& toggle = toggle_object.add<widgets::Toggle>();
    GameObject& mark = place(engine, "checkmark", toggle_object, 0, 0);
    sprite(mark, "circle", 30, 30, Color::from_bytes(255, 210, 90), 2);
    toggle.checkmark = &mark;
    label(place(engine, "toggle_label", root, -260, -430), "구간반복 Repeat", 26, kText, 1,
          widgets::Pivot::left);

    GameObject& field = place(engine, "input_keyword", root, 170, -430);
    sprite(field, "rounded", 300, 60, Color::from_bytes(240, 242, 248), 1);
    field.add<widgets::BoxCollider>().auto_fit = true;
    auto& input = field.add<widgets::TextInput>();
    input.default_text = "검색어 입력…";
    input.character_limit = 20;
    // The field is 300 wide, so text starting at -135 sits 15 inside its left edge.
    input.label = &label(place(engine, "input_label", field, -135, 0), "", 26,
                         Color::from_bytes(40, 44, 56), 2, widgets::Pivot::left);
    board.input = &input;
    board.echo_label =
        &label(place(engine, "input_echo", root, 30, -480), "", 22, kText, 1, widgets::Pivot::left);

    GameObject& progress_object = place(engine, "download_progress", root, 0, -540);
    sprite(progress_object, "rounded", 640, 26, kPanelColor, 1);
    auto& progress = progress_object.add<widgets::ProgressBar>();
    progress.foreground = &sprite(place(engine, "fill", progress_object, 0, 0), "", 640, 26,
                                  Color::from_bytes(90, 150, 255), 2);
    // With the track's size and a centred pivot, the fill at the origin covers the track exactly.
    progress.foreground->set_pivot(widgets::Pivot::centre);
    board.progress = &progress;

    GameObject& hint = place(engine, "hint", root, 0, -600);
    label(hint, "Esc = 종료 · 드래그로 목록 스크롤", 22, Color::from_bytes(160, 170, 190), 1);
    auto& pulse = hint.add<widgets::TweenAlpha>();
    pulse.from = 1.0f;
    pulse.to = 0.35f;
    pulse.set_duration(1.2f);
    pulse.set_style(widgets::TweenStyle::ping_pong);
}

void register_demo_scene(engine::Engine& engine) {
    // Passes the builder as a function, so nothing is built yet. A string_view does not convert to
    // std::string implicitly, hence the explicit conversion.
    engine.register_scene(std::string(kDemoSceneName), build_demo_scene);
}

}  // namespace demo
