#pragma once
// The command line of `brindlemoor`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bm {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool windowed = false;
    bool touch = false;  // the on-screen touch controls from the start
    bool vsync = true;   // the window waits for the display's refresh (off: --no-vsync)
    std::string scene;  // empty: the first scene of the build list
    std::optional<uint64_t> frames;
    std::string inputFile;
    uint64_t seed = 1;
    // Drawn frames a second a headless run simulates (the game's own frames stay at 60 a second).
    double frameRate = 60.0;
    static constexpr double kMinFrameRate = 10.0;
    static constexpr double kMaxFrameRate = 1000.0;
    std::string dataDir;
    std::string contentDir;
    std::string dumpFile;  // "-" for standard output
    std::string screenshotFile;
    std::string recordFile;  // the window app writes the played input here as an input script

    // Nothing on success; otherwise the one-line reason.
    static std::optional<std::string> parse(const std::vector<std::string>& args, CommandLine& out);
    static std::string usage();
};

}  // namespace bm
