#pragma once
// Runs the game without a window: fixed frames of 1/60 s, scripted input, then
// an end-of-run step given the engine as the last frame left it (the JSON dump,
// or a screenshot and the dump). The drawn frames of a display of --frame-rate
// frames a second are simulated around the game's frames (FrameLoop), so the
// screenshot shows the last drawn frame between two game frames as a window
// would. Also the steps a windowed run shares with it.
//
// Exit codes: 0 on success, 2 for a bad argument, an unknown scene, a content
// error or a file that cannot be read or written (one line on `err`).
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/runner/command_line.h"
#include "core/input/input_script.h"

namespace bm {

class Engine;

// Given the engine after the last frame; returns the run's exit code.
using EndOfRun = std::function<int(Engine& engine)>;

// Sets up the engine, loads the scene, runs the frames and hands the engine to `endOfRun`.
int runHeadless(const CommandLine& cl, std::ostream& err, const EndOfRun& endOfRun);
// The plain headless run, which ends with the dump.
int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err);

// The --input script (an empty one without --input); nothing, after one line on `err`,
// when it cannot be read.
std::optional<InputScript> readInputScript(const CommandLine& cl, std::ostream& err);
// The final state as --dump asks: to `out` for "-", to the file otherwise, nothing without --dump.
int writeDump(const Engine& engine, const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace bm
