/*
 * Hands runHeadless a callback that draws the engine's state in memory, saves the picture as a PNG
 * and then writes the dump.
 */
#include "app/sdl/headless_screenshot.h"

#include <ostream>

#include "app/runner/headless_runner.h"
#include "app/sdl/offscreen_renderer.h"
#include "core/engine/engine.h"
#include "core/render/render_list.h"

namespace bm {

int runHeadlessScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    return runHeadless(cl, err, [&](Engine& engine) {
        OffscreenRenderer renderer(engine.log());
        if (!renderer.ok()) {
            err << "brindlemoor: " << renderer.error() << "\n";
            return 2;
        }
        // Only the last frame is looked at, so only it is drawn.
        RenderList list;
        list.build(engine);
        renderer.draw(list);
        std::string error;
        // A failed save returns before writeDump, so a dump is not written without its picture;
        // otherwise writeDump's result is the callback's.
        if (!renderer.savePng(cl.screenshotFile, error)) {
            err << "brindlemoor: " << error << "\n";
            return 2;
        }
        return writeDump(engine, cl, out, err);
    });
}

}  // namespace bm
