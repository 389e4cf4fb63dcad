#pragma once
// How the makers' tool scenes move to one another: the assets no scene object holds any more are
// released and the named scene loads (between frames). A build without that scene (the phone
// build has no tool scenes) logs it and stays where it is.
#include <string_view>

namespace engine {
class Engine;
}

class ToolScenes {
  public:
    static constexpr std::string_view kSupporterHub = "Suppoter_main";
    static constexpr std::string_view kMainSupportHub = "main_support";
    static constexpr std::string_view kUploaderKorean = "uploader_kr";
    static constexpr std::string_view kUploaderEnglish = "uploader_eng";
    static constexpr std::string_view kUploaderJapanese = "uploader";
    static constexpr std::string_view kMenuEditor = "menu_editor";
    static constexpr std::string_view kShowToday = "ShowToday_managing";
    static constexpr std::string_view kMakeToTest = "make_to_test";
    static constexpr std::string_view kCheckPlayWell = "check_playwell";
    static constexpr std::string_view kRestoreSystem = "restore_system";
    static constexpr std::string_view kUploadFlutter = "upload_flutter";
    static constexpr std::string_view kTextCardMaker = "youtube_txtMaker";
    // The clip presenter opens in place of the clip study when maker mode is on.
    static constexpr std::string_view kClipPresenter = "2_Study_vesk_pc (youtube_maker)";
    static constexpr std::string_view kPresenterSettings = "youtube_maker_main";

    // False when the build has no such scene.
    static bool open(engine::Engine& engine, std::string_view scene);
};
