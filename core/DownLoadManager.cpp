/*
 * Runs a package download as one routine: check the key, stream the zip to a file, install it on a
 * background task, then store the update time. A second routine feeds the popup's bar from the
 * shared request `www` and ends when `is_show_progress` falls or the request is done. A failed or
 * cancelled transfer leaves through end_download. `is_succeed` is cleared first and set only after
 * the install, so it has its meaning once the routine has finished.
 */
#include "core/DownLoadManager.h"

#include <fmt/format.h>

#include "core/Data_updateVersion_manager.h"
#include "core/Debug_print.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/http/Client.h"

namespace fs = std::filesystem;

// The key is percent-encoded before the suffix is added: "a b" ends the address with "a%20b.zip".
std::string DownLoadManager::get_package_url(const std::string& content_key) {
    return Pelto_Statics::advert_url(Pelto_Statics::url_downlaod_folder(),
                                     Pelto_Statics::url_downlaod_folder_test()) +
           codec::percent_encode(content_key) + ".zip";
}

// Covers both phases: the request while the zip streams, the cancel flag while the install runs.
void DownLoadManager::dispose_www() {
    www.reset();
    is_show_progress = false;
    install_.cancel();
}

void DownLoadManager::on_destroy() {
    dispose_www();
}

void DownLoadManager::end_download(const std::string& content_key) {
    www.reset();
    is_show_progress = false;
    PackageInstaller::clear_leftovers(content_key);
}

engine::Routine DownLoadManager::IEnum_download_contentFile(
    engine::Ref<Download_popupManager> popup, std::string fileName) {
    is_succeed = false;
    std::string key = fileName;
    if (fileName == kTargetRecord) {
        if (!Pelto_Statics::target_listDataSet) {
            base::log_error("package download: no advert chosen");
            co_return;
        }
        key = Pelto_Statics::target_listDataSet->common_fileName;
    }
    // The key becomes part of file paths, so it is checked before anything is cleared or created.
    if (!base::is_safe_path_segment(key) || Pelto_Statics::local_contents_path.empty() ||
        Pelto_Statics::local_download_path.empty()) {
        base::log_error("package download refused: no plain content key or no download folder");
        co_return;
    }
    const std::string url = get_package_url(key);
    Debug_print::debug_print("target url: " + url);

    PackageInstaller::clear_leftovers(key);
    const fs::path file = PackageInstaller::download_file(key);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    www = http::client(engine()).download(url, file);
    is_show_progress = true;
    // Started only after `www` and the flag are set, because its loop tests both and would end at
    // once.
    start_routine(IEnum_show_progress(popup));
    co_await http::wait(www);
    // dispose_www may have emptied `www` during the wait, so that is tested before the request is
    // asked for its result.
    if (!www || www.is_cancelled()) {
        end_download(key);
        co_return;
    }
    if (!www.is_success()) {
        // The error text is read here because end_download drops the request.
        Debug_print::debug_print("download error: " + www.error());
        end_download(key);
        co_return;
    }
    if (popup) popup->set_progress(1.0f);
    www.reset();
    is_show_progress = false;

    // Unpacking a large package takes a while: off the frame loop, the frames go on.
    install_ = base::BackgroundTask(
        [installer = PackageInstaller(hook_), file, key](const std::atomic<bool>& cancelled) {
            // The task works on its own copies of the installer, path and key, and reads no member
            // of the component from the background.
            return installer.install(file, key, &cancelled);
        });
    co_await engine::wait_done(install_);
    // The result is taken before an empty task replaces the finished one.
    const bool installed = install_.succeeded();
    install_ = base::BackgroundTask();
    if (!installed) {
        PackageInstaller::clear_leftovers(key);
        co_return;
    }
    is_succeed = true;
    // The package counts as installed even when the raw list is absent or has no record with this
    // key; then no update time is stored.
    if (!Pelto_Statics::listDataSet_raw) co_return;
    for (const auto& record : *Pelto_Statics::listDataSet_raw)
        if (record && record->common_fileName == key) {
            Data_updateVersion_manager().save_updateTime(key, record->updateTime);
            co_return;
        }
}

engine::Routine DownLoadManager::IEnum_show_progress(engine::Ref<Download_popupManager> popup) {
    // The popup can go away during the transfer, so it is tested again in each frame.
    while (is_show_progress && www && !www.is_done()) {
        if (popup) popup->set_progress(www.download_progress());
        co_await engine::next_frame();
    }
}
