// The app: see app/App.h.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

// Skips argv[0], the program name, and returns run_app's result as the exit code.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::run_app(args, std::cout, std::cerr);
}
