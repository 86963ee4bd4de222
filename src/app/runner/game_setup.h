#pragma once
// Makes an engine with every engine and game class registered and the content
// folder loaded, as the app and the tests both need it.
#include <memory>
#include <string>

#include "app/runner/command_line.h"
#include "core/engine/engine.h"

namespace bm {

// Null with the error when the content cannot be loaded.
std::unique_ptr<Engine> makeGameEngine(EngineOptions options, std::string& error);
// The content folder next to the binary's install, or the source tree's.
std::filesystem::path defaultContentRoot();
// What the command line asks of the engine: content and data folders and the seed.
EngineOptions engineOptions(const CommandLine& cl, bool headless);

}  // namespace bm
