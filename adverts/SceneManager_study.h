#pragma once
// The controller of the advert study scene "2_Study", on "0_SceneManager" beside its companion
// DetailFuncs_Study. Before the first frame it reads the advert's study file by its route (the
// makers' PC, a pushed sentence, the downloaded package, or the editor's test text) into the
// section records; only a file that reads whole counts, and only then is the advert put in the
// study history. A file that does not read (no file, no decryption, no JSON object, a broken or
// missing section, no section at all) makes a package count as broken: it is deleted, and a
// popup says so before its button leaves for the list, as Back does. From the first frame the
// video plays and every 0.05 s the section under the play position is shown: the caption line
// in its mode, the word list, meaning, explanation and pronunciation grid of the open tab.
//
// The section records never change after the read, so section numbers hold for the whole visit.
//
// Operations that buttons may name: "onClick_go_out", "onClick_hlep", "onClick_tap_fayin",
// "onClick_tap_fanyi", "onClick_tap_danci", "onClick_tap_shuoming", "onClick_tap_off",
// "onClick_cc", "onClick_subtilte_onoff", "onClick_like", "onClick_change_txtSize".
#include <string>
#include <vector>

#include "adverts/StudyUIs.h"
#include "core/Googleanalytics_manager.h"
#include "core/studyfile/Section_DBs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

class Control_showing_manager;
class DetailFuncs_Study;
class MovieControl_tavi;
class OneBtn_popupManager;
class Warning_showing_manager;

class SceneManager_study : public engine::Component {
  public:
    enum class CC_STATE { CC_open = 0, CC_close = 1 };
    enum class CONTENT_MODE { OFF = 0, FAYIN = 1, FANYI = 2, WORD = 3, SHUOMING = 4 };
    // How the scene was reached, which decides where its files come from.
    enum class Route { pc, pushed, release, editor };

    static constexpr double kDisplaySeconds = 0.05;
    // A position this close to a section's end or start still shows it.
    static constexpr float kDisplayGap = 2.0f;
    static constexpr float kLikeX = 198.88f;
    // The text resource of the editor's test study (Resources.h finds its extension).
    static constexpr const char* kEditorStudyText = "1_babahenver";
    // The video of the editor's test study.
    static constexpr const char* kEditorMovieSetting = "pelto_editor_test_movie";
    static constexpr const char* kFileScheme = "file://";
    static constexpr const char* kUnreadableText =
        "학습 파일을 열 수 없습니다.\r\n목록에서 다시 다운로드해 주세요.";
    static constexpr const char* kUnreadableMakersText = "학습 파일을 열 수 없습니다.";
    static constexpr int kPopupFontSize = 33;
    static constexpr float kPopupScale = 1.0f;

    // ---- set in the scene ----
    engine::Ref<widgets::Label> label_subtitle;
    engine::Ref<widgets::Label> label_word;
    engine::Ref<widgets::Label> label_fanyi;
    engine::Ref<widgets::Label> label_shuoming;
    engine::Ref<widgets::ScrollBar> scrollBar_word;
    engine::Ref<widgets::ScrollBar> scrollBar_fanyi;
    engine::Ref<widgets::ScrollBar> scrollBar_shuoming;
    engine::ObjectRef tap_word;
    engine::ObjectRef tap_shuoming;
    engine::ObjectRef tap_fayin;
    engine::ObjectRef tap_fanyi;
    engine::ObjectRef btn_word;
    engine::ObjectRef btn_shuoming;
    engine::ObjectRef btn_fayin;
    engine::ObjectRef btn_fanyi;
    engine::ObjectRef btn_off;
    engine::ObjectRef fayin1_prefab;
    engine::Ref<widgets::Sprite> btnPlay;
    engine::ObjectRef btnRepeat;
    engine::ObjectRef repeat_marks;
    engine::Ref<MovieControl_tavi> movieControl;
    engine::Ref<Control_showing_manager> control_showing_manager;
    engine::Ref<Warning_showing_manager> warning_showing_manager;
    engine::Ref<OneBtn_popupManager> oneBtn_popup;
    engine::ObjectRef cc_close_obj;
    engine::ObjectRef btn_cc;
    engine::ObjectRef btn_subtitle;
    engine::ObjectRef movie_Screen;
    engine::ObjectRef btn_like;
    engine::ObjectRef btnHelp;
    engine::ObjectRef btnBack;
    // The makers' tools of the PC and editor modes place these; the scene may hold none.
    engine::ObjectRef btnUpload;
    engine::ObjectRef screen_adjust_system;
    engine::Ref<widgets::Texture> texture_thumbTest;
    engine::Template msgObj_prefab;

    // ---- run time ----
    std::vector<Section_DBs> secionDBs;
    CC_STATE ccState = CC_STATE::CC_open;
    CONTENT_MODE content_mode = CONTENT_MODE::OFF;
    std::string str_to_vidad;
    std::string content;
    StudyUIs studyUIs;
    engine::Ref<DetailFuncs_Study> detailFunc;
    Googleanalytics_manager analytics;

    SceneManager_study();

    void onClick_go_out();
    void onClick_hlep();
    void onClick_tap_fayin();
    void onClick_tap_fanyi();
    void onClick_tap_danci();
    void onClick_tap_shuoming();
    void onClick_tap_off();
    void onClick_cc();
    void onClick_subtilte_onoff();
    void onClick_like();
    void onClick_change_txtSize();

    // The advert studied: the notified content on the pushed route, else the chosen record's.
    const std::string& content_key() const { return content_key_; }
    Route route() const { return route_; }
    bool came_from_push() const { return route_ == Route::pushed; }
    // Whether the study file read whole (false until the scene is set up).
    bool study_file_read() const { return study_file_read_; }
    // The section the display shows now: the repeated one, else the one under the position,
    // else one within 2 s of it; -1 for none.
    int displayed_section() const;

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_setup();
    engine::Routine IEnum_update();
    void display_once();
    // Reads the study text of the route into the sections; throws what the read throws.
    void read_by_route();
    void fail_read(const std::string& why);
    void open_tab(CONTENT_MODE mode, engine::GameObject* panel, engine::GameObject* button);
    void build_studyUIs();
    void leave();
    void mute();

    Route route_ = Route::release;
    std::string content_key_;
    bool study_file_read_ = false;
    bool leaving_ = false;
};
