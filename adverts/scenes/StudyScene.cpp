/*
 * Builds the advert study scene in code: two controller objects first, then the screen's widgets
 * under one UI root. The controllers' components exist and point at each other before any widget
 * is made, because the helpers take them as arguments and store references to the new widgets in
 * their fields. Buttons reach their handlers by method name: playback goes to the movie
 * controller, the tabs, captions and top bar to the scene controller, and the meaning's switch to
 * its own component. The caller gets plain pointers to the main components, which the registered
 * scene builder ignores.
 */
#include "adverts/scenes/StudyScene.h"

#include <string>

#include "adverts/Control_showing_manager.h"
#include "adverts/DetailFuncs_Study.h"
#include "adverts/MovieControl_detailFuncs.h"
#include "adverts/MovieControl_tavi.h"
#include "adverts/SceneManager_study.h"
#include "adverts/Yisi_onFayinManager_pelto.h"
#include "adverts/oneFayin_manager.h"
#include "clips/scenes/StudyLook.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/PronunciationGrid.h"
#include "core/SceneNames.h"
#include "core/Warning_showing_manager.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/Toasts.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/VideoScreen.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UiRoot.h"

namespace advert_scenes {
namespace {

using namespace study_look;
using engine::GameObject;
using widgets::Color;

constexpr const char* kUiRootName = "UI Root";
// Far larger than the layout, so the background still fills a screen whose shape differs from it.
constexpr int kFullSize = 4000;

constexpr Color kEdgeColor = Color::from_bytes(206, 212, 218);
constexpr Color kCoverColor = Color::from_bytes(60, 66, 80);
// The toggle's label starts grey, as the default state shows it.
constexpr Color kToggleTextColor = Yisi_onFayinManager_pelto::kOffColor;
constexpr Color kToastBackColor = Color::from_bytes(20, 20, 24);
constexpr Color kHanziColor = pronunciation_grid::kCharacterColor.to_color();

// The top bar.
constexpr float kTopY = 590.0f;
constexpr float kSideX = 305.0f;
constexpr int kTopButtonHeight = 64;

// The video and what lies over it.
constexpr float kVideoY = 330.0f;
// A 16:9 picture as wide as the layout; centred at y 330 it spans 127.5 to 532.5.
constexpr int kVideoWidth = 720;
constexpr int kVideoHeight = 405;
// The marks' left edge is at -344 and their top at 518.5, which keeps them inside the picture's
// upper left corner by 16 and 14.
constexpr float kMarksX = -318.0f;
constexpr float kMarksY = kVideoY + kVideoHeight / 2.0f - 40.0f;
constexpr int kMarksSize = 52;
constexpr int kToastWidth = 300;
constexpr int kToastHeight = 160;
constexpr int kToastIconSize = 64;
constexpr int kToastFontSize = 30;
// Comes to 177.5, which is 50 above the picture's lower edge.
constexpr float kWarningY = kVideoY - kVideoHeight / 2.0f + 50.0f;

// The caption line and its cover.
constexpr float kCaptionY = 62.0f;
constexpr int kCaptionWidth = 680;
constexpr int kCaptionFontSize = 44;
// At the caption's height of 62 the cover spans -3 to 127, so it stops just short of the picture's
// lower edge at 127.5 and hides none of the video.
constexpr int kCoverWidth = 720;
constexpr int kCoverHeight = 130;

// The playback buttons.
constexpr float kControlY = -78.0f;
// The six buttons stand at half steps from -2.5 to 2.5, that is at x -300, -180, -60, 60, 180 and
// 300, which centres the row on the screen.
constexpr float kControlStep = 120.0f;
constexpr int kControlSize = 104;
constexpr int kControlTextSize = 26;

// The tab row: the tabs sit in a row whose off tab is at x -20 (-110 without the explanation).
constexpr float kTabRowX = 64.0f;
constexpr float kTabRowY = -182.0f;
constexpr float kTabStep = 90.0f;
constexpr int kTabWidth = 80;
constexpr int kTabHeight = 58;
constexpr int kTabFontSize = 24;
// The like button where the scene has it on Android; elsewhere the controller moves it.
constexpr float kLikeX = 262.0f;
constexpr int kLikeSize = 84;

// The tab panels.
constexpr float kPanelY = -432.0f;
// The panels span -622 to -242, which leaves them clear of the tabs, whose faces end at -211.
constexpr int kPanelWidth = 700;
constexpr int kPanelHeight = 380;
constexpr int kViewWidth = 630;
constexpr int kViewHeight = 340;
constexpr int kMeaningFontSize = 36;

// The pronunciation grid: its cells follow the first one 50 across and 70 down,
// with room at the right for the meaning's switch.
constexpr float kFirstCellX = -270.0f;
constexpr float kFirstCellY = 108.0f;
constexpr int kCellWidth = 48;
constexpr int kHanziFontSize = 34;
constexpr int kPinyinFontSize = 15;
constexpr int kToggleWidth = 104;
constexpr int kToggleHeight = 52;

constexpr float kLikeToastY = -300.0f;
constexpr float kThumbTestX = -250.0f;
constexpr int kThumbTestWidth = 160;
constexpr int kThumbTestHeight = 90;

// Each caption pairs a text key with its Korean wording.
constexpr Text kTabFayin{"AD_STUDY_TAB_FAYIN", "발음"};
constexpr Text kTabFanyi{"AD_STUDY_TAB_FANYI", "뜻"};
constexpr Text kTabWord{"AD_STUDY_TAB_WORD", "단어"};
constexpr Text kTabShuoming{"AD_STUDY_TAB_SHUOMING", "설명"};
constexpr Text kTabOff{"AD_STUDY_TAB_OFF", "닫기"};
constexpr Text kYisiText{"AD_STUDY_YISI_ON_FAYIN", "뜻 보기"};
constexpr Text kTextSizeText{"AD_STUDY_TEXT_SIZE", "글자 크기"};
constexpr Text kHelpText{"AD_STUDY_HELP", "도움말"};
constexpr Text kCoverText{"AD_STUDY_CC_COVER", "자막 가림"};
constexpr Text kSubtitleModeText{"AD_STUDY_SUBTITLE_MODE", "자막"};

// A text button whose caption has the given colour.
GameObject& text_button(GameObject& parent, const std::string& name, const Text& caption, int width,
                        int height, float x, float y, Color face, Color text, GameObject& target,
                        const std::string& method) {
    // The shared helper takes no caption colour, so the colour is set afterwards on the child it
    // names "Label". The lookup is not checked, so that child has to exist.
    GameObject& button =
        add_text_button(parent, name, caption, width, height, x, y, face, target, method);
    button.find_child("Label")->get<widgets::Label>()->set_color(text);
    return button;
}

// The previous or next button: a press starts a hold, its release ends it (a tap or a scrub).
GameObject& hold_button(GameObject& parent, const std::string& side, const std::string& icon,
                        float x, GameObject& movie_controller) {
    // `side` completes both the press and the release method names, so "left" needs onPress_left
    // and onRelease_left on the movie controller.
    GameObject& button = add_icon_button(parent, "onPress_" + side, icon, x, kControlY,
                                         movie_controller, "onPress_" + side);
    // Changes the message the icon button already carries, so that it goes out when the finger
    // lands.
    button.get<widgets::ButtonMessage>()->trigger = widgets::Trigger::press;
    // A message component has a single trigger, so the release needs a second one on the same
    // object. Without it a hold would start and its end would not be reported.
    auto& release = button.add<widgets::ButtonMessage>();
    release.trigger = widgets::Trigger::release;
    release.set_target(&movie_controller);
    release.set_method("onRelease_" + side);
    return button;
}

// A tab panel: the object named after its field, its content in a child "root".
GameObject& tab_panel(GameObject& parent, const std::string& name) {
    // Callers look up "root" to add their content, so the name must stay. The edge sprite is 4
    // larger than the background and lies beneath it, which leaves a border 2 wide on each side.
    GameObject& panel = add_place(parent, name, 0, kPanelY);
    GameObject& root = add_place(panel, "root", 0, 0);
    popup_look::add_sprite(root, "edge", "rounded", kPanelWidth + 4, kPanelHeight + 4, kEdgeColor,
                           0);
    popup_look::add_sprite(root, "bg", "rounded", kPanelWidth, kPanelHeight, kPanelColor, 1);
    // Every panel starts hidden, so none shows until its tab is opened.
    panel.set_active(false);
    return panel;
}

// A scrolling text of a tab panel, with its bar at the panel's right.
ScrollText scroll_text(GameObject& panel_root, const std::string& label_name,
                       const std::string& bar_name, int font_size, widgets::Alignment alignment) {
    // The view is named after the label with "_view" added, so two texts in one panel would need
    // different label names. The bar's x is 350 - 18 = 332, just inside the panel's right edge.
    const ScrollText made =
        add_scroll_text(panel_root, label_name + "_view", label_name, bar_name,
                        {kViewWidth, kViewHeight, font_size, -10, 0, kPanelWidth / 2.0f - 18});
    made.label.set_alignment(alignment);
    return made;
}

// A faded-out widget of the centre toast with its alpha tween.
template <class W>
W& faded(W& widget) {
    // The widget is made invisible by its alpha while its object stays active. Both ends of the
    // tween are 0 as well, so the tween cannot reveal it before other values are set.
    widget.set_alpha(0.0f);
    popup_look::add_fade(widget.object(), 0, 0, Control_showing_manager::kFadeSeconds);
    return widget;
}

// ---- parts ----------------------------------------------------------------------------------

void add_top_bar(GameObject& root, GameObject& controller, SceneManager_study& sm) {
    // Starts inactive and is kept in a field so that the controller can show it.
    GameObject& back = add_icon_button(root, "btnBack", "appbar.arrow.left", -kSideX, kTopY,
                                       controller, "onClick_go_out");
    back.set_active(false);
    sm.btnBack = back.ref();
    // Centred at 285 and 120 wide, it spans 225 to 345; the text size button next to it spans 55
    // to 205, so 20 is left between them.
    sm.btnHelp = text_button(root, "btnHelp", kHelpText, 120, kTopButtonHeight, kSideX - 20, kTopY,
                             kControlColor, Color::white(), controller, "onClick_hlep")
                     .ref();
    // No reference is kept, as this button acts only through its message.
    text_button(root, "onClick_change_txtSize", kTextSizeText, 150, kTopButtonHeight, 130, kTopY,
                kControlColor, Color::white(), controller, "onClick_change_txtSize");
    // Gets its size and depth here but no picture.
    auto& thumb = add_place(root, "texture_thumbTest", kThumbTestX, kTopY).add<widgets::Texture>();
    thumb.set_size(kThumbTestWidth, kThumbTestHeight);
    thumb.set_depth(3);
    sm.texture_thumbTest = thumb;
}

void add_video(engine::Engine& engine, GameObject& root, GameObject& movie_controller,
               SceneManager_study& sm, MovieControl_tavi& mc, StudyScene& made) {
    // The plain backing lies one depth under the video texture, so the area is filled even while
    // there is no frame to draw.
    popup_look::add_sprite(root, "screen_back", "rect", kVideoWidth, kVideoHeight, kVideoBackColor,
                           1, 0, kVideoY);
    GameObject& screen = add_place(root, "Movie_Screen", 0, kVideoY);
    auto& texture = screen.add<widgets::Texture>();
    texture.set_size(kVideoWidth, kVideoHeight);
    texture.set_depth(2);
    auto& player = screen.add<video::FilePlayer>();
    // The editor's test study plays the makers' own file; every other route names its file.
    player.file_name = engine.config().settings.get_string(SceneManager_study::kEditorMovieSetting);
    // The screen holds a plain pointer to the player. Both are components of the same object, so
    // keep them together if the video is moved.
    screen.add<video::VideoScreen>().player = &player;
    // The scene controller gets the object that carries the picture, while the movie controller
    // gets the player itself.
    sm.movie_Screen = screen.ref();
    mc.movieCtrl = player;
    made.player = &player;

    // Over the whole picture: the hidden repeat button.
    add_tap_area(root, "onClick_hiden_repeat", kVideoWidth, kVideoHeight, 0, kVideoY,
                 movie_controller, "onClick_hiden_repeat");
    widgets::Sprite& marks =
        popup_look::add_sprite(root, "repeat_marks", "appbar.refresh_small", kMarksSize, kMarksSize,
                               Color::white(), 4, kMarksX, kMarksY);
    // Hidden by alpha and not by switching the object off, so whoever shows the marks has to raise
    // the alpha.
    marks.set_alpha(0.0f);
    sm.repeat_marks = marks.object().ref();
}

// Builds the message shown over the middle of the picture. The icon spans -6 to 58 around the
// holder and the text sits below it at -44, both within the background's half height of 80. Each
// of the three widgets has its own tween, so they have to be faded together to look like one.
Control_showing_manager& add_control_toast(GameObject& root) {
    GameObject& holder = add_place(root, "control_showing", 0, kVideoY);
    auto& toast = holder.add<Control_showing_manager>();
    toast.spriteBG = faded(popup_look::add_sprite(holder, "spriteBG", "rounded", kToastWidth,
                                                  kToastHeight, kToastBackColor, 5));
    toast.spriteMark = faded(popup_look::add_sprite(holder, "spriteMark", "", kToastIconSize,
                                                    kToastIconSize, Color::white(), 6, 0, 26));
    toast.label_msg = faded(add_text(holder, "label_msg", kNoText, kToastWidth - 24, kToastFontSize,
                                     Color::white(), 6, 0, -44));
    return toast;
}

void add_caption(GameObject& root, SceneManager_study& sm) {
    // The caption has depth 2 and the cover and its text 4 and 5, so the cover hides the line when
    // it lies over it.
    sm.label_subtitle = add_text(root, "label_subtitle", kNoText, kCaptionWidth, kCaptionFontSize,
                                 kTextColor, 2, 0, kCaptionY);
    // The cover starts at its hidden x but already at the caption's y, so moving it sideways is
    // enough to bring it over the text.
    GameObject& cover =
        add_place(root, "cc_close_obj", DetailFuncs_Study::kCoverHiddenX, kCaptionY);
    popup_look::add_sprite(cover, "cover", "rect", kCoverWidth, kCoverHeight, kCoverColor, 4);
    add_text(cover, "Label", kCoverText, kCoverWidth - 40, 30, Color::white(), 5);
    sm.cc_close_obj = cover.ref();
}

void add_controls(GameObject& root, GameObject& controller, GameObject& movie_controller,
                  SceneManager_study& sm) {
    GameObject& repeat =
        add_icon_button(root, "onClick_repeat", "appbar.refresh_small", -2.5f * kControlStep,
                        kControlY, movie_controller, "onClick_repeat");
    // This field holds the picture inside the button, not the button, so code that uses it acts on
    // the icon alone.
    sm.btnRepeat = repeat.find_child("Background")->ref();
    hold_button(root, "left", "appbar.control.rewind.variant", -1.5f * kControlStep,
                movie_controller);
    // The button opens with the pause icon; the sprite is kept so that the icon can be exchanged
    // later.
    GameObject& play =
        add_icon_button(root, "OnClick_pause", MovieControl_tavi::kPauseSprite,
                        -0.5f * kControlStep, kControlY, movie_controller, "OnClick_pause");
    sm.btnPlay = play.find_child("Background")->get<widgets::Sprite>();
    hold_button(root, "right", "appbar.control.fastforward.variant", 0.5f * kControlStep,
                movie_controller);
    // This button and the next change what is shown of the captions, so their messages go to the
    // scene controller and not to the movie controller like the four before.
    sm.btn_cc = add_icon_button(root, "onClick_cc", "appbar.closedcaption", 1.5f * kControlStep,
                                kControlY, controller, "onClick_cc")
                    .ref();
    // Has a caption where the others have an icon, so it is built from a bare tap area, a round
    // face and a label.
    GameObject& mode =
        add_tap_area(root, "onClick_subtilte_onoff", kControlSize, kControlSize,
                     2.5f * kControlStep, kControlY, controller, "onClick_subtilte_onoff");
    popup_look::add_sprite(mode, "face", "circle", kControlSize, kControlSize, kControlColor, 1);
    add_text(mode, "Label", kSubtitleModeText, kControlSize - 12, kControlTextSize, Color::white(),
             2);
    sm.btn_subtitle = mode.ref();
}

void add_tab_row(GameObject& root, GameObject& controller, SceneManager_study& sm) {
    GameObject& row = add_place(root, "tab_row", kTabRowX, kTabRowY);
    // One row of the table per tab: the method that also names the button, the caption, and the
    // address of the controller's field that the loop fills.
    struct Tab {
        const char* method;
        Text caption;
        engine::ObjectRef* field;
    };
    const Tab tabs[] = {
        {"onClick_tap_fayin", kTabFayin, &sm.btn_fayin},
        {"onClick_tap_fanyi", kTabFanyi, &sm.btn_fanyi},
        {"onClick_tap_danci", kTabWord, &sm.btn_word},
        {"onClick_tap_shuoming", kTabShuoming, &sm.btn_shuoming},
        {"onClick_tap_off", kTabOff, &sm.btn_off},
    };
    // Counts back from the off tab, which comes last: with five tabs and a step of 90 the first is
    // at -20 - 4 * 90 = -380. Adding a tab therefore extends the row to the left and leaves the
    // off tab where it is.
    float x = DetailFuncs_Study::kOffTabX - kTabStep * static_cast<float>(std::size(tabs) - 1);
    for (const Tab& tab : tabs) {
        GameObject& button = text_button(row, tab.method, tab.caption, kTabWidth, kTabHeight, x, 0,
                                         Color::white(), kTextColor, controller, tab.method);
        button.find_child("Label")->get<widgets::Label>()->set_font_size(kTabFontSize);
        // Under the face, which the display paints.
        popup_look::add_sprite(button, "edge", "rounded", kTabWidth + 4, kTabHeight + 4, kEdgeColor,
                               0);
        *tab.field = button.ref();
        x += kTabStep;
    }

    // A child of the root and not of the tab row, so moving the row leaves it in place; only its
    // height is shared with the tabs.
    GameObject& like = add_tap_area(root, "btn_like", kLikeSize, kLikeSize, kLikeX, kTabRowY,
                                    controller, "onClick_like");
    popup_look::add_sprite(like, "face", "circle", kLikeSize, kLikeSize, kPanelColor, 1);
    popup_look::add_sprite(like, "Background", "appbar.heart.outline", 67, 69, kAccentColor, 2);
    sm.btn_like = like.ref();
}

void add_fayin_panel(GameObject& root, SceneManager_study& sm, Yisi_onFayinManager_pelto& yisi) {
    GameObject& panel = tab_panel(root, "tap_fayin");
    // The first cell of the grid, placed in the panel's "root". It is left active itself and is
    // unseen only because the panel is hidden.
    GameObject& cell =
        add_place(*panel.find_child("root"), "fayin1_prefab", kFirstCellX, kFirstCellY);
    auto& view = cell.add<oneFayin_manager>();
    // The pinyin label is 60 wide against 48 for the character below it, which gives long
    // syllables more room.
    view.label_pinyin = add_text(cell, "label_pinyin", kNoText, kCellWidth + 12, kPinyinFontSize,
                                 kMutedTextColor, 3, 0, 18);
    view.label_hanzi =
        add_text(cell, "label_hanzi", kNoText, kCellWidth, kHanziFontSize, kHanziColor, 3, 0, -10);
    sm.tap_fayin = panel.ref();
    sm.fayin1_prefab = cell.ref();

    // The meaning over the grid and its switch, beside the panel so they show on their own.
    GameObject& overlay = add_place(root, "shwoing_part_obj", 0, kPanelY);
    // It is 12 smaller than the panel each way, so 6 of the panel stays visible around it. Depths
    // 5 and 6 put it over the grid's texts at depth 3.
    popup_look::add_sprite(overlay, "bg", "rounded", kPanelWidth - 12, kPanelHeight - 12,
                           kPanelColor, 5);
    yisi.label_fanyi_front = add_text(overlay, "label_fanyi_front", kNoText, kPanelWidth - 80,
                                      kMeaningFontSize, kTextColor, 6);
    overlay.set_active(false);
    // Works out to x 284 and y -280, which sets the switch 14 inside the panel's right edge and 12
    // below its top. The tap goes to the object that carries the `yisi` component, since the
    // handler is not on either controller.
    GameObject& toggle =
        text_button(root, "btn_yisi_onFayin", kYisiText, kToggleWidth, kToggleHeight,
                    kPanelWidth / 2.0f - kToggleWidth / 2.0f - 14,
                    kPanelY + kPanelHeight / 2.0f - kToggleHeight / 2.0f - 12, kBackgroundColor,
                    kToggleTextColor, yisi.object(), "onClick_yisi_on_fayin");
    // Over the overlay.
    toggle.find_child("face")->get<widgets::Sprite>()->set_depth(7);
    toggle.find_child("Label")->get<widgets::Label>()->set_depth(8);
    toggle.set_active(false);
    // The component gets the switch, the overlay and the grid's panel because the three are
    // separate objects: hiding the panel hides neither of the others.
    yisi.btn_yisi_onFayin = toggle.ref();
    yisi.shwoing_part_obj = overlay.ref();
    yisi.fayinTap = panel.ref();
}

void add_text_panels(GameObject& root, SceneManager_study& sm, Yisi_onFayinManager_pelto& yisi) {
    GameObject& fanyi = tab_panel(root, "tap_fanyi");
    const ScrollText meaning =
        scroll_text(*fanyi.find_child("root"), "label_fanyi", "scrollBar_fanyi", kMeaningFontSize,
                    widgets::Alignment::centre);
    sm.tap_fanyi = fanyi.ref();
    sm.label_fanyi = meaning.label;
    sm.scrollBar_fanyi = meaning.bar;
    // The scene controller and the meaning component refer to one and the same label, so a text
    // set through one is what the other reads.
    yisi.label_fanyi = meaning.label;

    GameObject& word = tab_panel(root, "tap_word");
    const ScrollText words =
        scroll_text(*word.find_child("root"), "label_word", "scrollBar_word",
                    DetailFuncs_Study::kTextSizeDefault, widgets::Alignment::left);
    sm.tap_word = word.ref();
    sm.label_word = words.label;
    sm.scrollBar_word = words.bar;

    GameObject& shuoming = tab_panel(root, "tap_shuoming");
    const ScrollText explanation =
        scroll_text(*shuoming.find_child("root"), "label_shuoming", "scrollBar_shuoming",
                    DetailFuncs_Study::kTextSizeDefault, widgets::Alignment::left);
    sm.tap_shuoming = shuoming.ref();
    sm.label_shuoming = explanation.label;
    sm.scrollBar_shuoming = explanation.bar;
}

}  // namespace

StudyScene build_study_objects(engine::Engine& engine) {
    StudyScene made;
    // Placed first, so that the localization manager is there before any caption is made.
    localization_scene::place_manager(engine);
    GameObject& controller = engine.create_object(kSceneControllerName);
    auto& sm = controller.add<SceneManager_study>();
    auto& detail = controller.add<DetailFuncs_Study>();
    GameObject& movie_controller = engine.create_object(kMovieControllerName);
    auto& mc = movie_controller.add<MovieControl_tavi>();
    auto& hold = movie_controller.add<MovieControl_detailFuncs>();
    // The two controllers need each other: playback reports to the scene, and the scene steers
    // playback. Both ends are joined here, before any button can send a message.
    mc.sceneManager = sm;
    mc.detailFuncs = detail;
    sm.movieControl = mc;
    made.scene_manager = &sm;
    made.detail_funcs = &detail;
    made.movie_control = &mc;
    made.hold = &hold;

    GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    popup_look::add_sprite(root, "background", "rect", kFullSize, kFullSize, kBackgroundColor, 0);
    // Made ahead of the panels because two of the helpers below fill its fields: one with the
    // switch, the overlay and the grid's panel, the other with the meaning's label.
    auto& yisi = add_place(root, "yisi_on_fayin", 0, 0).add<Yisi_onFayinManager_pelto>();
    made.yisi = &yisi;
    add_top_bar(root, controller, sm);
    add_video(engine, root, movie_controller, sm, mc, made);
    Control_showing_manager& toast = add_control_toast(root);
    made.toast = &toast;
    // Both controllers share this one toast, so a message from either replaces what the other was
    // showing.
    mc.control_showingManager = toast;
    sm.control_showing_manager = toast;
    add_caption(root, sm);
    add_controls(root, controller, movie_controller, sm);
    add_tab_row(root, controller, sm);
    add_fayin_panel(root, sm, yisi);
    add_text_panels(root, sm, yisi);

    const engine::Template warning = popup_templates::warning_line();
    // Created at once and then moved, as the position is not part of the creating call. The
    // template has to carry a Warning_showing_manager for the lookup below to find one.
    GameObject& line = ObjectHelper::create_obj(warning, &root, warning.name);
    line.set_local_position({0.0f, kWarningY, 0.0f});
    sm.warning_showing_manager = line.get<Warning_showing_manager>();
    // An empty holder whose reference is dropped, so it can be found only by its name.
    add_place(root, DetailFuncs_Study::kLikeToastParent, 0, kLikeToastY);
    // Kept as a template, unlike the warning line and the popup, which are each created once with
    // the scene.
    sm.msgObj_prefab = popup_templates::message_toast();
    const engine::Template popup = popup_templates::one_button_popup();
    sm.oneBtn_popup = ObjectHelper::create_obj(popup, &root, popup.name).get<OneBtn_popupManager>();
    return made;
}

void build_study_scene(engine::Engine& engine) {
    // The returned pointers are dropped without harm: they own nothing, and the objects were
    // created in the engine.
    build_study_objects(engine);
}

void register_advert_scenes(engine::Engine& engine) {
    // Registering only names the builder; the objects are made when the engine opens the scene.
    engine.register_scene(scene_names::kAdvertStudy, build_study_scene);
}

}  // namespace advert_scenes
