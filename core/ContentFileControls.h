#pragma once
// Advert packages on the phone: one folder per advert under Pelto_Statics::local_contents_path,
// named by the content key, holding the video and the study file. Files are known by their
// extension (the text from the last "." of the name, compared exactly). The plain study file is
// encrypted under the advert key the first time its path is asked for: the encrypted file is
// written whole (temporary name, then rename) before the plain one is deleted, so a process
// killed at any point leaves a package that still opens, and the next use clears what the kill
// left beside it. While the contents folder is not set, and for a content key that is no safe
// path component, nothing reaches the file system: the package counts as absent. Created per use.
#include <string>
#include <string_view>

class ContentFileControls {
  public:
    // Called after each step of the first-use encryption ("encrypted in place", "plain
    // deleted"); tests use it to stop a process between the steps.
    using StepHook = void (*)(std::string_view step);

    explicit ContentFileControls(StepHook hook = nullptr) : hook_(hook) {}

    // True when the package folder holds more than one video or study file (either form).
    bool do_we_have_contentFile(const std::string& content_key) const;
    template <class Record>
    bool do_we_have_contentFile(const Record& record) const {
        return do_we_have_contentFile(record.common_fileName);
    }

    // Full path of the package's study file, encrypting the plain one first; the empty text when
    // the folder holds none. Throws when the folder cannot be listed or the encryption fails
    // (the plain file then stays as it was).
    std::string get_contentFile_path_via_downloadedFolder(const std::string& content_key) const;
    // Full path of the first video in the folder's listing; the empty text when there is none.
    std::string get_movieFile_path_via_downloadedFolder(const std::string& content_key) const;

  private:
    std::string encrypt_in_place(const std::string& plain_path) const;
    void step(std::string_view name) const {
        if (hook_ != nullptr) hook_(name);
    }

    StepHook hook_;
};
