// brindlemoor: the game, in a window or headless. Built twice: as `brindlemoor-window`, with
// SDL, which runs everything; and as `brindlemoor`, without SDL, which runs headless itself
// and hands window and screenshot runs to `brindlemoor-window` (see window_launch.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/command_line.h"
#include "app/runner/guarded_run.h"
#include "app/runner/headless_runner.h"
#ifdef BRINDLEMOOR_HAS_SDL
#include "app/sdl/headless_screenshot.h"
#include "app/sdl/window_app.h"
#elif defined(BRINDLEMOOR_WINDOW_PROGRAM)
#include "app/runner/window_launch.h"
#endif

namespace {

int run(const std::vector<std::string>& args, [[maybe_unused]] char** argv) {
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
#ifdef BRINDLEMOOR_HAS_SDL
    if (cl.headless && !cl.screenshotFile.empty()) return bm::runHeadlessScreenshot(cl, std::cout, std::cerr);
    if (!cl.headless) return bm::WindowApp(cl, std::cout, std::cerr).run();
#elif defined(BRINDLEMOOR_WINDOW_PROGRAM)
    if (!cl.headless || !cl.screenshotFile.empty())
        return bm::launchWindowProgram(BRINDLEMOOR_WINDOW_PROGRAM, argv, std::cerr);
#else
    if (!cl.headless || !cl.screenshotFile.empty()) {
        std::cerr
            << "brindlemoor: built without the SDL front end: no window and no screenshots; run with --headless\n";
        return 2;
    }
#endif
    return bm::runHeadless(cl, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    return bm::guardedRun([&] { return run({argv + 1, argv + argc}, argv); }, std::cerr);
}
