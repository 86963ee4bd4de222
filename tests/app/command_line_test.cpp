/*
 * Checks how CommandLine::parse turns a list of arguments, given without a program name, into
 * fields or an error. The result is empty on success and holds a message on failure, so good cases
 * test that it is false and bad ones compare the whole text. Each call fills a fresh CommandLine,
 * which keeps one case's options out of the next and lets defaults be seen where an option was
 * left out.
 */
#include "app/runner/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, AFullHeadlessCommandIsRead) {
    CommandLine cl;
    // The \"-\" after --dump must be taken as that option's value although it starts with a dash.
    auto error = CommandLine::parse({"--headless", "--scene", "Tiny", "--frames", "120", "--input", "walk.input",
                                     "--seed", "42", "--data-dir", "/tmp/d", "--dump", "-", "--content-dir", "c"},
                                    cl);
    // ASSERT stops the test on a failed parse, since the field checks below would only add noise;
    // the message is read only when there is one.
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.scene, "Tiny");
    EXPECT_EQ(cl.frames, 120u);
    EXPECT_EQ(cl.inputFile, "walk.input");
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.dumpFile, "-");
    EXPECT_EQ(cl.contentDir, "c");
}

TEST(CommandLineTest, AWindowedCommandIsReadAndTouchIsOffUnlessAsked) {
    CommandLine cl;
    auto error = CommandLine::parse(
        {"--windowed", "--touch", "--scene", "Sandbox", "--frames", "300", "--screenshot", "shot.png"}, cl);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(cl.windowed);
    EXPECT_TRUE(cl.touch);
    EXPECT_TRUE(cl.vsync) << "vertical sync is on unless turned off";
    EXPECT_FALSE(cl.headless);
    EXPECT_EQ(cl.scene, "Sandbox");
    EXPECT_EQ(cl.frames, 300u);
    EXPECT_EQ(cl.screenshotFile, "shot.png");

    // Separate objects are needed here: reusing `cl` would show the values set above instead of
    // the defaults.
    CommandLine plain;
    ASSERT_FALSE(CommandLine::parse({"--windowed"}, plain));
    EXPECT_FALSE(plain.touch);
    CommandLine tearing;
    ASSERT_FALSE(CommandLine::parse({"--no-vsync"}, tearing));
    EXPECT_FALSE(tearing.vsync);
    // A flag takes no value: what follows it is read as the next argument.
    CommandLine followed;
    // --touch does not swallow \"yes\", so the error names \"yes\" and not the flag.
    EXPECT_EQ(CommandLine::parse({"--touch", "yes"}, followed), "unknown argument 'yes' (see --help)");
}

TEST(CommandLineTest, AHeadlessRunSimulatesADisplayOfTheFrameRateGiven) {
    struct Case {
        const char* value;
        // 10 and 1000 are the two ends of the allowed range and must both pass; \"120.\" shows
        // that a point without digits after it is accepted.
        double rate;
    } cases[] = {{"144", 144.0}, {"59.94", 59.94}, {"10", 10.0}, {"1000", 1000.0}, {"120.", 120.0}};
    for (const Case& c : cases) {
        CommandLine cl;
        auto error = CommandLine::parse({"--headless", "--frames", "5", "--frame-rate", c.value}, cl);
        ASSERT_FALSE(error) << c.value << ": " << *error;
        EXPECT_DOUBLE_EQ(cl.frameRate, c.rate) << c.value;
    }
    CommandLine plain;
    ASSERT_FALSE(CommandLine::parse({"--headless", "--frames", "5"}, plain));
    // Without --frame-rate a headless run gets 60 frames a second.
    EXPECT_EQ(plain.frameRate, 60.0);
}

TEST(CommandLineTest, HelpAndVersionNeedNothingElse) {
    // \"--headless --help\" is the telling case: --headless without --frames is an error on its
    // own, so help must lift that demand.
    for (Args args : {Args{"--help"}, Args{"-h"}, Args{"--headless", "--help"}, Args{"--version"}}) {
        CommandLine cl;
        EXPECT_FALSE(CommandLine::parse(args, cl)) << args[0];
        EXPECT_TRUE(cl.help || cl.version);
    }
    const std::string usage = CommandLine::usage();
    // Looks for fragments only, so the usage text can be reworded or laid out anew as long as
    // these spellings remain.
    for (const char* option :
         {"--headless --scene NAME --frames N", "--touch", "--windowed", "--no-vsync", "--screenshot FILE",
          "--dump FILE|-", "--input FILE", "--seed N", "--data-dir DIR", "--content-dir DIR", "--frame-rate HZ"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The exact wording is compared, so changing a message in the parser means changing it here too.
TEST(CommandLineTest, BadArgumentsGiveOneReason) {
    struct Case {
        Args args;
        const char* error;
    };
    // The values sit close to the limits of what is accepted: 9.99 and 1000.5 lie just outside the
    // frame rate range, and \" 60\" fails for its leading space alone. \"1e3\" is a number but not
    // written as a whole one, and 9999999999999999999 is above the largest signed 64-bit value,
    // about 9.22e18. The last row has a valid rate and fails only because --headless is absent.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus' (see --help)"},
        {{"Tiny"}, "unknown argument 'Tiny' (see --help)"},
        {{"--headless", "--scene", "Tiny"}, "--headless needs --frames N"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "-1"}, "--frames needs a whole number, got '-1'"},
        {{"--headless", "--frames", "1e3"}, "--frames needs a whole number, got '1e3'"},
        {{"--headless", "--frames", ""}, "--frames needs a whole number, got ''"},
        {{"--headless", "--frames", "9999999999999999999"}, "--frames needs a whole number, got '9999999999999999999'"},
        {{"--seed", "abc"}, "--seed needs a whole number, got 'abc'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--dump"}, "--dump needs a value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--headless", "--frames", "1", "--frame-rate"}, "--frame-rate needs a value"},
        {{"--headless", "--frames", "1", "--frame-rate", "9.99"},
         "--frame-rate needs a number of frames a second from 10 to 1000, got '9.99'"},
        {{"--headless", "--frames", "1", "--frame-rate", "1000.5"},
         "--frame-rate needs a number of frames a second from 10 to 1000, got '1000.5'"},
        {{"--headless", "--frames", "1", "--frame-rate", "1.2.3"},
         "--frame-rate needs a number of frames a second from 10 to 1000, got '1.2.3'"},
        {{"--headless", "--frames", "1", "--frame-rate", " 60"},
         "--frame-rate needs a number of frames a second from 10 to 1000, got ' 60'"},
        {{"--frames", "1", "--frame-rate", "144"},
         "--frame-rate simulates a display in a --headless run; the window follows its own"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        auto error = CommandLine::parse(c.args, cl);
        // Must be ASSERT: the lines below read the message, which does not exist if the parse
        // succeeded.
        ASSERT_TRUE(error) << c.args[0];
        EXPECT_EQ(*error, c.error);
        // Keeps each reason to a single line, without a line break even at its end.
        EXPECT_EQ(error->find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace bm
