// The package download popup: message, progress and the cancel button's binding.
#include "core/Download_popupManager.h"

#include <gtest/gtest.h>

#include "core/scenes/DownloadPopup.h"
#include "tests/core/PopupTestSupport.h"

namespace {

class DownloadPopup : public popuptest::PopupTest {};

TEST_F(DownloadPopup, ShowsTheMessageFromZeroAndCancelCallsTheBoundMethod) {
    std::vector<std::string> said;
    open_scene("1_List", {popup_templates::download_popup()});
    engine::GameObject& answerer = engine_.create_object("answerer");
    answerer.add<popuptest::Answerer>(said);
    Download_popupManager& p = *engine_.find("download_popup")->get<Download_popupManager>();
    drive("expect inactive ui/download_popup/root");

    // The first round leaves a message and a bar at 0.8 behind, so the second show has to replace
    // both.
    p.show("first");
    p.set_progress(0.8f);
    p.unshow();
    p.show("컨텐츠를 다운로드합니다.");
    EXPECT_EQ(p.label_msg->text(), "컨텐츠를 다운로드합니다.");
    EXPECT_FLOAT_EQ(p.progressBar->value(), 0.0f) << "every show starts at 0";
    // Values outside 0 to 1 are clamped: 1.7 becomes 1 and -1 becomes 0.
    p.set_progress(1.7f);
    EXPECT_FLOAT_EQ(p.progressBar->value(), 1.0f);
    p.set_progress(-1.0f);
    EXPECT_FLOAT_EQ(p.progressBar->value(), 0.0f);

    // The button is bound by object and method name. The tap sends onClick_no to the answerer,
    // which adds "no" to the list, so exactly one entry proves one call.
    p.set_btnX_event(&answerer, "onClick_no");
    drive("expect active ui/download_popup/root\ntap ui/download_popup/root/btnX\nframes 1");
    EXPECT_EQ(said, std::vector<std::string>{"no"});
    p.unshow();
    drive("expect inactive ui/download_popup/root");
}

// set_btnX_event is not called here, so the tap falls back to closing the popup itself.
TEST_F(DownloadPopup, UnboundCancelClosesThePopup) {
    open_scene("1_List", {popup_templates::download_popup()});
    Download_popupManager& p = *engine_.find("download_popup")->get<Download_popupManager>();
    p.show("x");
    drive("tap ui/download_popup/root/btnX\nframes 1\nexpect inactive ui/download_popup/root");
}

}  // namespace
