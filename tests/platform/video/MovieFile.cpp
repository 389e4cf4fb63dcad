#include "MovieFile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace videotest {

bool make_movie(const std::filesystem::path& file) {
    std::vector<std::string> args = {"ffmpeg",    "-hide_banner",
                                     "-loglevel", "error",
                                     "-nostdin",  "-y",
                                     "-f",        "lavfi",
                                     "-i",        "testsrc=size=320x240:rate=25:duration=3",
                                     "-f",        "lavfi",
                                     "-i",        "sine=frequency=440:duration=3",
                                     "-c:v",      "libx264",
                                     "-pix_fmt",  "yuv420p",
                                     "-c:a",      "aac",
                                     "-shortest", file.string()};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(file);
}

}  // namespace videotest
