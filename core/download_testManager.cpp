/*
 * Two routines share the request www: one starts with the component and writes the progress to the
 * label each frame, the other is exposed by name and starts the download.
 */
#include "core/download_testManager.h"

#include <fmt/format.h>

#include "core/Pelto_Statics.h"
#include "platform/http/Client.h"

download_testManager::download_testManager() {
    expose_routine("onClick_download", &download_testManager::onClick_download);
}

void download_testManager::on_start() {
    start_routine(IEnum_show_progress());
}

engine::Routine download_testManager::IEnum_show_progress() {
    for (;;) {
        // Until the first download www is empty and the label keeps its text.
        if (www && label_progress)
            label_progress->set_text(fmt::format("{}", www.download_progress()));
        co_await engine::next_frame();
    }
}

engine::Routine download_testManager::onClick_download() {
    www = http::client(engine()).get(Pelto_Statics::url_target_download() + url);
    co_await http::wait(www);
}
