#pragma once
// A folder that cannot be deleted while the guard lives, for tests of deletion failures: a file
// inside it is marked immutable when the tests run as root (who may delete anything else), or
// the folder loses its write permission otherwise. ok() is false when neither could be done
// (the test should then skip). The guard undoes the mark, so the test's folder can be removed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace testkit {

class Undeletable {
  public:
    explicit Undeletable(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        pin_ = folder_ / "pinned";
        std::ofstream(pin_) << "pinned";
        if (::geteuid() == 0) {
            ok_ = set_immutable(true);
        } else {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
            ok_ = true;
        }
    }
    ~Undeletable() {
        if (::geteuid() == 0)
            set_immutable(false);
        else
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
    }
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;

    bool ok() const { return ok_; }

  private:
    bool set_immutable(bool on) {
        const int fd = ::open(pin_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path folder_;
    std::filesystem::path pin_;
    bool ok_ = false;
};

}  // namespace testkit
