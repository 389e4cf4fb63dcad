#pragma once
// The controller of the test-content marker screen "make_to_test": one file code, and buttons
// that mark that clip as test content ("etc" = "test", hidden from the phones outside test-content
// mode) or as normal content again. A code is taken trimmed and only when it is longer than 4
// characters; `label_result` shows how many rows the server changed, or why nothing was sent.
// The screen also holds the database flag panel (`db_updator_objs`), shown by its button. Back
// (Escape) closes the panel when it shows, else leaves for "main_support", as the close button
// does. Every write carries the admin token.
#include <string>
#include <string_view>

#include "authoring/ToolScenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

class SceneManager_makeToTest : public engine::Component {
  public:
    static constexpr std::string_view kHubScene = ToolScenes::kMainSupportHub;
    // A file code must be longer than this many characters.
    static constexpr std::size_t kShortestRefused = 4;
    static constexpr std::string_view kTestMark = "test";
    static constexpr std::string_view kBadInput = "입력값 오류";
    static constexpr std::string_view kChangedCount = "반영된 갯수:::: ";

    // Set in the scene.
    engine::Ref<widgets::TextInput> input;
    engine::ObjectRef loadingObj;
    engine::Ref<widgets::Label> label_result;
    engine::ObjectRef db_updator_objs;

    SceneManager_makeToTest();

    void onClick_toTest();
    void onClick_toNormal();
    // The trimmed input is longer than kShortestRefused characters.
    bool check_input() const;
    static bool is_usable_input(std::string_view text);
    void onClick_open_updator();
    void onClick_x();

  protected:
    void on_frame() override;

  private:
    engine::Routine IEnum_make(std::string etc);
    void start_make(std::string_view etc);

    std::string url_make_test;
};
