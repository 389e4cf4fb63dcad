#pragma once
// The analytics hooks of the advert screens: the list, the study scene and its playback
// controller each make one and call it at their main user actions. Every hook records nothing
// and sends nothing; the object has no state, so a copy or a new one behaves the same.
#include <string_view>

class Googleanalytics_manager {
  public:
    // Called by the advert screens.
    void set_goto_list() const {}
    void set_goto_study() const {}
    void set_show_List_by_all() const {}
    void set_show_List_by_history() const {}
    void click_delete() const {}
    void click_repeat() const {}
    void click_repeat_hiden() const {}
    void click_previous_section() const {}
    void click_next_section() const {}
    void click_show_danci() const {}
    void click_show_shuoming() const {}
    void click_subtitle() const {}
    void click_cc() const {}
    void click_tap_off() const {}

    // Not called by any screen.
    void set_startTracking() const {}
    void set_startAPP() const {}
    void set_show_List_by_new() const {}
    void start_by_localNoti() const {}
    void click_show_pinyin() const {}
    void click_show_fanyi() const {}
    void download_content(std::string_view /*content_name*/, std::string_view /*size_text*/) const {
    }
};
