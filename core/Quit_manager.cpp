/*
 * Polls Back once a frame and toggles a yes/no popup, which gets this object and two operation
 * names to call back.
 */
#include "core/Quit_manager.h"

#include <string>

#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"

Quit_manager::Quit_manager() {
    expose("go_quit", &Quit_manager::go_quit);
    expose("unshow_popup", &Quit_manager::unshow_popup);
}

void Quit_manager::on_frame() {
    // This test must precede take_back_key, which consumes the press and would leave the scene
    // nothing to handle.
    if (vesk_Statics::final_lANG_MODE != vesk_Statics::LANG_MODE::ENG) return;
    if (!engine().input().take_back_key()) return;
    if (twoBtn_popupManager)
        twoBtn_popupManager->show_or_unshow(std::string(kQuestion), object(), "go_quit",
                                            "unshow_popup", kFontSize);
}

void Quit_manager::go_quit() {
    engine().release_unreferenced_assets();
    engine().request_quit();
}

void Quit_manager::unshow_popup() {
    if (twoBtn_popupManager) twoBtn_popupManager->unshow();
}
