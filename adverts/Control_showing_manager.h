#pragma once
// The advert study's centre toast: an icon and a short text on a background that confirm each
// player command and fade away by themselves. The background, icon and text each carry an alpha
// tween set in the scene and always fade together, from the background's alpha.
//
// Modes: NOTHING (fade in, hold 0.9 s, fade out), SHOWING (fade in and stay), UNSHOWING (hold
// 0.9 s, then fade out), CONTINUING (text and icon only). Every mode takes a new token, and a
// fade-out happens only while its own token is the newest, so no older toast ever fades a newer
// one: the toast of a hold-to-scrub stays while the scrub goes on, whatever came before it.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class SceneManager_study;

class Control_showing_manager : public engine::Component {
  public:
    enum class ANI_MODE { NOTHING = 0, SHOWING = 1, UNSHOWING = 2, CONTINUING = 3 };

    static constexpr float kShownAlpha = 0.9f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr double kHoldSeconds = 0.9;
    static constexpr int kTokenLimit = 1000000;  // tokens are drawn from 0 to 999,999

    static constexpr const char* kPausedText = "일시정지";
    static constexpr const char* kPlayingText = "재생";
    static constexpr const char* kRepeatStopText = "구간반복 해제";
    static constexpr const char* kAllSubtitleText = "자막 전부보기";
    static constexpr const char* kHalfSubtitleText = "자막 일부보기";
    static constexpr const char* kNoSubtitleText = "자막 전부끄기";
    static constexpr const char* kPauseIcon = "pause";
    static constexpr const char* kPlayingIcon = "playing";
    static constexpr const char* kRepeatIcon = "appbar.refresh_small";
    static constexpr const char* kLeftIcon = "appbar.control.rewind.variant";
    static constexpr const char* kRightIcon = "appbar.control.fastforward.variant";
    static constexpr const char* kAllSubtitleIcon = "appbar.closedcaption";
    static constexpr const char* kHalfSubtitleIcon = "appbar.closedcaption.half";
    static constexpr const char* kNoSubtitleIcon = "appbar.closedcaption.off";

    // Set in the scene.
    engine::Ref<widgets::Sprite> spriteBG;
    engine::Ref<widgets::Sprite> spriteMark;
    engine::Ref<widgets::Label> label_msg;
    // The token of the newest toast.
    int saved_randoms1 = 0;

    void show_paused();
    void show_playing();
    // "구간반복 ( " + number + " / " + the scene's section count + " )", number = index + 1.
    void show_repeat(const SceneManager_study& sceneManager, int index);
    void show_repeat_stop(const SceneManager_study& sceneManager, int index);
    // "구간이동 ( " + number + " / " + count + " )", animated by `mode`.
    void show_left(const SceneManager_study& sceneManager, int index, ANI_MODE mode);
    void show_right(const SceneManager_study& sceneManager, int index, ANI_MODE mode);
    void show_all_subtitle();
    void show_half_subtitle();
    void show_non_subtitle();

    static std::string repeat_text(int index, int count);
    static std::string move_text(int index, int count);

  private:
    void show(const std::string& text, const std::string& icon, ANI_MODE mode);
    // A new token; the routines holding older ones fade nothing out.
    std::uint64_t take_token();
    bool holds_token(int token, std::uint64_t mine) const;
    engine::Routine IEnum_full(int token, std::uint64_t mine);
    engine::Routine IEnum_unshow(int token, std::uint64_t mine);
    void show_ani();
    void unshow_ani();
    void fade_all(float to);

    // Toasts shown so far: equal random tokens must not let an older toast fade a newer one.
    std::uint64_t shown_count_ = 0;
};
