/*
 * Turns the argument list into a CommandLine and holds the help text. Arguments are read from left
 * to right in one pass, each writing its field at once, and the rules about combinations of
 * options are checked after the pass. The first problem found ends the parse with a one-line
 * reason. Numbers go through two strict helpers that refuse a value with stray characters instead
 * of reading part of it.
 */
#include "app/runner/command_line.h"

#include <charconv>

namespace bm {

namespace {
// Builds the number digit by digit, so "120" goes 1, 12, 120. At most 18 characters are accepted,
// leading zeros included: the largest value, 999999999999999999, fits in 64 bits, so the
// multiplication cannot overflow.
std::optional<uint64_t> parseCount(const std::string& s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    return v;
}
// A plain decimal number ("144", "59.94"): no sign, exponent, spaces or trailing text.
std::optional<double> parseRate(const std::string& s) {
    // from_chars alone would also take a minus sign, an exponent, "inf" or "nan"; the character
    // filter rules these out first.
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A text such as "1.2.3" passes the filter, but from_chars stops at the second dot, so the end
    // check refuses it.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

// On failure, `out` keeps the fields set before the bad argument, so a caller should use it only
// when nothing is returned. When an option is repeated, the last value wins.
std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args, CommandLine& out) {
    bool frameRateGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves `i` past it, so the loop doesn't read it
        // as an option. It is taken whatever it looks like, which is how "--dump -" works.
        auto value = [&](std::string& into) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return a + " needs a value";
            into = args[++i];
            return std::nullopt;
        };
        std::optional<std::string> err;
        std::string v;
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--version") out.version = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--windowed") out.windowed = true;
        else if (a == "--touch") out.touch = true;
        else if (a == "--no-vsync") out.vsync = false;
        else if (a == "--scene") err = value(out.scene);
        else if (a == "--input") err = value(out.inputFile);
        else if (a == "--data-dir") err = value(out.dataDir);
        else if (a == "--content-dir") err = value(out.contentDir);
        else if (a == "--dump") err = value(out.dumpFile);
        else if (a == "--screenshot") err = value(out.screenshotFile);
        else if (a == "--record") err = value(out.recordFile);
        else if (a == "--frame-rate") {
            err = value(v);
            if (!err) {
                auto rate = parseRate(v);
                // Both limits are allowed: 10 and 1000 pass, 9.9 is refused. The message spells
                // the limits out, so change it together with the constants.
                if (!rate || *rate < kMinFrameRate || *rate > kMaxFrameRate)
                    return "--frame-rate needs a number of frames a second from 10 to 1000, got '" + v + "'";
                out.frameRate = *rate;
                // Needed because an explicit "--frame-rate 60" leaves the same value as the
                // default.
                frameRateGiven = true;
            }
        } else if (a == "--frames" || a == "--seed") {
            err = value(v);
            if (!err) {
                auto n = parseCount(v);
                if (!n) return a + " needs a whole number, got '" + v + "'";
                if (a == "--frames") out.frames = *n;
                else out.seed = *n;
            }
        } else return "unknown argument '" + a + "' (see --help)";
        if (err) return err;
    }
    // These checks wait until all arguments are read, so the order of options doesn't matter. They
    // test whether `frames` was given, not its value, so "--frames 0" satisfies them.
    if (out.headless && !out.frames && !out.help && !out.version) return "--headless needs --frames N";
    if (!out.screenshotFile.empty() && !out.frames) return "--screenshot needs --frames N";
    if (frameRateGiven && !out.headless)
        return "--frame-rate simulates a display in a --headless run; the window follows its own";
    if (!out.recordFile.empty() && out.headless) return "--record records a game played in the window, not --headless";
    return std::nullopt;
}

// The limits and defaults in this text are typed by hand; keep them in step with the fields of
// CommandLine.
std::string CommandLine::usage() {
    return "usage: brindlemoor [--windowed] [--touch] [--no-vsync] [--scene NAME] [--frames N]\n"
           "                   [--screenshot FILE] [--record FILE] [--data-dir DIR]\n"
           "       brindlemoor --headless --scene NAME --frames N [--input FILE] [--seed N]\n"
           "                   [--frame-rate HZ] [--data-dir DIR] [--dump FILE|-] [--content-dir DIR]\n"
           "       brindlemoor --help | --version\n"
           "\n"
           "  --headless        no window and no sound; frames of 1/60 s\n"
           "  --scene NAME      start in this scene of the build list\n"
           "  --frames N        run N frames (of 1/60 s of game time), then stop\n"
           "  --frame-rate HZ   with --headless: draw HZ frames a second (10 to 1000, default 60);\n"
           "                    the game's frames and the dump stay the same\n"
           "  --input FILE      scripted input (docs/input-format.md)\n"
           "  --seed N          seed of the random generator (default 1)\n"
           "  --data-dir DIR    folder of the settings store\n"
           "  --dump FILE|-     write the final state as JSON (docs/dump-format.md)\n"
           "  --content-dir DIR content folder (default: the installed content)\n"
           "  --screenshot FILE render the last frame to a PNG\n"
           "  --windowed        keep a window instead of full screen\n"
           "  --touch           show the on-screen touch controls from the start\n"
           "  --no-vsync        do not wait for the display's refresh (frames may tear)\n"
           "  --record FILE     write the input played in the window as an input script;\n"
           "                    the game's frames last 1/60 s of game time at any display\n"
           "                    rate, so it replays the same run with --headless --input FILE\n";
}

}  // namespace bm
