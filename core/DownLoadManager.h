#pragma once
// Downloads one advert package on "0_DownLoad_Manager" (found by that name): the zip streams to
// a file in the staging folder (never whole into memory) while the popup's bar follows the
// transfer, then it is unpacked and swapped in by PackageInstaller off the frame loop, and the
// advert's update time is stored. The working package is never touched before the new one is
// proven: a failed, damaged, refused or cancelled download keeps it as it was, leaves no
// temporary file, and `is_succeed` stays false. One download at a time per manager; the
// request and the install end with the component (a late answer writes nothing).
#include <string>

#include "core/Download_popupManager.h"
#include "core/PackageInstaller.h"
#include "platform/base/BackgroundTask.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"

class DownLoadManager : public engine::Component {
  public:
    static constexpr const char* kObjectName = "0_DownLoad_Manager";
    // The name that takes the content key of Pelto_Statics::target_listDataSet.
    static constexpr const char* kTargetRecord = "nothing";

    http::Pending www;
    bool is_show_progress = false;
    // True only when the last download's package was put in place.
    bool is_succeed = false;

    explicit DownLoadManager(PackageInstaller::StepHook hook = nullptr) : hook_(hook) {}

    // `fileName` is a content key, or "nothing" for the key of the record chosen in the list.
    // Callers await it and then read `is_succeed`.
    engine::Routine IEnum_download_contentFile(engine::Ref<Download_popupManager> popup,
                                               std::string fileName);
    // Cancels the running download, or an install that has not swapped yet.
    void dispose_www();

    // Where the package of `content_key` is on the makers' main host: the normal folder, or
    // the test folder while Pelto_Statics::is_using_testServer is set; the key as one URL
    // segment. Every reader of a package's size asks this address.
    static std::string get_package_url(const std::string& content_key);

  protected:
    void on_destroy() override;

  private:
    engine::Routine IEnum_show_progress(engine::Ref<Download_popupManager> popup);
    void end_download(const std::string& content_key);

    PackageInstaller::StepHook hook_;
    base::BackgroundTask install_;
};
