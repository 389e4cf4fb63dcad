/*
 * Builds the word-note screen as a tree of objects and wires it to its manager. One layout is
 * worked out from the screen size and passed to every builder, so the panel, the lists and the
 * card line up. The manager is added before the parts, since each builder writes its objects into
 * the manager's handles. The word list, the notebook and the card's root are left switched off, so
 * only the base panel with its close button shows at first. Buttons reach the code by message
 * name, sent to the screen object.
 */
#include "clips/scenes/WordNoteScreen.h"

#include "clips/One_addBtn_manager.h"
#include "clips/Popup_wordNote_manager.h"
#include "clips/WordsNote_manager.h"
#include "clips/scenes/CatalogueParts.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiRoot.h"

namespace clip_scenes {
namespace {

using popup_look::add_child;
using popup_look::add_sprite;

// Layer depths: the screen is 120, the list views sit one above it at 121, and the card is 130.
// New layers for the lists must stay below 130 or they would draw over the card.
constexpr int kScreenDepth = 120;
constexpr int kCardDepth = 130;
constexpr int kListDepth = 2;
constexpr widgets::Color kPanelColor = widgets::Color::from_bytes(38, 42, 52);
constexpr widgets::Color kRowColor = widgets::Color::from_bytes(54, 60, 74);
constexpr widgets::Color kButtonColor = widgets::Color::from_bytes(74, 82, 100);
constexpr widgets::Color kDeleteColor = widgets::Color::from_bytes(196, 72, 72);
constexpr widgets::Color kHeadColor = widgets::Color::from_bytes(248, 198, 165);
constexpr widgets::Color kMutedColor = widgets::Color::from_bytes(180, 186, 198);
// Space left around the panel: the same margin on both sides, but more at the top than at the
// bottom, which is why the panel's centre lies below the screen's.
constexpr int kPanelMargin = 30;
constexpr int kPanelTopRoom = 150;
constexpr int kPanelBottomRoom = 60;
constexpr int kTitleFontSize = 34;
constexpr int kWordFontSize = 30;
constexpr int kRowHeight = 76;
constexpr int kCloseSize = 80;
constexpr int kDeleteWidth = 96;
constexpr int kDeleteHeight = 56;
constexpr int kDeleteFontSize = 24;
constexpr int kCardWordFontSize = 48;
constexpr int kCardTextFontSize = 28;
constexpr int kCardButtonWidth = 200;
constexpr int kCardButtonHeight = 70;
constexpr int kCardButtonFontSize = 28;
constexpr int kScrollBarWidth = 6;

// Measures shared by all builders. The y values count from the screen's centre, upwards positive,
// so list_bottom is normally negative.
struct Layout {
    float half_width;
    float half_height;
    int panel_width;
    int panel_height;
    float list_top;     // the first row's centre
    float list_bottom;  // the list's lower edge
};

// Example for a 720 x 1280 screen: the panel is 660 x 1070, list_top is 640 - 150 - 150 = 340 and
// list_bottom is -640 + 60 + 30 = -550. The sizes are read once per build; a later change of
// screen size does not move anything.
Layout layout_of(const engine::Engine& engine) {
    Layout l{};
    l.half_width = static_cast<float>(engine.screen().width()) / 2;
    l.half_height = static_cast<float>(engine.screen().height()) / 2;
    l.panel_width = engine.screen().width() - 2 * kPanelMargin;
    l.panel_height = engine.screen().height() - kPanelTopRoom - kPanelBottomRoom;
    l.list_top = l.half_height - kPanelTopRoom - 150.0f;
    l.list_bottom = -l.half_height + kPanelBottomRoom + 30.0f;
    return l;
}

widgets::Label& add_text(engine::GameObject& parent, const std::string& name,
                         const std::string& text, int width, int font_size, widgets::Color color,
                         int depth, float x, float y) {
    return popup_look::add_label(parent, name, text, width, font_size, color, depth, x, y);
}

// A rounded button that sends `method` to `target`, with its caption in the child "Label".
engine::GameObject& add_button(engine::GameObject& parent, const std::string& name,
                               const std::string& code, const std::string& caption, int width,
                               int height, widgets::Color color, float x, float y,
                               engine::GameObject& target, int font_size, int depth) {
    // The name serves twice, as the object's name and as the message sent to the target, so
    // renaming a button also changes which method it calls.
    engine::GameObject& button = popup_look::add_tappable(parent, name, "rounded", width, height,
                                                          color, depth, x, y, target, name);
    // The caption sits one depth above its button, otherwise the button's own sprite could cover
    // it.
    popup_look::add_localized_label(button, "Label", code, caption, width, font_size,
                                    widgets::Color::white(), depth + 1);
    return button;
}

// A clipping scroll view between the list's top and bottom, and its drag area.
widgets::ScrollView& add_list_view(engine::GameObject& parent, const std::string& name,
                                   const Layout& l) {
    // list_top is the centre of the first row, so the visible area starts half a row higher: 340 +
    // 38 = 378 in the 1280-high example. With a bottom of -550 the area is 928 high and centred at
    // -86.
    const float top = l.list_top + kRowHeight / 2.0f;
    // The drag area first, so the rows over it take their own taps.
    engine::GameObject& drag = add_child(parent, name + "_drag", 0, (top + l.list_bottom) / 2);
    // The collider has the same size and centre as the clip region below, so a drag is caught over
    // the whole visible list, also where there are no rows.
    auto& box = drag.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(l.panel_width), top - l.list_bottom, 1.0f};
    engine::GameObject& view = add_child(parent, name);
    auto& panel = view.add<widgets::Panel>();
    // Over the screen's own panel, under the card's.
    panel.set_depth(kScreenDepth + 1);
    // Rows that scroll past the top or bottom are cut off here and do not run over the title or
    // the panel's edge.
    panel.set_clipping(true);
    panel.set_base_clip_region(
        {0.0f, (top + l.list_bottom) / 2, static_cast<float>(l.panel_width), top - l.list_bottom});
    auto& scroll = view.add<widgets::ScrollView>();
    scroll.direction = widgets::ScrollDirection::vertical;
    // The drag area is a sibling of the view, not its child, so it stays in place while the
    // content scrolls, and it needs this link to know what to move.
    drag.add<widgets::ScrollDragArea>().view = scroll;
    // Where the content begins.
    add_sprite(view, "top_edge", "rect", 1, 1, widgets::Color::from_bytes(0, 0, 0, 0), 0, 0, top);
    return scroll;
}

// A row: a tap area the width of the list with the word's label on the left.
engine::GameObject& add_row(engine::GameObject& view, const std::string& name, const Layout& l,
                            engine::GameObject& screen, const std::string& method, int width) {
    // The button is 66 high in a slot of 76, which leaves a gap of 5 above and below. Its depth is
    // one over kListDepth and its label one higher again.
    engine::GameObject& row =
        popup_look::add_tappable(view, name, "rounded", width, kRowHeight - 10, kRowColor,
                                 kListDepth + 1, 0, l.list_top, screen, method);
    // The label starts empty and is 40 narrower than the row, 20 on each side when centred.
    widgets::Label& label = popup_look::add_label(row, "Label", "", width - 40, kWordFontSize,
                                                  widgets::Color::white(), kListDepth + 2);
    label.set_alignment(widgets::Alignment::left);
    return row;
}

// The section's words: a title, a scroll view and one row that serves as the template for the
// others. The part is switched off at the end, after its handles are stored.
void build_word_list(engine::GameObject& root, WordsNote_manager& manager, const Layout& l,
                     engine::GameObject& screen) {
    engine::GameObject& part = add_child(root, "addWord_root");
    manager.addWord_root = part.ref();
    popup_look::add_localized_label(part, "label_addWord_title", "VESK_WORDNOTE_SECTION_WORDS",
                                    "이 구간의 단어", l.panel_width - 200, kTitleFontSize,
                                    kHeadColor, kListDepth, 0, l.list_top + 110.0f);
    widgets::ScrollView& scroll = add_list_view(part, "addWord_view", l);
    engine::GameObject& button = add_row(scroll.object(), "standard_one_addWord_btn", l, screen,
                                         "onClick_this_word", l.panel_width - 40);
    // The row's own component gets a link back to the manager, so it can reach the manager without
    // searching the scene.
    button.add<One_addBtn_manager>().wordNote_manager = manager;
    manager.standard_one_addWord_btn = button.ref();
    part.set_active(false);
}

// The saved words. Unlike the word list, its title is kept in a handle, its rows carry a delete
// button, and its view has a visible scroll bar.
void build_notebook(engine::GameObject& root, WordsNote_manager& manager, const Layout& l,
                    engine::GameObject& screen) {
    engine::GameObject& part = add_child(root, "wordNote_root");
    manager.wordNote_root = part.ref();
    manager.label_wordNote_title =
        add_text(part, "label_wordNote_title", WordsNote_manager::kTitle, l.panel_width - 200,
                 kTitleFontSize, kHeadColor, kListDepth, 0, l.list_top + 110.0f);
    widgets::ScrollView& scroll = add_list_view(part, "wordNote_view", l);
    const int row_width = l.panel_width - 40;
    engine::GameObject& row = add_row(scroll.object(), "standard_one_wordNote_btn", l, screen,
                                      "onClick_one_wordNote", row_width);
    // The delete button sits inside the row's right end. With a row 620 wide, x is 310 - 48 - 10 =
    // 252, so the button ends at 300, 10 short of the row's edge. Its depth is over the row's
    // sprite and label, and its message differs from the row's, so the two taps stay apart.
    add_button(row, "onClick_delete_onList", "VESK_WORDNOTE_DELETE", "삭제", kDeleteWidth,
               kDeleteHeight, kDeleteColor, row_width / 2.0f - kDeleteWidth / 2.0f - 10.0f, 0,
               screen, kDeleteFontSize, kListDepth + 3);
    manager.standard_one_wordNote_btn = row.ref();
    // The same top edge as in add_list_view; both must change together, or the bar no longer
    // matches the height of the visible list.
    const float top = l.list_top + kRowHeight / 2.0f;
    auto& bar = catalogue_parts::add_scroll_bar(
        part, "scrollBar_wordNote", widgets::ScrollDirection::vertical, kScrollBarWidth,
        static_cast<int>(top - l.list_bottom), l.panel_width / 2.0f - 8.0f,
        (top + l.list_bottom) / 2);
    // Two links are needed: the view drives the bar through this one, while the manager keeps its
    // own handle to the same bar.
    scroll.set_scroll_bar(&bar);
    manager.scrollBar_wordNote = bar;
    part.set_active(false);
}

// The card lies outside the base components, directly under the screen, so it can be shown and
// hidden independently of the lists.
void build_card(engine::GameObject& screen, WordsNote_manager& manager, const Layout& l) {
    engine::GameObject& card = add_child(screen, "Popup_wordNote");
    popup_look::make_layer(card, kCardDepth);
    auto& popup = card.add<Popup_wordNote_manager>();
    engine::GameObject& root = add_child(card, "rootOBj");
    // The panel covers the same area as the base panel. Its centre is (60 - 150) / 2 = -45, which
    // for a height of 1070 gives 490 down to -580. The collider follows the sprite's size by
    // itself.
    add_sprite(root, "panel", "rounded", l.panel_width, l.panel_height, kPanelColor, 0, 0,
               (kPanelBottomRoom - kPanelTopRoom) / 2.0f)
        .object()
        .add<widgets::BoxCollider>()
        .auto_fit = true;
    const float top = l.half_height - kPanelTopRoom;
    popup.label_word = add_text(root, "label_word", "", l.panel_width - 60, kCardWordFontSize,
                                kHeadColor, 2, 0, top - 140.0f);
    popup.label_yisi_sentence = add_text(root, "label_yisi_sentence", "", l.panel_width - 80,
                                         kCardTextFontSize, widgets::Color::white(), 2, 0, 40.0f);
    popup_look::add_localized_label(
        root, "label_swipe", "VESK_WORDNOTE_SWIPE", "◀  밀어서 넘기기  ▶", l.panel_width - 60,
        kCardButtonFontSize - 4, kMutedColor, 2, 0, l.list_bottom + 130.0f);
    // Two buttons 200 wide stand at x = -120 and x = 120, which leaves 40 between them. The swipe
    // hint is 90 higher, clear of their 70-high boxes.
    const float buttons_y = l.list_bottom + 40.0f;
    add_button(root, "onClick_goback", "VESK_WORDNOTE_BACK", "목록", kCardButtonWidth,
               kCardButtonHeight, kButtonColor, -kCardButtonWidth / 2.0f - 20.0f, buttons_y, screen,
               kCardButtonFontSize, 3);
    add_button(root, "onClick_delete_word", "VESK_WORDNOTE_DELETE", "삭제", kCardButtonWidth,
               kCardButtonHeight, kDeleteColor, kCardButtonWidth / 2.0f + 20.0f, buttons_y, screen,
               kCardButtonFontSize, 3);
    popup.rootOBj = root.ref();
    // Only the inner root is switched off. The card object and its manager stay active, so the
    // manager can still be reached while nothing is drawn.
    root.set_active(false);
    manager.popup_wordNote_manager = popup;
}

// Runs for each new screen object. The UI root and the layer come first, then the manager, because
// the builders below need it.
void build_screen(engine::GameObject& screen) {
    screen.add<widgets::UiRoot>();
    popup_look::make_layer(screen, kScreenDepth);
    auto& manager = screen.add<WordsNote_manager>();
    const Layout l = layout_of(screen.engine());
    popup_look::add_backdrop(screen, "dim", 0.6f);

    engine::GameObject& base = add_child(screen, "wordNote_base_components");
    manager.wordNote_base_components = base.ref();
    add_sprite(base, "panel", "rounded", l.panel_width, l.panel_height, kPanelColor, 1, 0,
               (kPanelBottomRoom - kPanelTopRoom) / 2.0f);
    build_word_list(base, manager, l, screen);
    build_notebook(base, manager, l, screen);
    // The panel's top edge, from which the close button is measured: on a 720 x 1280 screen it is
    // 490, and the button's centre is at x 274, y 434, which keeps it 16 inside the corner.
    const float top = l.half_height - kPanelTopRoom;
    add_button(base, "onClick_destroy_self", "VESK_WORDNOTE_CLOSE", "✕", kCloseSize, kCloseSize,
               kButtonColor, l.panel_width / 2.0f - kCloseSize / 2.0f - 16.0f,
               top - kCloseSize / 2.0f - 16.0f, screen, kTitleFontSize, 5);
    // Last, after the base, and with its own higher layer, so the card covers the lists and the
    // close button.
    build_card(screen, manager, l);
}

}  // namespace

// Only names the template and points to its builder; no object exists until the build function is
// run.
engine::Template word_note_screen() {
    engine::Template made;
    made.name = WordsNote_manager::kScreenName;
    made.build = build_screen;
    return made;
}

}  // namespace clip_scenes
