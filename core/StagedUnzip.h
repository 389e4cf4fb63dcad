#pragma once
// Puts the content of a zip from outside in the place of a folder without ever losing the old
// content: the zip is unpacked (password, entry checks and limits of UnZipj) into a staging
// folder, the caller's check prepares and judges what was unpacked, and only then is the staged
// folder exchanged with the target in one step (base::swap_folder_into_place); the old content,
// now in the staging folder, is removed with it. On any failure, or a cancel raised before the
// exchange, the target stays as it was. The staging folder must lie on the target's file system
// and is cleared before and after; a process killed at any point leaves the old content or the
// new one, whole, and only leftovers in the staging folder. Packages and the thumbnail archive
// both go in this way. Reads nothing shared, so it may run on a worker thread.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class StagedUnzip {
  public:
    // Called after each step ("unpacked", "checked", "swapped", "cleaned"); tests use it to
    // stop a process between the steps.
    using StepHook = void (*)(std::string_view step);
    // Prepares the unpacked folder (renames) and says whether it may replace the target; it may
    // throw, which counts as false.
    using Check = std::function<bool(const std::filesystem::path& staged)>;

    StagedUnzip(std::string password, StepHook hook = nullptr);

    // Unpacks `zip` (deleted afterwards, whatever the outcome) into `staged`, and swaps it in at
    // `target` (its parent made when missing) when `check` passes and `cancelled` is not set.
    // `what` names the content in the log. False, logged, on any failure or a cancel.
    bool install(const std::filesystem::path& zip, const std::filesystem::path& staged,
                 const std::filesystem::path& target, const Check& check, std::string_view what,
                 const std::atomic<bool>* cancelled = nullptr) const;

    // Removes a file or folder left behind, logging (never throwing) when it cannot.
    static void remove_tree(const std::filesystem::path& path);

  private:
    void step(std::string_view name) const {
        if (hook_ != nullptr) hook_(name);
    }
    bool swap_in(const std::filesystem::path& staged, const std::filesystem::path& target,
                 const Check& check, std::string_view what,
                 const std::atomic<bool>* cancelled) const;

    std::string password_;
    StepHook hook_;
};
