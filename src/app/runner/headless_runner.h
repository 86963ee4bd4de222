#pragma once
// Runs the game without a window: fixed frames of 1/60 s, scripted input,
// and the final state dumped as JSON.
#include <iosfwd>

#include "app/runner/command_line.h"

namespace bm {

// Exit code: 0 on success, 2 for a bad argument, an unknown scene or a content error
// (one line on `err`).
int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace bm
