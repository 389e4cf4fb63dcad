/*
 * Lays out the playability check screen in code and wires it to its controller. The controller
 * object is made first because the screen's buttons and the player's events are bound to it by
 * method name; the controls the manager needs later are then stored in its fields as they are
 * built. Those method names are plain strings, so the compiler does not notice when one is renamed
 * on one side only. Nothing is played or counted during the build: that starts from the bound
 * methods.
 */
#include "authoring/scenes/CheckPlayWellScene.h"

#include "authoring/SceneManager_check_playWell.h"
#include "authoring/SubFunc_check_playWell.h"
#include "authoring/scenes/DbUpdatorPanel.h"
#include "authoring/scenes/ToolLook.h"
#include "authoring/scenes/ToolTextView.h"
#include "platform/engine/Engine.h"
#include "platform/video/VideoScreen.h"
#include "platform/widgets/Texture.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using namespace tool_look;
using popup_look::ButtonKind;

constexpr int kFieldHeight = 64;
constexpr int kFieldFontSize = 24;
constexpr float kUrlY = 495.0f;
constexpr int kUrlWidth = 470;
// Positions are centres. The link field spans -350 to 120 (-115 with half of 470 on either side)
// and its button 160 to 340, which leaves 40 units between them; widening either one eats into
// that gap.
constexpr float kUrlX = -115.0f;
constexpr int kUrlButtonWidth = 180;
constexpr float kUrlButtonX = 250.0f;
constexpr float kRangeY = 410.0f;
constexpr float kRangeCaptionX = -340.0f;
constexpr int kIndexWidth = 150;
// The two index fields span -185 to -35 and 35 to 185, so the 40-wide tilde at 0 has 15 units free
// on each side.
constexpr float kStartX = -110.0f;
constexpr float kEndX = 110.0f;
constexpr float kRunY = 325.0f;
// Shared by the run, result and tool button rows. With a width of 320 the columns span -330 to -10
// and 10 to 330, so a change here moves all three rows together.
constexpr float kColumnX[] = {-170.0f, 170.0f};
constexpr int kColumnWidth = 320;
constexpr float kLinesX = -340.0f;
constexpr int kRangeTildeWidth = 40;
// The three status lines are 35 units apart for 22-unit type. There is no room for a second line
// of text: a message that wraps runs into the line below.
constexpr float kProgressY = 260.0f;
constexpr float kErrorCountY = 225.0f;
constexpr float kUrlCountY = 190.0f;
constexpr int kLinesWidth = 680;
constexpr int kLinesFontSize = 22;
constexpr int kVideoWidth = 560;
constexpr int kVideoHeight = 315;
constexpr float kVideoY = 0.0f;
constexpr float kResultButtonsY = -210.0f;
constexpr float kToolButtonsY = -295.0f;
constexpr int kResultViewHeight = 250;
constexpr float kResultViewY = -490.0f;
constexpr int kResultFontSize = 20;
constexpr float kPanelY = -170.0f;
constexpr float kBackdropAlpha = 0.6f;

}  // namespace

void build_check_playwell(engine::Engine& engine) {
    GameObject& controller = add_controller(engine);
    auto& manager = controller.add<SceneManager_check_playWell>();
    controller.add<SubFunc_check_playWell>();

    GameObject& root = add_screen(engine);
    add_title_bar(root, "CHECKPLAY_TITLE", "재생 확인");
    add_close_button(root, controller);

    manager.input_url = add_input(root, "input_url", "유튜브 링크 하나 재생해 보기", kUrlWidth,
                                  kFieldHeight, kFieldFontSize, kUrlX, kUrlY);
    add_button(root, "onClick_url_test", "CHECKPLAY_URL_TEST", "재생", ButtonKind::primary,
               kUrlButtonWidth, kButtonFontSize, kUrlButtonX, kUrlY, controller,
               "onClick_url_test");

    // The caption's text depends on the language, so it has no fixed width (0) and sizes itself to
    // its text. With the left pivot, -340 is its left edge and it grows rightwards; it has 155
    // units before it meets the start field at -185.
    widgets::Label& range =
        popup_look::add_localized_label(root, "Label_range", "CHECKPLAY_RANGE", "범위", 0,
                                        kLabelFontSize, kText, 2, kRangeCaptionX, kRangeY);
    range.set_overflow(widgets::Overflow::resize_freely);
    range.set_pivot(widgets::Pivot::left);
    manager.input_startIndex = add_input(root, "input_startIndex", "시작", kIndexWidth,
                                         kFieldHeight, kFieldFontSize, kStartX, kRangeY);
    popup_look::add_label(root, "Label_to", "~", kRangeTildeWidth, kLabelFontSize, kText, 2, 0,
                          kRangeY);
    manager.input_endIndex = add_input(root, "input_endIndex", "끝", kIndexWidth, kFieldHeight,
                                       kFieldFontSize, kEndX, kRangeY);

    add_button(root, "onClick_check_goodVDO_from_testContent", "CHECKPLAY_GOOD_RUN",
               "테스트 클립 재생 확인", ButtonKind::primary, kColumnWidth, kButtonFontSize,
               kColumnX[0], kRunY, controller, "onClick_check_goodVDO_from_testContent");
    add_button(root, "onClick_check_wrongVDO_from_normalContent", "CHECKPLAY_WRONG_RUN",
               "일반 클립 오류 찾기", ButtonKind::primary, kColumnWidth, kButtonFontSize,
               kColumnX[1], kRunY, controller, "onClick_check_wrongVDO_from_normalContent");

    // Half the font size is added to each of the three line positions, so this one is placed at
    // 260 + 11 = 271. Keep the same term on all three or their spacing becomes uneven.
    manager.label_progress = add_block(root, "label_progress", kLinesWidth, kLinesFontSize,
                                       kWarning, kLinesX, kProgressY + kLinesFontSize / 2.0f);
    manager.label_errorCount = add_block(root, "label_errorCount", kLinesWidth, kLinesFontSize,
                                         kText, kLinesX, kErrorCountY + kLinesFontSize / 2.0f);
    manager.label_urlError_count =
        add_block(root, "label_urlError_count", kLinesWidth, kLinesFontSize, kText, kLinesX,
                  kUrlCountY + kLinesFontSize / 2.0f);

    // A black plate of the video's size at depth 1, under the picture at depth 2, so the area
    // stays black wherever the picture does not cover it.
    popup_look::add_sprite(root, "screen_back", "rect", kVideoWidth, kVideoHeight,
                           widgets::Color::from_bytes(0, 0, 0), 1, 0, kVideoY);
    // The player is an object of its own, outside the screen's tree; what is seen of it is drawn
    // by the screen object below. Its events go to the controller, which is how a run learns that
    // a link was resolved, that a clip started or that it failed.
    GameObject& player_object = engine.create_object("utubePlayer");
    auto& player = player_object.add<video::StreamPlayer>();
    player.link_resolved.bind(controller, "vdo_url_ready");
    player.started.bind(controller, "started_vdo");
    player.error.bind(controller, "error_vdo");
    manager.utubePlayer = player;
    GameObject& screen = child(root, "screenObj", 0, kVideoY);
    auto& texture = screen.add<widgets::Texture>();
    texture.set_size(kVideoWidth, kVideoHeight);
    texture.set_depth(2);
    // The link between picture and player: this component sits beside the texture and is pointed
    // at the player made above, so the player has to exist by now and must outlive the screen's
    // use of it.
    screen.add<video::VideoScreen>().player = &player;

    // A result button shows once a run of its kind has ended.
    const auto result_button = [&](const char* method, const char* code, const char* caption,
                                   float x) {
        // The method name serves as the object's name as well as the callback. The button is
        // hidden as soon as it is built, and the returned reference is what the manager keeps to
        // show it again.
        GameObject& button =
            add_button(root, method, code, caption, ButtonKind::secondary, kColumnWidth,
                       kButtonFontSize, x, kResultButtonsY, controller, method);
        button.set_active(false);
        return button.ref();
    };
    manager.get_goodResult_btn = result_button(
        "onClick_getClipboard_good_list", "CHECKPLAY_GOOD_LIST", "재생된 목록 복사", kColumnX[0]);
    manager.get_errorResult_btn = result_button(
        "onClick_getClipboard_error_list", "CHECKPLAY_ERROR_LIST", "오류 목록 복사", kColumnX[1]);

    add_button(root, "onClick_cantPlay_list", "CHECKPLAY_LINK_LIST", "전체 링크 목록",
               ButtonKind::secondary, kColumnWidth, kButtonFontSize, kColumnX[0], kToolButtonsY,
               controller, "onClick_cantPlay_list");
    add_button(root, "onClick_open_updator", "CHECKPLAY_OPEN_PANEL", "DB 일괄 변경",
               ButtonKind::secondary, kColumnWidth, kButtonFontSize, kColumnX[1], kToolButtonsY,
               controller, "onClick_open_updator");

    manager.label_result = add_text_view(root, "label_result", kViewWidth, kResultViewHeight,
                                         kViewX, kResultViewY, kResultFontSize, kText);

    // Made before the panel because the panel's builder takes it as an argument.
    GameObject& loading = add_loading(root, "loadingObj");
    // The panel sits over the screen's middle: a layer of its own above the scene, and a
    // backdrop that dims the rest and takes the taps meant for what lies under it.
    GameObject& layer = child(root, "db_updator_layer", 0, 0);
    popup_look::make_layer(layer, popup_look::kPopupDepth);
    GameObject& panel = add_db_updator_panel(layer, kPanelY, loading);
    // The backdrop is a child of the panel, not of the layer, so it appears and disappears with
    // the panel. On the layer it would stay active and go on taking taps after the panel had
    // closed.
    popup_look::add_backdrop(panel, "backdrop", kBackdropAlpha);
    // The manager gets the panel itself; the layer around it stays active, and switching the panel
    // alone is enough to open or close it.
    manager.db_updator_objs = panel.ref();
}

}  // namespace authoring_scenes
