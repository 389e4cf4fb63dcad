#pragma once
// The screen-transform updater behind a button of each study scene: one tap stores the video
// screen's placement on the makers' server for the content now studied, so that every phone
// places the screen the same way; for a clip, for every clip of its series at once. The clip
// form carries the screen's local x and y and its texture's width and height ("x/y/w/h"), the
// advert form the local x and y and the scale x and z of "Movie_Screen" ("x/y/sx/sz"); both carry
// "pw" and the admin token.
//
// The button handed over has a box collider and the child "Label" (and, for clips,
// "Background"); while a request runs the collider is off. A stored placement becomes the
// studied record's, so the scene opened again shows it. A failed update turns the button on
// again and says so. The advert form goes to the server whose advert list the app reads (the
// test server's while Pelto_Statics::is_using_testServer is set).
//
// Operations that buttons may name (the tapped button is the sender): "onClick_update_transform",
// "onClick_update_transform_pelto".
#include <string>
#include <string_view>
#include <vector>

#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Texture.h"

class Update_screenTransform_manager : public engine::Component {
  public:
    static constexpr std::string_view kAdvertScreenName = "Movie_Screen";
    static constexpr std::string_view kClipUpdating = "업데이트 중입니다!!!";
    static constexpr std::string_view kAdvertUpdating = "업데이트 중입니다!";
    static constexpr std::string_view kSucceeded = "업데이트 성공!";
    static constexpr std::string_view kFailed = "업데이트 실패! 다시!";
    static constexpr widgets::Color kUpdatingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr widgets::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr widgets::Color kFailedColor = widgets::Color::from_bytes(255, 92, 92);
    static constexpr double kReloadAfterSeconds = 2.0;
    static constexpr const char* kClipStudyScene = "2_Study_vesk";
    static constexpr const char* kClipPresenterScene = "2_Study_vesk_pc (youtube_maker)";

    // The clip study's video screen, set in the scene (the clip study keeps it in its field
    // `screenObj`).
    engine::Ref<widgets::Texture> clip_screen;

    Update_screenTransform_manager();

    void onClick_update_transform(engine::GameObject& button);
    void onClick_update_transform_pelto(engine::GameObject& button);

    // ---- series ----
    // The name before its "(n)" index when it ends in one: "drama(2)" gives "drama"; otherwise
    // the whole name.
    static std::string get_filename_withouth_numberIndex(std::string_view name);
    // Every record's file code whose base is `base`, in the records' order.
    static std::vector<std::string> get_filenames_inSame_series(
        const vesk_Statics::ListDataSets& records, const std::string& base);
    // The file codes one clip update names: the clip's series, or the clip alone when it has
    // none (no index, or nothing before it).
    static std::vector<std::string> codes_to_update(const vesk_Statics::ListDataSets& records,
                                                    const std::string& file_code);

    // ---- texts and forms ----
    static std::string clip_transform_text(float x, float y, int width, int height);
    static std::string advert_transform_text(float x, float y, float scale_x, float scale_z);
    // By the language mode and the clip test-server switch.
    static std::string clip_script();
    // By the advert test-server switch.
    static std::string advert_script();
    std::vector<http::FormField> clip_form(const std::vector<std::string>& codes,
                                           const std::string& transform) const;
    std::vector<http::FormField> advert_form(const std::string& content_key,
                                             const std::string& transform) const;

  private:
    void clip_button();
    void advert_button();
    engine::Routine IEnum_update_clip(engine::ObjectRef button, std::vector<std::string> codes,
                                      std::string transform);
    engine::Routine IEnum_update_advert(engine::ObjectRef button, std::string content_key,
                                        std::string transform);
    void reload_after_clip_update() const;

    http::Pending www_;
};
