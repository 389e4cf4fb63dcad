#include "tests/support/SharedSeed.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/TestSettings.h"

namespace testkit {
namespace {

namespace fs = std::filesystem;

// A seed that has to make every video with ffmpeg on a loaded machine takes about a minute.
constexpr std::chrono::seconds kLockLimit{240};
constexpr std::chrono::milliseconds kLockPoll{50};
constexpr int kCopyAttempts = 5;
constexpr std::chrono::milliseconds kCopyRetryPause{20};

fs::path work_dir() {
    return fs::path(VESK_TEST_WORK_DIR);
}

fs::path root_path() {
    return work_dir() / "seed-root";
}

// Holds the seed lock of the build tree while it lives.
class SeedLock {
  public:
    SeedLock() {
        fs::create_directories(work_dir());
        fd_ = ::open((work_dir() / "seed.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) throw server::SeedError("the test seed's lock file cannot be opened");
        const auto deadline = std::chrono::steady_clock::now() + kLockLimit;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::close(fd_);
                throw server::SeedError("another test process kept the test seed locked");
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }
    ~SeedLock() {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    SeedLock(const SeedLock&) = delete;
    SeedLock& operator=(const SeedLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace

fs::path shared_media_cache() {
    return work_dir() / "seed-media";
}

void copy_shared_media_to(const fs::path& folder) {
    shared_seed_root();
    fs::create_directories(folder.parent_path());
    fs::copy(shared_media_cache(), folder, fs::copy_options::recursive);
}

void copy_shared_seed_to(const fs::path& folder) {
    const fs::path& root = shared_seed_root();
    fs::create_directories(folder.parent_path());
    // A server reading the shared root meanwhile makes and removes its databases' side files
    // (and empties its scratch folder): a copy that met one vanishing starts again.
    for (int attempt = 1;; ++attempt) {
        try {
            fs::copy(root, folder, fs::copy_options::recursive);
            return;
        } catch (const fs::filesystem_error&) {
            if (attempt == kCopyAttempts) throw;
            fs::remove_all(folder);
            std::this_thread::sleep_for(kCopyRetryPause);
        }
    }
}

server::SeedOptions seed_options(const fs::path& data_root) {
    server::SeedOptions options;
    options.seed_dir = fs::path(VESK_ASSETS_DIR) / "seed";
    options.data_root = data_root;
    options.clip_key = kClipKey;
    options.zip_password = kZipPw;
    options.media_cache = shared_media_cache();
    return options;
}

const fs::path& shared_seed_root() {
    static const fs::path root = [] {
        SeedLock lock;
        // A seed builds beside its target and renames it into place: a root that is there is
        // whole.
        if (!fs::exists(root_path())) server::seed_data_root(seed_options(root_path()));
        return root_path();
    }();
    return root;
}

void reseed_shared_root() {
    SeedLock lock;
    const fs::path fresh = work_dir() / "seed-root.fresh";
    const fs::path old = work_dir() / "seed-root.old";
    fs::remove_all(fresh);
    fs::remove_all(old);
    server::seed_data_root(seed_options(fresh));
    if (fs::exists(root_path())) fs::rename(root_path(), old);
    fs::rename(fresh, root_path());
    fs::remove_all(old);
}

}  // namespace testkit
