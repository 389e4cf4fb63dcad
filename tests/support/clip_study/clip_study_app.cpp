// The app with the test-only hand-off to the clip study besides its own scenes, so the study's
// driver scripts can start the program on "--scene clip_study_entry".
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "tests/support/clip_study/ClipStudyEntry.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::run_app(args, std::cout, std::cerr, clip_study_entry::register_scene);
}
