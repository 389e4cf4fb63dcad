#pragma once
// Deleting package and cache folders and renaming files by extension. Deletion removes the whole
// tree, and only strictly below the app's own folders (by default the persistent data folder of
// the state holders and the current engine's data and cache folders); anything else is refused
// with FileManagerError. Created per use.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct FileManagerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FileManager {
  public:
    // The app's folders: those the state holders were given and the current engine's.
    FileManager();
    explicit FileManager(std::vector<std::filesystem::path> own_folders);

    // When `folder` is a folder: removes it with everything below it. Nothing happens when it
    // does not exist. Throws FileManagerError for a folder outside the app's folders (or one of
    // them itself) and std::filesystem::filesystem_error when removal fails.
    void delete_all_folder(const std::string& folder) const;

    // For every file directly in `folder` whose extension (the text from the last "." of its
    // name) is `text1` or `text2`: the extension becomes `target`; nothing else of the path
    // changes. Throws FileManagerError when the new name already exists; files handled before
    // stay renamed.
    void change_extension(const std::string& folder, const std::string& text1,
                          const std::string& text2, const std::string& target) const;

  private:
    bool is_below_own_folder(const std::filesystem::path& path) const;

    std::vector<std::filesystem::path> own_folders_;
};
