/*
 * Runs unpacking, check, cancel test and folder exchange in that order and reports finished steps
 * to the hook. install clears the staging folder at both ends and turns an exception from swap_in
 * into false, so swap_in may simply return or throw.
 */
#include "core/StagedUnzip.h"

#include <fmt/format.h>

#include "core/UnZipj.h"
#include "platform/base/FolderSwap.h"
#include "platform/base/Log.h"

namespace fs = std::filesystem;

StagedUnzip::StagedUnzip(std::string password, StepHook hook)
    : password_(std::move(password)), hook_(hook) {}

void StagedUnzip::remove_tree(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) base::log_warning(fmt::format("cannot remove {}: {}", path.string(), ec.message()));
}

bool StagedUnzip::install(const fs::path& zip, const fs::path& staged, const fs::path& target,
                          const Check& check, std::string_view what,
                          const std::atomic<bool>* cancelled) const {
    // The unpacker writes into an existing folder, so leftovers of a killed run would mix with the
    // new files and go live with them.
    remove_tree(staged);
    const bool unpacked = UnZipj::UnZipFiles(zip.string(), staged.string(), password_, true);
    // Reported after a failed unpacking too; the hook learns that the step ended, not that it
    // worked.
    step("unpacked");
    bool installed = false;
    if (unpacked) {
        try {
            installed = swap_in(staged, target, check, what, cancelled);
        } catch (const std::exception& error) {
            base::log_error(fmt::format("{} not put in place: {}", what, error.what()));
        }
    } else {
        base::log_error(fmt::format("{} did not unpack; the old one stays", what));
    }
    remove_tree(staged);
    step("cleaned");
    return installed;
}

bool StagedUnzip::swap_in(const fs::path& staged, const fs::path& target, const Check& check,
                          std::string_view what, const std::atomic<bool>* cancelled) const {
    if (!check(staged)) {
        base::log_error(fmt::format("{} does not hold what it should; the old one stays", what));
        return false;
    }
    step("checked");
    // The flag is read once, after the check: a cancel raised during a long check still counts,
    // one raised after this line does not.
    if (cancelled != nullptr && cancelled->load()) {
        base::log_info(fmt::format("{} cancelled before it was put in place", what));
        return false;
    }
    fs::create_directories(target.parent_path());
    base::swap_folder_into_place(staged, target);
    step("swapped");
    return true;
}
