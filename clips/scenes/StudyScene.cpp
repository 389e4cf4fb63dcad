/*
 * Builds the study screen's object tree in code and wires its parts together. One pass lays out
 * widgets, players and panels from the constants below, storing references in the player
 * controller and display updater as each part is made, and plain pointers in a StudyScene. A
 * second pass uses those pointers to add the scene controller and the watchdog and to fill their
 * fields, so it can run only after the first. Buttons and player events reach their handlers by
 * object and method name, so these strings have to match the components on the target object.
 */
#include "clips/scenes/StudyScene.h"

#include <fmt/format.h>

#include "clips/SceneManager_vesk_study.h"
#include "clips/SubFuncs_veskContentManager.h"
#include "clips/SubFuncs_vesk_study.h"
#include "clips/TranslatePartManager.h"
#include "clips/VDO_errorKeeper_manager.h"
#include "clips/VEsk_study_drag_manager.h"
#include "clips/Yisi_on_Fayin_manager.h"
#include "clips/scenes/AfterStudyScene.h"
#include "clips/scenes/ClipListScene.h"
#include "clips/scenes/DragGuide.h"
#include "clips/scenes/EffectToast.h"
#include "clips/scenes/ErrorReport.h"
#include "clips/scenes/RelatedPopup.h"
#include "clips/scenes/StudyLook.h"
#include "clips/scenes/WordNoteScreen.h"
#include "clips/vesk_ContentManager.h"
#include "clips/vesk_Content_UI_updator.h"
#include "clips/vesk_oneFayin_manager.h"
#include "clips/vesk_study_tweenColor_manager.h"
#include "core/ObjectHelper.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/Toasts.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"
#include "platform/video/VideoScreen.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiRoot.h"

namespace clip_scenes {
namespace {

using namespace study_look;
using engine::GameObject;

constexpr const char* kUiRootName = "UI Root";
// Positions in this layout are measured from the screen's centre, so the visible width runs from
// -360 to 360.
constexpr int kScreenWidth = 720;
// Far larger than the 720-unit layout, so that the background still fills a screen that shows more
// than the layout's own width.
constexpr int kFullSize = 4000;

// The video, as the clips' screen placements expect it.
constexpr float kVideoY = 210.0f;
constexpr int kVideoWidth = 720;
constexpr int kVideoHeight = 405;

// Top bar and the row under it.
constexpr float kTopBarY = 575.0f;
constexpr float kTestNameY = 626.0f;
constexpr float kSecondRowY = 470.0f;
constexpr float kSideButtonX = 300.0f;
constexpr int kSectionLabelWidth = 440;
constexpr int kSectionFontSize = 32;
constexpr int kSmallButtonHeight = 60;
// The heart's sizes are those of a screen half again as wide.
constexpr float kHeartIconScale = 0.5f;

// The repeat marker slides in from the left edge of the video.
constexpr float kMarkY = kVideoY + kVideoHeight / 2.0f - 44.0f;
// Wider than the part that ever needs to show: the left portion stays beyond the screen's edge,
// and add_repeat_marker works out how much room is left for the text.
constexpr int kMarkWidth = 560;
constexpr int kMarkHeight = 56;
constexpr int kMarkIconSize = 40;

// The control row under the video.
constexpr float kControlY = -62.0f;
// Five buttons at -2 to 2 steps stand at -280, -140, 0, 140 and 280, inside the half width of 360.
constexpr float kControlStep = 140.0f;

constexpr float kCaptionY = -168.0f;
constexpr int kCaptionWidth = 680;
constexpr int kCaptionFontSize = 40;

// Tabs and panels.
constexpr float kTabY = -250.0f;
// The meaning over the pronunciation grid: its veil, then its text and its switch above it.
constexpr int kMeaningVeilDepth = 4;
constexpr int kTabWidth = 128;
constexpr int kTabHeight = 60;
// A tab is 128 wide, so a step of 144 leaves 16 between neighbours. The five centres run from -288
// to 288 and the outer edges reach 352, just inside the screen's 360.
constexpr float kTabStep = 144.0f;
// With a height of 336 the panel spans -630 to -294. The tabs end at -280, which leaves a gap of
// 14, so moving or resizing either row has to respect the other.
constexpr float kPanelY = -462.0f;
constexpr int kPanelWidth = 700;
constexpr int kPanelHeight = 336;
constexpr int kPanelTextFontSize = 34;
constexpr int kWordTextSize = SubFuncs_veskContentManager::kTextSizeDefault;
constexpr int kViewWidth = 620;
constexpr float kMiniButtonY = -136.0f;  // in the word panel
// The meaning button keeps the panels' top strip; the word and explanation texts start below
// it and end above the word buttons or near the panel's foot.
constexpr float kMeaningButtonWidth = 110;
constexpr float kMeaningButtonHeight = 48;
constexpr float kMeaningButtonTopGap = 10;
// In panel coordinates: 168 - 10 - 48 - 6 = 104, which is 6 below the meaning button's lower edge
// at 110.
constexpr float kTextTop = kPanelHeight / 2.0f - kMeaningButtonTopGap - kMeaningButtonHeight - 6;
// The word buttons are centred at -136 and 52 high, so their top is at -110. Ending the text at
// -96 keeps 14 free above them.
constexpr float kWordTextBottom = kMiniButtonY + 40;
// The explanation panel has no buttons at its foot, so its text may run down to -168 + 18 = -150.
constexpr float kShuomingTextBottom = -kPanelHeight / 2.0f + 18;
constexpr int kMiniButtonWidth = 150;
constexpr int kMiniButtonHeight = 52;

// The pronunciation grid: the first cell, in the panel; the others follow it 50 across, 70 down.
// The grid keeps to the left so that the meaning button has the right end of the panel.
constexpr float kCellX = -295.0f;
constexpr float kCellY = 108.0f;
constexpr int kHanziFontSize = 36;
constexpr int kPinyinFontSize = 16;

constexpr float kMessageY = -420.0f;
constexpr float kGuideY = -425.0f;  // where the tabs and panels stand
constexpr int kCopyButtonWidth = 170;
constexpr int kCopyButtonHeight = 48;
constexpr float kCopyButtonY = kVideoY - kVideoHeight / 2.0f + 36.0f;
// Applies to everything under the popup holder, so the popup's own sizes and offsets come out at
// half their value on this screen.
constexpr float kPopupHolderScale = 0.5f;
// The overlay's veil is 684 wide, so at this offset its left edge is at 2546, well past the
// visible 360.
constexpr float kOverlayHiddenX = 2888.0f;
constexpr int kLoadingFontSize = 28;

// ---- texts ----------------------------------------------------------------------------------

constexpr Text kLoadingText{"STUDY_LOADING", "영상을 불러오고 있습니다"};
constexpr Text kRepeatMarkText{"STUDY_REPEAT_MARK", "반복"};
constexpr Text kRelatedText{"STUDY_RELATED", "관련 영상"};
constexpr Text kPlatformText{"STUDY_YOUTUBE", "YouTube"};
constexpr Text kTransformText{"STUDY_UPDATE_TRANSFORM", "화면 위치 저장"};
constexpr Text kMeaningButtonText{"STUDY_MEANING_ON_FAYIN", "뜻"};
constexpr Text kWordListText{"STUDY_WORD_LIST", "단어 저장"};
constexpr Text kWordNoteText{"STUDY_WORD_NOTE", "단어장"};
constexpr Text kClipboardText{"STUDY_CLIPBOARD", "복사"};
constexpr Text kTextSizeText{"STUDY_TEXT_SIZE", "글자 크기"};
constexpr Text kCopySentenceText{"STUDY_COPY_SENTENCE", "문장 복사"};
constexpr Text kCopyMeaningText{"STUDY_COPY_MEANING", "뜻 복사"};
// The speed button's label is the controller's to write.
constexpr const char* kSpeedText = "X 1";

// One row of the tab bar: field names the button object, method is the operation called on the
// contents object, and caption is the localized label. add_tabs pairs the rows with the updater's
// fields by position.
struct Tab {
    const char* field;
    const char* method;
    Text caption;
};
// In the order a swipe to the left moves through them (the off tab wraps to the first); the off
// tab steps into the explanation tab's place while a section has no explanation.
constexpr Tab kTabs[] = {
    {"fayin_btn", "onClick_fayin", {"STUDY_TAB_FAYIN", "발음"}},
    {"word_btn", "onClick_word", {"STUDY_TAB_WORD", "단어"}},
    {"yisi_btn", "onClick_yisi", {"STUDY_TAB_YISI", "뜻"}},
    {"shuoming_btn", "onClick_shuoming", {"STUDY_TAB_SHUOMING", "설명"}},
    {"off_btn", "onClick_off", {"STUDY_TAB_OFF", "끄기"}},
};

// Reads the language setting at the moment of the call. The marker's text room is therefore fixed
// when the scene is built and does not follow a later change of language.
bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

// ---- parts ----------------------------------------------------------------------------------

GameObject& add_loading_cover(GameObject& parent) {
    // Depths decide what covers what over the video: the pictures are at 1, this cover at 5, its
    // spinner and text at 6, and the repeat marker at 7 and 8, so the marker stays visible even
    // while the cover is up.
    GameObject& cover = add_place(parent, "loadingObj", 0, kVideoY);
    popup_look::add_sprite(cover, "cover", "rect", kVideoWidth, kVideoHeight, kVideoBackColor, 5);
    popup_look::add_spinner(cover, "spinner", 0, 24, widgets::Color::white(), 6);
    add_text(cover, "Label", kLoadingText, kVideoWidth - 80, kLoadingFontSize,
             widgets::Color::white(), 6, 0, -60);
    return cover;
}

// The marker holds the repeat icon and a short word at its right end, the part that shows.
GameObject& add_repeat_marker(GameObject& parent, vesk_ContentManager& cm) {
    GameObject& holder = add_place(parent, "repeat_mark_root", 0, kMarkY);
    // Starts at the hidden position inside a holder that gives only the height, so sliding the
    // marker means changing its x alone.
    GameObject& mark =
        add_place(holder, "repeat_mark_onScreen", vesk_ContentManager::kMarkHiddenX, 0);
    popup_look::add_sprite(mark, "face", "rounded", kMarkWidth, kMarkHeight, kAccentColor, 7);
    const float right = kMarkWidth / 2.0f;
    // The shown position is the controller's own constant for the language. Taking it from there
    // keeps the text room below in step with the place where the marker stops.
    const float shown =
        english() ? vesk_ContentManager::kMarkShownX_eng : vesk_ContentManager::kMarkShownX;
    // The part left of the screen's edge is hidden; the text sits in the rest, before the icon.
    const float visible = right + shown + kScreenWidth / 2.0f;
    // 280 - 12 - 20 = 248: the icon's centre, leaving 12 between the icon and the marker's right
    // end.
    const float icon_x = right - 12 - kMarkIconSize / 2.0f;
    widgets::Sprite& icon =
        popup_look::add_sprite(mark, "repeat_mark_icon", "appbar.refresh", kMarkIconSize,
                               kMarkIconSize, widgets::Color::white(), 8, icon_x, 0);
    // The 36 is made of 12 right of the icon, 8 between icon and text, and 16 at the screen's
    // edge. If the shown position were -400, visible would be 280 - 400 + 360 = 240 and the text
    // would get 240 - 40 - 36 = 164.
    const float text_room = visible - kMarkIconSize - 36;
    add_text(mark, "Label", kRepeatMarkText, static_cast<int>(text_room), 24,
             widgets::Color::white(), 8, icon_x - kMarkIconSize / 2.0f - 8 - text_room / 2.0f, 0);
    cm.repeat_mark_onScreen = mark.ref();
    // This icon becomes the first entry of repeat_mark_obj. add_controls appends the repeat
    // button's picture later, so the order of the list follows the order of the build calls.
    cm.repeat_mark_obj.push_back(icon.object().ref());
    return mark;
}

// A scrolling text panel: a clipping view holding the label at its top, and its bar.
// A word list or explanation in a panel, scrolling, with its bar at the panel's right.
widgets::Label& add_scroll_text(GameObject& root, const std::string& view_name,
                                const std::string& label_name, const std::string& bar_name,
                                int view_height, engine::Ref<widgets::ScrollBar>& bar_field,
                                float y) {
    // The view is 620 wide and shifted 10 to the left, spanning -320 to 300, which leaves room for
    // the bar at 330 inside the panel's edge at 350. The helper's result holds references, so the
    // label returned here outlives the local.
    const ScrollText made = study_look::add_scroll_text(
        root, view_name, label_name, bar_name,
        {kViewWidth, view_height, kWordTextSize, -10, y, kPanelWidth / 2.0f - 20});
    bar_field = &made.bar;
    return made.label;
}

// Makes a panel in two levels: the outer object is the one callers store and switch on and off,
// and the inner root carries the background and the contents. Each panel starts inactive, so none
// shows until something outside this builder activates it.
GameObject& add_panel(GameObject& parent, const char* name) {
    GameObject& panel = add_place(parent, name, 0, kPanelY);
    GameObject& root = add_place(panel, "root", 0, 0);
    popup_look::add_sprite(root, "bg", "rounded", kPanelWidth, kPanelHeight, kPanelColor, 0);
    panel.set_active(false);
    return panel;
}

// Expects a panel made by add_panel, which creates the child looked up here; the result is
// dereferenced directly, so renaming that child means changing both functions.
GameObject& panel_root(GameObject& panel) {
    return *panel.find_child("root");
}

// Builds a single cell as the pattern for the grid and hands it to the controller as fayin_prefab.
// Its labels must be set on the cell's manager here, because that is how a cell's two texts are
// reached.
void add_fayin_panel(GameObject& tap_root, vesk_ContentManager& cm) {
    GameObject& panel = add_panel(tap_root, "fayinTap");
    GameObject& cell = add_place(panel_root(panel), "fayin_prefab", kCellX, kCellY);
    auto& cell_manager = cell.add<vesk_oneFayin_manager>();
    // The pinyin box is 56 wide while cells are 50 apart, so it reaches 3 past the cell on both
    // sides; the small font suits that narrow space.
    cell_manager.label_pinyin =
        add_text(cell, "label_pinyin", kNoText, 56, kPinyinFontSize, kMutedTextColor, 2, 0, 20);
    cell_manager.label_hanzi =
        add_text(cell, "label_hanzi", kNoText, 50, kHanziFontSize, kTextColor, 2, 0, -10);
    cm.fayinTap = panel.ref();
    cm.fayin_prefab = cell.ref();
}

void add_yisi_panel(GameObject& tap_root, vesk_ContentManager& cm) {
    GameObject& panel = add_panel(tap_root, "yisiTap");
    cm.label_yisi = add_text(panel_root(panel), "label_yisi", kNoText, kPanelWidth - 60,
                             kPanelTextFontSize, kTextColor, 2);
    cm.yisiTap = panel.ref();
}

void add_word_panel(GameObject& tap_root, GameObject& contents, vesk_ContentManager& cm,
                    StudyScene& made) {
    GameObject& panel = add_panel(tap_root, "wordTap");
    GameObject& root = panel_root(panel);
    // From 104 down to -96 the view is 200 high with its centre at 4. The scroll bar is delivered
    // through the reference argument, the label through the return value.
    cm.label_word = add_scroll_text(root, "word_view", "label_word", "scrollBar_word",
                                    static_cast<int>(kTextTop - kWordTextBottom), cm.scrollBar_word,
                                    (kTextTop + kWordTextBottom) / 2);
    // Groups only the two word-list buttons, so they can be hidden together without touching the
    // clipboard and text size buttons, which hang directly on the panel's root. The four share one
    // row at -240, -80, 80 and 240, with gaps of 10.
    GameObject& mini = add_place(root, "mini_wordBtns_root", 0, kMiniButtonY);
    add_text_button(mini, "onClick_show_currentWords", kWordListText, kMiniButtonWidth,
                    kMiniButtonHeight, -240, 0, kTabColor, contents, "onClick_show_currentWords");
    add_text_button(mini, "onClick_show_wordNote_list", kWordNoteText, kMiniButtonWidth,
                    kMiniButtonHeight, -80, 0, kTabColor, contents, "onClick_show_wordNote_list");
    made.mini_wordBtns_root = &mini;
    made.btn_word_to_clipboard = &add_text_button(
        root, "btn_word_to_clipboard", kClipboardText, kMiniButtonWidth, kMiniButtonHeight, 80,
        kMiniButtonY, kTabColor, contents, "onClick_saveWord_to_clipboard");
    // Hidden at first; the pointer in made lets build_study pass the button on to the scene
    // controller.
    made.btn_word_to_clipboard->set_active(false);
    add_text_button(root, "onClick_change_txtSize", kTextSizeText, kMiniButtonWidth,
                    kMiniButtonHeight, 240, kMiniButtonY, kTabColor, contents,
                    "onClick_change_txtSize");
    cm.wordTap = panel.ref();
}

void add_shuoming_panel(GameObject& tap_root, vesk_ContentManager& cm) {
    GameObject& panel = add_panel(tap_root, "shuomingTap");
    // From 104 down to -150 the view is 254 high with its centre at -23.
    cm.label_shuoming =
        add_scroll_text(panel_root(panel), "shuoming_view", "label_shuoming", "scrollBar_shuoming",
                        static_cast<int>(kTextTop - kShuomingTextBottom), cm.scrollBar_shuoming,
                        (kTextTop + kShuomingTextBottom) / 2);
    cm.shuomingTap = panel.ref();
}

// The meaning over the panels, with its switch; the display updater moves it off to the side
// while no panel needs it.
void add_meaning_overlay(GameObject& tap_root, GameObject& contents, vesk_ContentManager& cm,
                         vesk_Content_UI_updator& updator) {
    // Two separate switches govern the meaning: the position of this overlay, which takes the
    // button along, and the active state of the box inside it, which hides only the veil and text.
    // Both start in the hidden state.
    GameObject& overlay = add_place(tap_root, "yisi_on_screen_objs", kOverlayHiddenX, 0);
    GameObject& box = add_place(overlay, "yisi_on_fayinOBj", 0, kPanelY);
    widgets::Color veil = kPanelColor;
    veil.a = 0.96f;
    // The order from back to front is the cell's labels at 2, the veil at 4, the meaning at 5,
    // then the button's face at 6 and its caption at 7. The nearly opaque veil keeps the grid from
    // disturbing the text.
    popup_look::add_sprite(box, "bg", "rounded", kPanelWidth - 16, kPanelHeight - 16, veil,
                           kMeaningVeilDepth);
    cm.label_yisi_on_fayin = add_text(box, "label_yisi_on_fayin", kNoText, kPanelWidth - 80,
                                      kPanelTextFontSize, kTextColor, kMeaningVeilDepth + 1);
    box.set_active(false);
    cm.yisi_on_fayinOBj = box.ref();
    // A dark face: its caption turns reddish while the meaning shows and grey while it does not.
    GameObject& button = add_text_button(
        overlay, "btn_yisi_onFayin", kMeaningButtonText, static_cast<int>(kMeaningButtonWidth),
        static_cast<int>(kMeaningButtonHeight), kPanelWidth / 2.0f - 95,
        kPanelY + kPanelHeight / 2.0f - kMeaningButtonTopGap - kMeaningButtonHeight / 2, kTextColor,
        contents, "onClick_yisi_on_fayin");
    // Above the veil and the meaning: the switch stays in sight while the meaning covers the grid.
    button.find_child("face")->get<widgets::Widget>()->set_depth(kMeaningVeilDepth + 2);
    button.find_child("Label")->get<widgets::Widget>()->set_depth(kMeaningVeilDepth + 3);
    button.add<Yisi_on_Fayin_manager>().contentManager = cm;
    cm.btn_yisi_onFayin = button.ref();
    updator.yisi_on_screen_objs = overlay.ref();
}

void add_tabs(GameObject& tap_root, GameObject& contents, vesk_Content_UI_updator& updator) {
    // Must list the updater's fields in the same order as kTabs and have as many entries, since
    // the loop below runs over kTabs and indexes this array.
    engine::ObjectRef* fields[] = {&updator.fayin_btn, &updator.word_btn, &updator.yisi_btn,
                                   &updator.shuoming_btn, &updator.off_btn};
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        // Subtracting 2 puts the middle of the five tabs at 0: index 0 gives -288 and index 4
        // gives 288. With another number of tabs the offset has to change to keep the row centred.
        const float x = kTabStep * (static_cast<float>(i) - 2.0f);
        GameObject& tab =
            add_text_button(tap_root, kTabs[i].field, kTabs[i].caption, kTabWidth, kTabHeight, x,
                            kTabY, kTabColor, contents, kTabs[i].method);
        *fields[i] = tab.ref();
    }
}

// The heart keeps its own sizes (SubFuncs_vesk_study); its icon is scaled to this screen's units.
GameObject& add_heart_button(GameObject& root, const std::string& name, GameObject& scene_manager) {
    GameObject& button = add_icon_button(root, name, SubFuncs_vesk_study::kHeartOffSprite,
                                         kSideButtonX, kTopBarY, scene_manager, "onClick_like");
    GameObject& icon = *button.find_child(SubFuncs_vesk_study::kHeartIconName);
    // Scales only the icon child, so the button object itself keeps its scale.
    icon.set_local_scale({kHeartIconScale, kHeartIconScale, 1.0f});
    // Puts the heart into its off look through the same helper that owns its sprites, so the first
    // picture agrees with later changes.
    SubFuncs_vesk_study::setBtn_heart_onOff(false, button);
    return button;
}

void add_top_bar(GameObject& root, GameObject& scene_manager, GameObject& contents,
                 vesk_ContentManager& cm, StudyScene& made) {
    made.btn_goOut = &add_icon_button(root, "btn_goOut", "appbar.arrow.left", -kSideButtonX,
                                      kTopBarY, scene_manager, "go_out");
    cm.label_section = add_text(root, "label_section", kNoText, kSectionLabelWidth,
                                kSectionFontSize, kTextColor, 2, 0, kTopBarY);
    cm.label_contentName_for_test =
        add_text(root, "label_contentName_for_test", kNoText, kSectionLabelWidth, 20,
                 kMutedTextColor, 2, 0, kTestNameY);
    // Both hearts stand at the same place and call the same operation. This one starts hidden so
    // that they do not lie on top of each other; code that switches between them should keep just
    // one active.
    made.btn_like = &add_heart_button(root, "btn_like", scene_manager);
    made.btn_like->set_active(false);
    made.btn_like_ios = &add_heart_button(root, "btn_like_ios", scene_manager);

    // The second row is packed by hand: this button spans -340 to -170, the platform button -150
    // to 0, the transform button 15 to 205 and the speed button 230 to 350. A wider button needs
    // its neighbours moved.
    made.show_relateVDO_btn =
        &add_text_button(root, "show_relateVDO_btn", kRelatedText, 170, kSmallButtonHeight, -255,
                         kSecondRowY, kTabColor, scene_manager, "onClick_show_relateVDO");
    made.btn_Yotube = &add_text_button(root, "btn_Yotube", kPlatformText, 150, kSmallButtonHeight,
                                       -75, kSecondRowY, kAccentColor, contents, "onClick_youtube");
    made.btn_Yotube->set_active(false);
    made.btn_update_screenTransform = &add_text_button(
        root, "btn_update_screenTransform", kTransformText, 190, kSmallButtonHeight, 110,
        kSecondRowY, kTabColor, scene_manager, "onClick_update_screenTransform");
    made.btn_update_screenTransform->set_active(false);
    GameObject& speed =
        add_text_button(root, "btn_vdo_speed", kNoText, 120, kSmallButtonHeight, kSideButtonX - 10,
                        kSecondRowY, kControlColor, contents, "onClick_vdo_speed");
    // Made without a localized text and then written directly, because the label shows a playback
    // rate and not a phrase to translate.
    speed.find_child("Label")->get<widgets::Label>()->set_text(kSpeedText);
    cm.btn_vdo_speed = speed.ref();
}

// The control row's icons light up red on a touch and fade to grey (vesk_study_tweenColor_manager).
GameObject& add_control(GameObject& root, const std::string& name, const std::string& icon, float x,
                        GameObject& contents, const std::string& method) {
    GameObject& button = add_icon_button(root, name, icon, x, kControlY, contents, method);
    GameObject& picture = *button.find_child("Background");
    picture.set_tag(vesk_study_tweenColor_manager::kTag);
    // Takes the starting colour from the colour manager, so an icon nobody has touched looks the
    // same as one that has finished fading.
    picture.get<widgets::Sprite>()->set_color(
        vesk_study_tweenColor_manager::kOriginalColor.to_color());
    return button;
}

void add_controls(GameObject& root, GameObject& contents, vesk_ContentManager& cm,
                  StudyScene& made) {
    GameObject& repeat = add_control(root, "OnClick_repeat", "appbar.refresh", -2 * kControlStep,
                                     contents, "OnClick_repeat");
    // The same list as the marker's icon, so the controller can treat both repeat pictures alike.
    // Only the picture is added, not the whole button.
    cm.repeat_mark_obj.push_back(repeat.find_child("Background")->ref());
    add_control(root, "onClick_go_left", "appbar.control.rewind.variant", -kControlStep, contents,
                "onClick_go_left");
    // The button begins with the pause picture, and both its name and its picture come from the
    // controller's constants. A literal here could drift from what the controller looks up or
    // swaps in.
    made.play_pause_btn =
        &add_control(root, vesk_ContentManager::kPlayButtonName, vesk_ContentManager::kPauseSprite,
                     0, contents, "OnClick_pause");
    add_control(root, "onClick_go_right", "appbar.control.fastforward.variant", kControlStep,
                contents, "onClick_go_right");
    add_control(root, "onClick_cc", "appbar.closedcaption", 2 * kControlStep, contents,
                "onClick_cc");
}

// The makers' copy buttons over the video's lower right corner (shown only in the build that
// forces administration for English).
void add_copy_buttons(GameObject& root) {
    // The manager sits on the holder and the buttons on a child, so hiding rootObj leaves the
    // object with the manager active and able to show them again.
    GameObject& holder = add_place(root, "translate_part", 0, kCopyButtonY);
    auto& manager = holder.add<TranslatePartManager>();
    GameObject& buttons = add_place(holder, "rootObj", 0, 0);
    // 360 - 255 - 20 = 85 and, for the second button, 360 - 85 - 10 = 265. At 170 wide they span 0
    // to 170 and 180 to 350, leaving 10 between them and 10 to the screen's edge.
    add_text_button(buttons, "onClick_copy_to_clipboard", kCopySentenceText, kCopyButtonWidth,
                    kCopyButtonHeight, kScreenWidth / 2.0f - 1.5f * kCopyButtonWidth - 20, 0,
                    kToastColor, holder, "onClick_copy_to_clipboard");
    add_text_button(buttons, "onClick_copy_to_mean", kCopyMeaningText, kCopyButtonWidth,
                    kCopyButtonHeight, kScreenWidth / 2.0f - 0.5f * kCopyButtonWidth - 10, 0,
                    kToastColor, holder, "onClick_copy_to_mean");
    manager.rootObj = buttons.ref();
}

void add_video(engine::Engine& engine, GameObject& root, GameObject& contents,
               vesk_ContentManager& cm, StudyScene& made, const std::string& player_name) {
    // A plain backing at depth 0, behind both video pictures, so the area is filled before a frame
    // arrives.
    popup_look::add_sprite(root, "screen_back", "rect", kVideoWidth, kVideoHeight, kVideoBackColor,
                           0, 0, kVideoY);
    // Created directly in the engine and not under the UI root; the picture on screen is a
    // separate object that points back to this player.
    GameObject& player_object = engine.create_object(player_name);
    auto& player = player_object.add<video::StreamPlayer>();
    // These two listeners belong to the player controller, so they are bound here and work without
    // the scene controller. build_study adds its own listeners to the same player.
    player.link_resolved.bind(contents, "player_url_ready");
    player.started.bind(contents, "player_started");
    cm.utube_player = player;
    made.utube_player = &player;

    GameObject& screen = add_place(root, "screenObj", 0, kVideoY);
    auto& texture = screen.add<widgets::Texture>();
    texture.set_size(kVideoWidth, kVideoHeight);
    texture.set_depth(1);
    screen.add<video::VideoScreen>().player = &player;
    made.screenObj = &texture;

    GameObject& backup = add_place(root, "backup_player", 0, kVideoY);
    auto& backup_texture = backup.add<widgets::Texture>();
    backup_texture.set_size(kVideoWidth, kVideoHeight);
    backup_texture.set_depth(1);
    auto& backup_player = backup.add<video::FilePlayer>();
    backup.add<video::VideoScreen>().player = &backup_player;
    // The fallback picture has the same place, size and depth as the stream's, so it stays
    // inactive until it is needed. Showing both at once would leave their order undefined by
    // depth.
    backup.set_active(false);
    cm.backup_player = backup_player;
    made.backup_player = &backup_player;

    cm.loadingObj = add_loading_cover(root).ref();
    add_repeat_marker(root, cm);
    cm.effect_obj_parentObj = add_place(root, "effect_obj_parentObj", 0, kVideoY).ref();
}

}  // namespace

// Lays out the whole screen and fills every StudyScene pointer except the last two, which
// build_study sets. The components on the contents object come first, because the helpers below
// write into their fields as they create the widgets.
StudyScene build_study_objects(engine::Engine& engine, const std::string& player_name) {
    StudyScene made;
    localization_scene::place_manager(engine);
    GameObject& scene_manager = engine.create_object(kSceneControllerName);
    GameObject& contents = engine.create_object(kContentsManagerName);
    auto& cm = contents.add<vesk_ContentManager>();
    auto& sub_funcs = contents.add<SubFuncs_veskContentManager>();
    auto& updator = contents.add<vesk_Content_UI_updator>();
    contents.add<vesk_study_tweenColor_manager>();
    auto& drag = contents.add<VEsk_study_drag_manager>();
    // The drag manager needs the updater's reference, so the updater has to be added before this
    // line.
    drag.content_ui_updator = updator;
    drag.drag_guide_obj_prefab = clip_templates::drag_guide();
    made.scene_manager = &scene_manager;
    made.contents_manager = &contents;
    made.content_manager = &cm;
    made.sub_funcs = &sub_funcs;
    made.ui_updator = &updator;
    cm.sceneManager = scene_manager.ref();

    GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    made.ui_root = &root;
    updator.uiRoot_main_camera = root.ref();
    popup_look::add_sprite(root, "background", "rect", kFullSize, kFullSize, kBackgroundColor, 0);
    add_video(engine, root, contents, cm, made, player_name);
    add_top_bar(root, scene_manager, contents, cm, made);
    add_controls(root, contents, cm, made);
    cm.label_subtitle = add_text(root, "label_subtitle", kNoText, kCaptionWidth, kCaptionFontSize,
                                 kTextColor, 2, 0, kCaptionY);

    // Sits at the origin, so tabs, panels and the overlay use the same coordinates as the rest of
    // the screen while still being movable or hideable as a group.
    GameObject& tap_root = add_place(root, "Tap_root", 0, 0);
    cm.Tap_root = tap_root.ref();
    add_tabs(tap_root, contents, updator);
    add_fayin_panel(tap_root, cm);
    add_yisi_panel(tap_root, cm);
    add_word_panel(tap_root, contents, cm, made);
    add_shuoming_panel(tap_root, cm);
    add_meaning_overlay(tap_root, contents, cm, updator);
    add_copy_buttons(root);

    // Toasts, the error report and the word note screen are handed over as templates only; nothing
    // is created from them here. The parent objects give the place where the instances will
    // appear.
    cm.msg_obj_prefab = popup_templates::message_toast();
    cm.msg_obj_parentOBj = add_place(root, "msg_obj_parentOBj", 0, kMessageY).ref();
    cm.effect_obj_prefab = clip_templates::effect_toast();
    cm.error_report_obj_prefab = clip_templates::error_report();
    cm.prefab_UI_Root_WordNote = word_note_screen();

    GameObject& popups = add_place(root, "popups", 0, 0);
    popups.set_local_scale({kPopupHolderScale, kPopupHolderScale, 1.0f});
    const engine::Template popup = popup_templates::one_button_popup();
    // Unlike the templates above, the popup is created at once, under the template's own name, so
    // code that looks it up by name finds it.
    ObjectHelper::create_obj(popup, &popups, popup.name);
    drag.guide_obj_root = add_place(root, "guide_obj_root", 0, kGuideY).ref();
    return made;
}

// Completes the scene on top of build_study_objects. The pointers are dereferenced without checks
// because that function has set each one used here; a new button for the controller has to be
// stored there first.
StudyScene build_study(engine::Engine& engine, const std::string& player_name) {
    StudyScene made = build_study_objects(engine, player_name);
    GameObject& scene_manager = *made.scene_manager;
    GameObject& player_object = made.utube_player->object();
    // Added to the stream player's own object, which is why the two bindings below name that
    // object as their target.
    auto& watchdog = player_object.add<VDO_errorKeeper_manager>();
    made.utube_player->initial_buffering_done.bind(player_object,
                                                   "case1_call_initial_buffering_100");
    // A second listener on started, beside the player controller's player_started bound in
    // add_video; both are needed, so this must add to the first and not replace it.
    made.utube_player->started.bind(player_object, "case1_called_prepared");
    made.utube_player->error.bind(scene_manager, "stream_player_failed");
    made.backup_player->prepared.bind(scene_manager, "backup_player_become_ready");
    made.watchdog = &watchdog;

    // Added last, so its set-up runs after the player controller's.
    scene_manager.add<SubFuncs_vesk_study>();
    auto& controller = scene_manager.add<SceneManager_vesk_study>();
    // The fields are filled after add has returned, so nothing that runs inside add can rely on
    // them.
    controller.contentManager = *made.content_manager;
    controller.btn_like = made.btn_like->ref();
    controller.btn_like_ios = made.btn_like_ios->ref();
    controller.utube_player = *made.utube_player;
    controller.btn_update_screenTransform = made.btn_update_screenTransform->ref();
    controller.screenObj = *made.screenObj;
    controller.play_pause_btn = made.play_pause_btn->ref();
    controller.Show_relateVDO_manager_objPrefab = clip_templates::related_popup();
    controller.show_relateVDO_btn = made.show_relateVDO_btn->ref();
    controller.btn_goOut = made.btn_goOut->ref();
    controller.btn_word_to_clipboard = made.btn_word_to_clipboard->ref();
    // The controller gets both players, so it can turn to the file player when the stream player
    // reports an error through the binding above.
    controller.backup_medaiPlayer = *made.backup_player;
    controller.mini_wordBtns_root = made.mini_wordBtns_root->ref();
    controller.btn_Yotube = made.btn_Yotube->ref();
    made.scene_controller = &controller;
    return made;
}

// Gives the study the one-argument form that register_scene takes. It uses the default player name
// and drops the returned StudyScene, which only direct callers need.
void build_study_scene(engine::Engine& engine) {
    build_study(engine);
}

// Ties each scene name to the function that builds it; no scene is built by this function's own
// code. It has to run before anything opens one of these scenes by name.
void register_clip_scenes(engine::Engine& engine) {
    engine.register_scene(kStudySceneName, build_study_scene);
    engine.register_scene(kAfterStudySceneName, build_after_study);
    engine.register_scene(kClipListSceneName, build_clip_list);
}

}  // namespace clip_scenes
