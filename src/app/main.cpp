// brindlemoor: the game, in a window or headless.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#ifdef BRINDLEMOOR_HAS_SDL
#include "app/sdl/headless_screenshot.h"
#include "app/sdl/window_app.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // `--touch` only concerns the window, so it is taken out before the shared command line.
    auto touch = std::find(args.begin(), args.end(), "--touch");
    const bool touchControls = touch != args.end();
    if (touchControls) args.erase(touch);
    bm::CommandLine cl;
    if (auto error = bm::CommandLine::parse(args, cl)) {
        std::cerr << "brindlemoor: " << *error << "\n";
        return 2;
    }
    if (cl.help) {
        std::cout << bm::CommandLine::usage()
                  << "  --touch           show the on-screen touch controls from the start\n";
        return 0;
    }
    if (cl.version) {
        std::cout << "brindlemoor " << BRINDLEMOOR_VERSION << "\n";
        return 0;
    }
#ifdef BRINDLEMOOR_HAS_SDL
    if (cl.headless && !cl.screenshotFile.empty()) return bm::runHeadlessScreenshot(cl, std::cout, std::cerr);
    if (!cl.headless) return bm::WindowApp(cl, bm::WindowOptions{touchControls}, std::cout, std::cerr).run();
#else
    if (!cl.headless || !cl.screenshotFile.empty()) {
        std::cerr
            << "brindlemoor: built without the SDL front end: no window and no screenshots; run with --headless\n";
        return 2;
    }
#endif
    return bm::runHeadless(cl, std::cout, std::cerr);
}
