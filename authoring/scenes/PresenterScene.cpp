#include "authoring/scenes/PresenterScene.h"

#include "authoring/TimeShowing_obj_manager.h"
#include "authoring/YoutubeMaker_manager.h"
#include "authoring/YoutubeMaker_subfuns.h"
#include "authoring/Youtube_fayin_manager.h"
#include "authoring/scenes/PronunciationRow.h"
#include "clips/SceneManager_vesk_study.h"
#include "clips/VEsk_study_drag_manager.h"
#include "clips/scenes/StudyLook.h"
#include "clips/vesk_ContentManager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"

namespace authoring_scenes {
namespace {

using engine::GameObject;
using widgets::Color;
using Subfuns = YoutubeMaker_subfuns;

// Over the study, under its popups.
constexpr int kLayerDepth = popup_look::kCoverDepth - 40;
constexpr Color kScreenColor = Color::from_bytes(10, 10, 14);
constexpr Color kPanelText = Color::from_bytes(24, 26, 32);
constexpr Color kErrorColor = Color::from_bytes(255, 90, 90);
constexpr Color kTabColor = Color::from_bytes(52, 58, 70);

// The study's video, which the layer leaves open: 720 x 405 centred at y 210.
constexpr float kVideoY = 210.0f;
constexpr float kVideoHeight = 405.0f;
constexpr float kVideoTop = kVideoY + kVideoHeight / 2;
constexpr float kVideoBottom = kVideoY - kVideoHeight / 2;
constexpr int kCoverWidth = 2000;
constexpr float kScreenEdge = 700.0f;  // past the screen's top and bottom

// The caption row: 15 cells kCellGap apart in the row's own units; the holder scales the row
// (and its moves) to the screen, and puts it below the video, a little higher while the panel
// shows.
constexpr float kRowScale = 0.72f;
constexpr float kRowHiddenScreenY = -170.0f;
constexpr float kRowHolderY = kRowHiddenScreenY - Subfuns::kRowHiddenY * kRowScale;
constexpr float kCellGap = -2.0f * Subfuns::kRowStepTotal / Subfuns::kMaxCells;
constexpr RowLook kRow{kCellGap, 60, 26, 6};

// The panel: the holder scales its units so that the slide takes it wholly off the screen.
constexpr float kPanelScale = 1.5f;
constexpr float kPanelShownCentre = -420.0f;
constexpr float kPanelHolderY = kPanelShownCentre - Subfuns::kPanelShownY * kPanelScale;
constexpr int kPanelWidth = 490;
constexpr int kPanelHeight = 293;
constexpr int kShuomingViewWidth = 440;
constexpr int kShuomingViewHeight = 250;
constexpr int kShuomingFontSize = 18;
constexpr int kYisiFontSize = 22;
constexpr int kYisiWidth = 440;
constexpr float kShuomingBarX = 228.0f;

constexpr float kTabY = -178.0f;
constexpr int kTabWidth = 420;
constexpr int kTabHeight = 40;
constexpr int kTabFontSize = 22;
constexpr const char* kTabText = "단어 · 뜻 · 설명";

constexpr int kDimWidth = 900;
constexpr float kDimAlpha = 0.45f;

constexpr float kErrorY = 600.0f;
constexpr int kErrorWidth = 700;
constexpr int kErrorFontSize = 18;

constexpr int kCountdownSide = 220;
constexpr int kCountdownFontSize = 140;

// Opaque bands above and below the video: the study's own controls stay out of the recording.
void add_covers(GameObject& layer) {
    const float top_height = kScreenEdge - kVideoTop;
    popup_look::add_sprite(layer, "cover_top", "rect", kCoverWidth, static_cast<int>(top_height),
                           kScreenColor, 0, 0, kVideoTop + top_height / 2);
    const float bottom_height = kVideoBottom + kScreenEdge;
    popup_look::add_sprite(layer, "cover_bottom", "rect", kCoverWidth,
                           static_cast<int>(bottom_height), kScreenColor, 0, 0,
                           kVideoBottom - bottom_height / 2);
}

void add_panel(GameObject& layer, YoutubeMaker_manager& manager) {
    GameObject& holder = popup_look::add_child(layer, "panel_place", 0, kPanelHolderY);
    holder.set_local_scale({kPanelScale, kPanelScale, 1.0f});
    widgets::Sprite& bg =
        popup_look::add_sprite(holder, "down_white_bg", "rect", kPanelWidth, kPanelHeight,
                               Subfuns::kPanelHiddenColor.to_color(), 0, 0, Subfuns::kPanelHiddenY);
    GameObject& content = popup_look::add_child(bg.object(), "contentRoot");
    const study_look::ScrollText made = study_look::add_scroll_text(
        content, "shuoming_view", "label_shuoming", "scrollbar_shuoming",
        {kShuomingViewWidth, kShuomingViewHeight, kShuomingFontSize, -8, 0, kShuomingBarX});
    made.label.set_color(kPanelText);
    // The text's clipping panel orders against the layer's panel: it goes just above it.
    if (GameObject* view = content.find_child("shuoming_view"))
        if (auto* clip = view->get<widgets::Panel>()) clip->set_depth(kLayerDepth + 1);
    manager.label_shuoming = made.label;
    manager.scrollbar_shuoming = &made.bar;
    manager.label_yisi = popup_look::add_label(content, "label_yisi", "", kYisiWidth, kYisiFontSize,
                                               kPanelText, 4, 0, -Subfuns::kContentCentredY);
    manager.down_white_bg = bg.object().ref();
    manager.contentRoot = content.ref();
}

void add_caption_row(GameObject& layer, YoutubeMaker_manager& manager, PresenterScene& made) {
    GameObject& holder = popup_look::add_child(layer, "caption_place", 0, kRowHolderY);
    holder.set_local_scale({kRowScale, kRowScale, 1.0f});
    Youtube_fayin_manager& row =
        add_pronunciation_row(holder, "fayin_manager", kRow, 0, Subfuns::kRowHiddenY);
    // The row's x centres the cells' left edges; half a cell more centres the cells.
    if (GameObject* root = row.object().find_child(std::string(Youtube_fayin_manager::kRootName)))
        root->set_local_position({kCellGap / 2, 0, 0});
    manager.fayin_manager = row;
    made.row = &row;
}

void add_dim_and_tab(GameObject& layer, YoutubeMaker_manager& manager) {
    widgets::Sprite& dim = popup_look::add_sprite(
        layer, "dimd_obj", "rect", kDimWidth, static_cast<int>(kVideoHeight),
        Color{0.0f, 0.0f, 0.0f, kDimAlpha}, 1, Subfuns::kDimHiddenX, kVideoY);
    manager.dimd_obj = dim.object().ref();

    GameObject& tab_holder = popup_look::add_child(layer, "tab_place", 0, kTabY);
    widgets::Sprite& tab =
        popup_look::add_sprite(tab_holder, "shuomingTap_onScreen", "rounded", kTabWidth, kTabHeight,
                               kTabColor, 4, Subfuns::kTabHiddenX, 0);
    popup_look::add_label(tab.object(), "Label", kTabText, kTabWidth - 20, kTabFontSize,
                          Color::white(), 5);
    manager.shuomingTap_onScreen = tab.object().ref();
}

// The study's own repeat marker, which the player slides in over the video, shows only while a
// section repeats.
void add_marks(GameObject& layer, YoutubeMaker_manager& manager, vesk_ContentManager& cm) {
    if (GameObject* marker = cm.repeat_mark_onScreen.get()) {
        GameObject* holder = marker->parent();
        holder->set_active(false);
        manager.repeating_mark = holder->ref();
    }
    manager.label_error_msg = popup_look::add_label(layer, "label_error_msg", "", kErrorWidth,
                                                    kErrorFontSize, kErrorColor, 6, 0, kErrorY);
}

TimeShowing_obj_manager& add_countdown(GameObject& layer) {
    GameObject& holder = popup_look::add_child(layer, "timeShowing_manager", 0, kVideoY);
    auto& countdown = holder.add<TimeShowing_obj_manager>();
    GameObject& root = popup_look::add_child(holder, "rootObj");
    popup_look::add_sprite(root, "bg", "rounded", kCountdownSide, kCountdownSide,
                           Color::from_bytes(0, 0, 0, 200), 8);
    countdown.label_time = popup_look::add_label(root, "label_time", "3", kCountdownSide,
                                                 kCountdownFontSize, Color::white(), 9);
    countdown.rootObj = root.ref();
    return countdown;
}

}  // namespace

PresenterScene build_clip_presenter(engine::Engine& engine) {
    PresenterScene made;
    made.study = clip_scenes::build_study(engine, kPresenterPlayerName);
    clip_scenes::StudyScene& study = made.study;
    // The presenter's keys are the only ones: one press acts once.
    study.content_manager->listens_to_repeat_key = false;
    study.scene_controller->listens_to_back_key = false;
    // Swipes would only turn the study's tabs under the presenter's layer; no swipe guide either.
    if (auto* drag = study.contents_manager->get<VEsk_study_drag_manager>())
        engine.destroy_immediate(*drag);

    GameObject& presenter = engine.create_object(kPresenterObjectName);
    auto& manager = presenter.add<YoutubeMaker_manager>();
    auto& subfuns = presenter.add<YoutubeMaker_subfuns>();
    made.manager = &manager;
    made.subfuns = &subfuns;
    manager.contentManager = *study.content_manager;
    manager.loadingObj = study.content_manager->loadingObj;
    subfuns.contentManager = *study.content_manager;
    subfuns.utube_player = *study.utube_player;

    GameObject& layer = popup_look::add_child(*study.ui_root, "presenter_layer");
    popup_look::make_layer(layer, kLayerDepth);
    add_covers(layer);
    add_dim_and_tab(layer, manager);
    add_caption_row(layer, manager, made);
    add_panel(layer, manager);
    add_marks(layer, manager, *study.content_manager);
    made.countdown = &add_countdown(layer);
    manager.timeShowing_manager = *made.countdown;
    return made;
}

void build_clip_presenter_scene(engine::Engine& engine) {
    build_clip_presenter(engine);
}

}  // namespace authoring_scenes
