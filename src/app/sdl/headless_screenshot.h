#pragma once
// `--headless ... --screenshot FILE`: the headless run (frames of 1/60 s,
// scripted input, optional dump), with frame N drawn by the software renderer
// into FILE as a PNG. Needs no display.
#include <iosfwd>

#include "app/runner/command_line.h"

namespace bm {

// Exit code: 0 on success, 2 for bad input, content or an unwritable file (one line on `err`).
int runHeadlessScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace bm
