/*
 * Builds the fixed furniture around the clip catalogue: a top band, a bottom band with a news
 * strip, a search panel and an empty root for what must open in front. The top bar and the front
 * root are built at once into a running engine, while the bottom bar and the search panel are
 * templates whose build functions run only when an object is made from them. Each builder hangs
 * the visible parts under one object, adds the manager component and fills its fields with
 * references to those parts. Buttons carry a target object and a method name, so taps reach the
 * managers by name. Vertical positions come from half the screen height, horizontal ones from a
 * 720-wide layout centred on zero.
 */
#include "clips/scenes/ClipBars.h"

#include "clips/vesk_Search_obj_manager.h"
#include "clips/vesk_downPart_manager.h"
#include "clips/vesk_upbar_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/UiRoot.h"

namespace clip_bars {
namespace {

using popup_look::add_child;
using popup_look::add_localized_label;
using popup_look::add_sprite;

constexpr widgets::Color kBarColor = widgets::Color::from_bytes(255, 255, 255);
constexpr widgets::Color kLineColor = widgets::Color::from_bytes(222, 226, 232);
constexpr widgets::Color kInkColor = widgets::Color::from_bytes(33, 37, 41);
constexpr widgets::Color kMutedColor = widgets::Color::from_bytes(108, 117, 125);
constexpr widgets::Color kAccentColor = widgets::Color::from_bytes(232, 89, 12);
constexpr widgets::Color kNewsColor = widgets::Color::from_bytes(52, 58, 64);
constexpr widgets::Color kFieldColor = widgets::Color::from_bytes(244, 246, 250);
// Far wider than the 720 layout, because the root is scaled to the height and a wide screen shows
// more than 720 virtual pixels across; the bands must still reach both edges.
constexpr int kWideSize = 4000;
constexpr int kTitleFontSize = 36;
constexpr int kBackSize = 76;
constexpr float kBackX = -310.0f;
constexpr float kTitleX = -330.0f;
constexpr int kButtonFontSize = 24;
constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 84;
// 8 more than the button width, which leaves a gap of 8 between neighbours.
constexpr float kButtonStep = 178.0f;
constexpr int kNewsFontSize = 22;
constexpr int kPanelWidth = 640;
constexpr int kPanelHeight = 420;
// Centre of the search panel, raised above the middle of the screen. With a height of 420 the
// panel spans y -50 to 370, and its parts are placed relative to this value, so moving it moves
// them together.
constexpr float kPanelY = 160.0f;
constexpr int kInputWidth = 560;
constexpr int kInputHeight = 84;
constexpr int kInputFontSize = 30;
constexpr int kMessageFontSize = 24;
constexpr int kCloseSize = 64;
constexpr std::size_t kKeywordLimit = 40;

// The distance from the root's centre to its top or bottom edge. A screen 1280 high gives 640,
// which puts the top bar's centre at 640 - 50 = 590.
float half_height(const engine::Engine& engine) {
    const engine::Screen& screen = engine.screen();
    // Virtual pixels of a 720-wide root are screen pixels here (the root is scaled to the height).
    return static_cast<float>(screen.height()) / 2.0f;
}

void make_layer(engine::GameObject& object, int depth) {
    popup_look::make_layer(object, depth);
}

widgets::Label& add_text(engine::GameObject& parent, const std::string& name,
                         const std::string& code, const std::string& text, int font_size,
                         widgets::Color color, int depth, float x, float y) {
    // The label is created with a width no caption reaches and then left to follow its text, so
    // translations of different lengths need no width of their own.
    widgets::Label& label =
        add_localized_label(parent, name, code, text, kWideSize, font_size, color, depth, x, y);
    label.set_overflow(widgets::Overflow::resize_freely);
    return label;
}

// A bar button: a rounded face over a fitted collider, captioned, sending `method` to `target`.
void add_bar_button(engine::GameObject& parent, const std::string& method, const std::string& code,
                    const std::string& caption, float x, float y, engine::GameObject& target,
                    const std::string& icon) {
    // `method` serves twice, as the button object's name and as the message it sends, so renaming
    // one renames the other.
    engine::GameObject& button = popup_look::add_tappable(
        parent, method, "rounded", kButtonWidth, kButtonHeight, kBarColor, 2, x, y, target, method);
    // With an icon the picture sits 16 above the centre and the caption 20 below it; with an empty
    // icon name no sprite is made and the caption is centred.
    if (!icon.empty()) add_sprite(button, "icon", icon, 34, 34, kAccentColor, 3, 0, 16);
    add_text(button, "Label", code, caption, kButtonFontSize, kInkColor, 3, 0,
             icon.empty() ? 0.0f : -20.0f);
}

}  // namespace

// The bar is a child of `ui_root`, centred half its height under the top edge. `target` must have
// a component that answers `back_method`, since the button only holds the name. The returned
// manager already has its titles and back button set.
vesk_upbar_manager& place_top_bar(engine::GameObject& ui_root, engine::GameObject& target,
                                  const std::string& back_method) {
    const float top = half_height(ui_root.engine());
    engine::GameObject& bar = add_child(ui_root, "upbar", 0, top - kTopBarHeight / 2.0f);
    make_layer(bar, kBarDepth);
    auto& manager = bar.add<vesk_upbar_manager>();
    // build_clip_main looks up both "upbar" and this name as children and uses the results
    // directly, so a rename here has to be made there too.
    add_sprite(bar, "left_white_obj", "rect", kWideSize, kTopBarHeight, kBarColor, 0);
    add_sprite(bar, "line", "rect", kWideSize, 2, kLineColor, 1, 0, -kTopBarHeight / 2.0f);

    engine::GameObject& kr = add_child(bar, "title_obj_kr", kTitleX, 0);
    add_text(kr, "Label", "VESK_TITLE_KR", "베스크 중국어", kTitleFontSize, kInkColor, 2, 0, 0)
        .set_pivot(widgets::Pivot::left);
    engine::GameObject& eng = add_child(bar, "title_obj_eng", kTitleX, 0);
    add_text(eng, "Label", "VESK_TITLE_ENG", "Vesk Chinese", kTitleFontSize, kInkColor, 2, 0, 0)
        .set_pivot(widgets::Pivot::left);
    // Both titles occupy the same spot, so one has to start switched off or they would be drawn
    // over each other.
    eng.set_active(false);
    manager.title_obj_kr = kr.ref();
    manager.title_obj_eng = eng.ref();

    engine::GameObject& back =
        popup_look::add_tappable(bar, "goBack_btn", "circle", kBackSize, kBackSize, kFieldColor, 2,
                                 kBackX, 0, target, back_method);
    add_sprite(back, "icon", "appbar.arrow.left", 48, 48, kInkColor, 3);
    manager.goBack_btn = back.ref();
    return manager;
}

// Nothing is captured and nothing is measured until the build function runs, so the bar is laid
// out for the screen size at the moment the object is made, not when the template is returned.
engine::Template bottom_bar_root() {
    engine::Template made;
    made.name = "UI Root_Middle (downbar, dont_destory)";
    made.build = [](engine::GameObject& root) {
        root.add<widgets::UiRoot>();
        auto& manager = root.add<vesk_downPart_manager>();
        manager.most_parent_obj = root.ref();
        // Only the template is stored here; no search panel exists until an object is made from
        // it.
        manager.search_obj_prefab = search_panel();
        // On a screen 1280 high this is -640: the bar's centre lands at -640 + 56 = -584 and the
        // news strip's at -640 + 112 + 20 = -508, so the strip rests exactly on the bar.
        const float bottom = -half_height(root.engine());

        engine::GameObject& bar = add_child(root, "downbar", 0, bottom + kBottomBarHeight / 2.0f);
        make_layer(bar, kBarDepth);
        engine::GameObject& face =
            add_sprite(bar, "bg", "rect", kWideSize, kBottomBarHeight, kBarColor, 0).object();
        face.add<widgets::BoxCollider>().auto_fit = true;  // taps stop at the bar
        add_sprite(bar, "line", "rect", kWideSize, 2, kLineColor, 1, 0, kBottomBarHeight / 2.0f);
        struct Button {
            const char* method;
            const char* code;
            const char* caption;
            const char* icon;
        };
        // The method names are sent as they are spelled here, "onClcik_mailTo" included; the
        // receiver has to use the same spelling.
        const Button buttons[] = {
            {"onClick_search", "VESK_BAR_SEARCH", "검색", ""},
            {"onClick_like", "VESK_BAR_LIKE", "즐겨찾기", ""},
            {"onClick_history", "VESK_BAR_HISTORY", "학습내역", ""},
            {"onClcik_mailTo", "VESK_BAR_MAIL", "문의하기", ""},
        };
        // Four buttons centred on zero: x runs -267, -89, 89, 267. The outer edges reach 352,
        // inside the 360 of the half layout; a fifth entry would need a new start and step.
        float x = -1.5f * kButtonStep;
        for (const Button& b : buttons) {
            add_bar_button(bar, b.method, b.code, b.caption, x, 0, root, b.icon);
            x += kButtonStep;
        }

        // The news strip above the buttons; its line runs through a clipped window.
        engine::GameObject& news =
            add_child(root, "news", 0, bottom + kBottomBarHeight + kNewsHeight / 2.0f);
        make_layer(news, kBarDepth);
        add_sprite(news, "bg", "rect", kWideSize, kNewsHeight, kNewsColor, 0);
        // The moving line needs its own panel, as clipping works per panel. One depth above the
        // bars keeps the text over the strip's background and still under the search panel.
        engine::GameObject& window = add_child(news, "window", 0, 0);
        auto& clip = window.add<widgets::Panel>();
        clip.set_depth(kBarDepth + 1);
        clip.set_clipping(true);
        clip.set_base_clip_region({0.0f, 0.0f, 720.0f, static_cast<float>(kNewsHeight)});
        widgets::Label& line = add_text(
            window, "news_label_obj", "VESK_NEWS",
            "실제 영상으로 배우는 중국어 - 베스크 중국어와 함께 오늘도 한 문장씩 공부해 보세요.",
            kNewsFontSize, widgets::Color::white(), 2, vesk_downPart_manager::kNewsStartX, 0);
        // With the pivot on the left, the label's x is where its text begins, so kNewsStartX is
        // the position of the first character whatever the length of the line.
        line.set_pivot(widgets::Pivot::left);
        manager.news_label_obj = line.object().ref();
    };
    return made;
}

// The visible parts all hang under "root", while the manager sits one level up on the template's
// own object, which is also the target of both buttons.
engine::Template search_panel() {
    engine::Template made;
    made.name = "Search_obj";
    made.build = [](engine::GameObject& object) {
        make_layer(object, kSearchDepth);
        auto& manager = object.add<vesk_Search_obj_manager>();
        engine::GameObject& root = add_child(object, "root", 0, 0);
        manager.root = root.ref();
        popup_look::add_backdrop(root, "dim");
        popup_look::add_panel(root, "panel", kPanelWidth, kPanelHeight, 0, kPanelY);
        add_text(root, "title", "VESK_SEARCH_TITLE", "영상 검색", 34, kInkColor, 3, 0,
                 kPanelY + kPanelHeight / 2.0f - 60.0f);

        engine::GameObject& field = add_sprite(root, "input_keyword", "rounded", kInputWidth,
                                               kInputHeight, kFieldColor, 3, 0, kPanelY + 40.0f)
                                        .object();
        field.add<widgets::BoxCollider>().auto_fit = true;
        auto& input = field.add<widgets::TextInput>();
        input.character_limit = kKeywordLimit;
        input.default_text = "키워드 · 시리즈 · 레벨 (예: 朋友, 초급)";
        // The label is made holding the hint text so that its height is that of one line. That
        // height is read before the overflow mode changes and is then set again, which fixes the
        // field at one line: a long keyword shrinks instead of making the box grow.
        widgets::Label& text = popup_look::add_label(
            field, "Label", input.default_text, kInputWidth - 30, kInputFontSize, kInkColor, 4);
        const int line_height = text.height();
        text.set_overflow(widgets::Overflow::shrink_content);
        text.set_height(line_height);
        input.label = text;
        manager.input_keyword = input;

        widgets::Label& message =
            popup_look::add_label(root, "label_result", "", kInputWidth, kMessageFontSize,
                                  kAccentColor, 3, 0, kPanelY - 40.0f);
        manager.label_result = message;

        // Its centre is at y 160 - 210 + 70 = 20, below the field at 200 and the message line at
        // 120.
        engine::GameObject& search = popup_look::add_tappable(
            root, "onClick_search", "rounded", 260, 80, popup_look::kPrimaryColor, 3, 0,
            kPanelY - kPanelHeight / 2.0f + 70.0f, object, "onClick_search");
        add_text(search, "Label", "VESK_SEARCH_GO", "검색", 30, widgets::Color::white(), 4, 0, 0);

        engine::GameObject& close = popup_look::add_tappable(
            root, "onClick_x", "circle", kCloseSize, kCloseSize, kFieldColor, 3,
            kPanelWidth / 2.0f - 50.0f, kPanelY + kPanelHeight / 2.0f - 50.0f, object, "onClick_x");
        add_text(close, "Label", "VESK_SEARCH_CLOSE", "×", 36, kMutedColor, 4, 0, 0);
    };
    return made;
}

// Makes the chain "uiroot_frontMost" / "Camera" / "root" and returns the outermost object, so code
// that needs the inner "root" has to walk down by these names.
engine::GameObject& place_front_most(engine::Engine& engine) {
    engine::GameObject& root = widgets::make_ui_root(engine, "uiroot_frontMost");
    engine::GameObject& camera = engine.create_object("Camera", &root);
    engine.create_object("root", &camera);
    return root;
}

}  // namespace clip_bars
