/*
 * Parses short clips from inline JSON and checks three things: which events a stretch of time
 * passes, what the tracks give at a moment, and how faulty clips are reported. Parsing needs the
 * engine's assets and its registered types, because tracks are matched against real component
 * fields while the clip is read. The parsed clip is then asked directly with times, so no object
 * has to be animated.
 */
#include "core/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/animation_fixture.h"

namespace bm {
namespace {

using Json = nlohmann::json;

class AnimationClipTest : public test::AnimationTest {
protected:
    std::shared_ptr<const AnimationClip> parse(const std::string& json) {
        // The path given here is the one the error test expects to find in the messages.
        LoadContext ctx{f.engine().assets(), "clips/flash.json", "", "", {}};
        return AnimationClip::parse(Json::parse(json), ctx, "flash", f.engine().types());
    }
    // Key times passed between `from` and `to`, as "<event time>@<loop>".
    static std::vector<std::string> passes(const AnimationClip& clip, double from, double to, bool includeFrom) {
        std::vector<std::string> out;
        clip.forEachEventPassed(from, to, includeFrom, [&](const ClipEvent& e) {
            // std::get throws if the argument is not a string, so clips handed to this helper need
            // a string argument on each event.
            out.push_back(std::get<std::string>(e.argument));
            return true;
        });
        return out;
    }
};

TEST_F(AnimationClipTest, EventsArePassedOncePerKeyTimeAcrossFramesJumpsAndLoops) {
    // Listed with the end first on purpose: the expected results are in time order, so they cannot
    // follow the order in the file.
    const char* events = R"("events": [{"time": 1, "operation": "E", "argument": "end"},
                                     {"time": 0, "operation": "E", "argument": "start"},
                                     {"time": 0.5, "operation": "E", "argument": "mid"}])";
    auto once = parse(std::string(R"({"length": 1, )") + events + "}");
    auto loop = parse(std::string(R"({"length": 1, "loop": true, )") + events + "}");
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        // A plain pointer into `once` or `loop`, which own the clips and have to outlive the
        // cases.
        const AnimationClip* clip;
        double from, to;
        bool includeFrom;
        V expected;
    };
    // A step covers the times after `from` up to and including `to`, and includeFrom adds `from`
    // itself. That is how a key on a frame boundary is passed by one frame and not by both. At a
    // loop boundary the end of one loop and the start of the next share a moment and come in that
    // order. From 0.4 to 2.6 the keys fall at 0.5, 1, 1, 1.5, 2, 2 and 2.5, which makes seven.
    const std::vector<Case> cases = {
        {"entry passes the key at 0", once.get(), 0, 0.1, true, {"start"}},
        {"a later frame from 0 does not", once.get(), 0, 0.1, false, {}},
        {"a key exactly at the frame's end is passed", once.get(), 0.25, 0.5, false, {"mid"}},
        {"and not again by the next frame", once.get(), 0.5, 0.75, false, {}},
        {"a jump over the whole clip passes each key once", once.get(), 0, 5, true, {"start", "mid", "end"}},
        {"the end of a clip that does not loop is passed once", once.get(), 0.9, 1.3, false, {"end"}},
        {"past its end nothing more", once.get(), 1.3, 9, false, {}},
        {"a frame across a loop boundary", loop.get(), 0.9, 1.1, false, {"end", "start"}},
        {"a jump over several loops passes every key of each",
         loop.get(),
         0.4,
         2.6,
         false,
         {"mid", "end", "start", "mid", "end", "start", "mid"}},
        {"a frame that does not move passes nothing", loop.get(), 1.2, 1.2, false, {}},
        // An authored speed of ten million: the work of one frame stays bounded.
        {"a jump over millions of loops passes the keys of the last four only",
         loop.get(),
         0.4,
         1e7 + 0.6,
         false,
         {"start", "mid", "end", "start", "mid", "end", "start", "mid", "end", "start", "mid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(passes(*c.clip, c.from, c.to, c.includeFrom), c.expected);
    }
    // Even where a double no longer tells the loops apart, the walk ends.
    EXPECT_LE(passes(*loop, 1e300, 2e300, false).size(), 3u * AnimationClip::kMaxPassesPerStep);
    // Returning false stops the walk.
    int seen = 0;
    // The lambda answers true for the first event and false for the second, so the count stays at
    // 2 although ten loops lie ahead.
    loop->forEachEventPassed(0, 10, true, [&](const ClipEvent&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

TEST_F(AnimationClipTest, TracksBlendOrHoldBetweenKeysAndHoldOutsideThem) {
    // The first two tracks have the same keys and differ just in interpolation, so each moment
    // below can compare blending with holding. The colour track mixes both notations, and its
    // second key leaves out alpha, which then counts as 1.
    auto clip = parse(R"({"length": 2, "tracks": [
        {"property": "float", "component": "TintProbe", "field": "amount", "keys": [[0.5, 1], [1.5, 3]]},
        {"property": "float", "component": "TintProbe", "field": "amount", "interpolation": "constant",
         "keys": [[0.5, 1], [1.5, 3]]},
        {"property": "color", "component": "TintProbe", "field": "color", "keys": [[0, "#ff000080"], [2, [0, 0, 1]]]},
        {"property": "active", "keys": [[0, false], [1, true]]}]})");
    struct Case {
        float time;
        float linear, stepped;
    };
    for (const Case& c :
         std::vector<Case>{{0, 1, 1}, {0.5f, 1, 1}, {1, 2, 1}, {1.25f, 2.5f, 1}, {1.5f, 3, 3}, {2, 3, 3}}) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(clip->tracks[0].sample(c.time)[0], c.linear);
        EXPECT_FLOAT_EQ(clip->tracks[1].sample(c.time)[0], c.stepped);
    }
    // Halfway from red to blue both channels stand at one half. Alpha runs from 128/255 to 1 and
    // is about 0.75 here.
    auto mid = clip->tracks[2].sample(1);
    EXPECT_FLOAT_EQ(mid[0], 0.5f);
    EXPECT_FLOAT_EQ(mid[2], 0.5f);
    EXPECT_NEAR(mid[3], (128.0f / 255.0f + 1.0f) / 2.0f, 1e-6f);
    // A flag is sampled as 0 or 1 and switches at its key, with no blend just before it.
    EXPECT_EQ(clip->tracks[3].sample(0.99f)[0], 0.0f);
    EXPECT_EQ(clip->tracks[3].sample(1.0f)[0], 1.0f);
    // Looping clips wrap their time; others hold the end.
    EXPECT_FLOAT_EQ(clip->localTime(3.5), 2.0f);
    auto loop = parse(R"({"length": 2, "loop": true})");
    // One whole loop of 2 s is taken off 3.5, which leaves 1.5.
    EXPECT_FLOAT_EQ(loop->localTime(3.5), 1.5f);
}

TEST_F(AnimationClipTest, FaultyClipsAreErrorsNamingTheTrackOrEventAndTheField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each clip breaks a single rule, so the expected message does not depend on the order of the
    // checks. Tracks, events and keys are counted from 0, so 'keys[1]' is the second key. A key or
    // event may lie on the clip's very end but not after it, and a float track does not accept an
    // int field.
    const std::vector<Case> cases = {
        {R"({"loop": true})", "field 'length': missing"},
        {R"({"length": 0})", "field 'length': a clip lasts more than 0 seconds"},
        {R"({"length": 1, "speed": 2})", "field 'speed': unknown key"},
        {R"({"length": 1, "tracks": [{"property": "rotation", "keys": [[0, 1]]}]})",
         "object 'track 0': field 'property': expected \"color\""},
        {R"({"length": 1, "tracks": [{"property": "active", "keys": []}]})",
         "object 'track 0': field 'keys': a track needs at least one key"},
        {R"({"length": 1, "tracks": [{"property": "active", "keys": [[0, true], [2, false]]}]})",
         "object 'track 0': field 'keys[1]': key time 2 is outside the clip (0..1 s)"},
        {R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0.5, [1, 1]], [0.2, [2, 2]]]}]})",
         "object 'track 0': field 'keys[1]': keys must be in time order"},
        {R"({"length": 1, "tracks": [{"property": "position", "keys": [[0, 3]]}]})",
         "object 'track 0': field 'keys[0]': expected [x, y]"},
        {R"({"length": 1, "tracks": [{"property": "active", "keys": [[0, 1]]}]})",
         "object 'track 0': field 'keys[0]': expected true or false"},
        {R"({"length": 1, "tracks": [{"property": "active", "interpolation": "linear", "keys": [[0, true]]}]})",
         "object 'track 0': field 'interpolation': an active flag cannot blend"},
        {R"({"length": 1, "tracks": [{"property": "active", "component": "TintProbe", "keys": [[0, true]]}]})",
         "object 'track 0': field 'component': only colour and float tracks name a component and field"},
        {R"({"length": 1, "tracks": [{"property": "color", "component": "Sprite", "field": "color", "keys": [[0, [1, 1, 1]]]}]})",
         "object 'track 0': field 'component': unknown class 'Sprite'"},
        {R"({"length": 1, "tracks": [{"property": "color", "component": "TintProbe", "field": "tint", "keys": [[0, [1, 1, 1]]]}]})",
         "object 'track 0': field 'field': class 'TintProbe' has no field 'tint'"},
        {R"({"length": 1, "tracks": [{"property": "float", "component": "TintProbe", "field": "count", "keys": [[0, 1]]}]})",
         "object 'track 0': field 'field': field 'count' of 'TintProbe' is of type int, not float"},
        {R"({"length": 1, "tracks": [{"property": "color", "component": "TintProbe", "field": "color", "keys": [[0, "red"]]}]})",
         "object 'track 0': field 'keys[0]': expected [r, g, b(, a)]"},
        {R"({"length": 1, "events": [{"operation": "Hit"}]})", "object 'event 0': field 'time': missing"},
        {R"({"length": 1, "events": [{"time": 1.5, "operation": "Hit"}]})",
         "object 'event 0': field 'time': event time 1.5 is outside the clip (0..1 s)"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": ""}]})",
         "object 'event 0': field 'operation': expected a non-empty string"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": "Hit", "argument": [1, 2]}]})",
         "object 'event 0': field 'argument': expected a bool, int, float or string argument"},
    };
    // The parsed clip is dropped, as just the error counts. Both the file path and the detail text
    // are handed over for comparison.
    for (const Case& c : cases)
        expectLoadError([&](const std::string& json) { parse(json); }, c.json, "clips/flash.json", c.expected);
}

TEST_F(AnimationClipTest, EventArgumentsKeepTheirJsonTypes) {
    auto clip = parse(R"({"length": 1, "events": [
        {"time": 0, "operation": "A"}, {"time": 0.1, "operation": "B", "argument": true},
        {"time": 0.2, "operation": "C", "argument": 3}, {"time": 0.3, "operation": "D", "argument": 0.5},
        {"time": 0.4, "operation": "E", "argument": "LevelSelect"}]})");
    // Stops the test if an event is missing, because the lines below index the list. The events
    // are already written in time order, so their positions match the text.
    ASSERT_EQ(clip->events.size(), 5u);
    // An event without an argument holds the empty alternative, which is different from false, 0
    // or an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip->events[0].argument));
    EXPECT_EQ(std::get<bool>(clip->events[1].argument), true);
    // A whole number stays an int and is not widened to float; std::get with the wrong type would
    // throw.
    EXPECT_EQ(std::get<int>(clip->events[2].argument), 3);
    EXPECT_EQ(std::get<float>(clip->events[3].argument), 0.5f);
    EXPECT_EQ(std::get<std::string>(clip->events[4].argument), "LevelSelect");
}

}  // namespace
}  // namespace bm
