// The app with the tests' widget demo scene besides its own, so the driver tests can start the
// program itself on "--scene demo".
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "tests/support/demo/DemoScene.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::run_app(args, std::cout, std::cerr, demo::register_demo_scene);
}
