// brindlemoor: the game, in a window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bm::CommandLine cl;
    if (auto error = bm::CommandLine::parse(args, cl)) {
        std::cerr << "brindlemoor: " << *error << "\n";
        return 2;
    }
    if (cl.help) {
        std::cout << bm::CommandLine::usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "brindlemoor " << BRINDLEMOOR_VERSION << "\n";
        return 0;
    }
    return bm::runHeadless(cl, std::cout, std::cerr);
}
