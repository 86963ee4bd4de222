#pragma once
// The window and the screenshot live in a program of their own, `brindlemoor-window`, next
// to `brindlemoor`: SDL brings some seventy shared libraries whose loading took a headless
// run three times as long as all the rest of its start. `brindlemoor` runs headless itself
// and hands every other run over to that program, with the same arguments.
#include <iosfwd>

namespace bm {

// Replaces this process with the window program beside the running one; returns only when
// that fails, with exit code 2 after one line on `err`.
int launchWindowProgram(const char* programName, char** argv, std::ostream& err);

}  // namespace bm
