#pragma once
// The administration panel of the selector that switches the app between the test server with
// test content and the normal server. When its scene starts it makes sure the front-most test
// root "uiroot_frontMost_forTest_admin" exists and shows the mode on its own label and on
// "Label_test_state"; inside the engine's editor (Windows or macOS) it also decides whether the
// study scenes show their screen-transform updaters (clips only in test-content mode, adverts
// always). The switches set the advert test-server and debug flags and the clip test-content
// flag together, force a fresh clip-list download and reload the scene; they last for the run
// only. The clip test-server switch is a build switch that nothing here changes.
//
// The cache wipe deletes the files directly in the app's own temporary cache folder (the cached
// clip study files and thumbnails), never its sub-folders, and nothing at all when that folder
// is a shared one (the file system's root, a home, a temporary or XDG base folder, or one that
// holds the persistent data folder). A link is removed, never followed; a file that cannot be
// deleted is skipped.
//
// Operations that buttons may name: "onClick_testmode", "onClick_nomalMode",
// "onClick_delete_allData", "reload_thisScene".
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/widgets/Label.h"

class vesk_testUI_manager : public engine::Component {
  public:
    static constexpr std::string_view kFrontRootName = "uiroot_frontMost_forTest_admin";
    static constexpr std::string_view kStateLabelName = "Label_test_state";
    static constexpr std::string_view kTestStatus = "모라닌 테스트 모드 입니다. ";
    static constexpr std::string_view kNormalStatus = "모라닌 일반 모드 입니다. ";
    static constexpr std::string_view kTestState = "TEST - 테스트 모드";
    static constexpr std::string_view kNormalState = "TEST - 일반 모드";

    // Set in the scene.
    engine::Template uiroot_frontMost_forTest_prefab;
    engine::Ref<widgets::Label> label_status;

    vesk_testUI_manager();

    void onClick_testmode();
    void onClick_nomalMode();
    void onClick_delete_allData();
    void reload_thisScene();

    // Whether `folder` may be wiped as the app's own cache: not a shared folder and not one that
    // holds `persistent_data`.
    static bool is_own_cache_folder(const std::filesystem::path& folder,
                                    const std::filesystem::path& persistent_data);
    // The wipe itself; the number of files deleted.
    static int delete_files_in(const std::filesystem::path& folder);

  protected:
    void on_start() override;

  private:
    void show_mode();
};
