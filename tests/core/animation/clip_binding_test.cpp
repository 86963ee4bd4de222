/*
 * Plays clips whose tracks write to the objects under a loaded hero and checks the written values
 * after each step. Each test registers its controller as "tracks", the name the Animator in kHero
 * refers to, and then loads the scene. Track paths start at the Animator's own object, with "/"
 * between levels; a track without a path writes to that object itself.
 */
#include "core/animation/clip_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/animation/animation_fixture.h"

namespace bm {
namespace {

using ClipBindingTest = test::AnimationTest;

// A hero whose body is tinted, whose shield starts off, and whose arm and hand move.
constexpr const char* kHero = R"({"objects": [{"name": "Hero", "components": [
    {"type": "Recorder"}, {"type": "Animator", "fields": {"controller": "tracks"}}],
  "children": [{"name": "Body", "components": [{"type": "TintProbe"}]},
               {"name": "Shield", "active": false},
               {"name": "Arm", "children": [{"name": "Hand"}]}]}]})";

// One clip drives five targets at once. Colours, floats, positions and scales are interpolated
// between keys, while a flag holds its value until the next key.
TEST_F(ClipBindingTest, TracksSetColoursFlagsTransformsAndFloatFieldsOnChildren) {
    controller(R"({"states": [{"name": "Flash", "clip": {"length": 1, "tracks": [
        {"property": "color", "path": "Body", "component": "TintProbe", "field": "color",
         "keys": [[0, [1, 1, 1, 1]], [1, [0, 0, 1, 0.5]]]},
        {"property": "float", "path": "Body", "component": "TintProbe", "field": "amount", "keys": [[0, 0], [1, 10]]},
        {"property": "active", "path": "Shield", "keys": [[0, false], [0.5, true]]},
        {"property": "position", "path": "Arm/Hand", "keys": [[0, [0, 0]], [1, [2, 4]]]},
        {"property": "scale", "path": "Arm", "keys": [[0, [1, 1]], [1, [3, 3]]]}]}}]})",
               "tracks");
    f.load(kHero);
    GameObject& hero = *f.find("Hero");
    GameObject& body = *hero.findChild("Body");
    GameObject& shield = *hero.findChild("Shield");
    GameObject& arm = *hero.findChild("Arm");
    GameObject& hand = *arm.findChild("Hand");
    auto& tint = *body.getComponent<test::TintProbe>();
    f.setFrameTime(0.25f);

    // At 0.25 s a quarter of the way is done: red goes 1 to 0.75, alpha 1 to 0.875, the amount
    // reaches 2.5, the hand (0.5, 1) and the scale 1 + 2 * 0.25 = 1.5. Quarters are exact in
    // floats, so plain equality works.
    f.step();
    EXPECT_EQ(tint.color, (Color{0.75f, 0.75f, 1.0f, 0.875f}));
    EXPECT_FLOAT_EQ(tint.amount, 2.5f);
    EXPECT_FALSE(shield.activeSelf());
    EXPECT_EQ(hand.transform().localPosition(), (Vec2{0.5f, 1.0f}));
    EXPECT_EQ(arm.transform().localScale(), (Vec2{1.5f, 1.5f}));

    f.step();
    EXPECT_TRUE(shield.activeSelf()) << "the flag switches at its key, 0.5 s";
    // The clip does not loop: its last values hold.
    f.step(6);
    EXPECT_EQ(tint.color, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(tint.amount, 10.0f);
    EXPECT_EQ(hand.transform().localPosition(), (Vec2{2.0f, 4.0f}));
    EXPECT_EQ(arm.transform().localScale(), (Vec2{3.0f, 3.0f}));
    EXPECT_EQ(f.field(tint, "color"), nlohmann::json::parse("[0, 0, 1, 0.5]"))
        << "written through the registered field";
}

// Track 0 names a child that does not exist; track 1 names a real child that lacks the component.
// Both come before the valid track, so a binding that gave up at the first failure would leave the
// scale unset.
TEST_F(ClipBindingTest, AMissingTargetIsReportedOnceAndTheOtherTracksStillPlay) {
    controller(R"({"parameters": [{"name": "again", "type": "trigger"}],
      "states": [{"name": "Pulse", "clip": {"length": 0.5, "tracks": [
        {"property": "active", "path": "Ghost", "keys": [[0, true]]},
        {"property": "color", "path": "Shield", "component": "TintProbe", "field": "color", "keys": [[0, [1, 0, 0]]]},
        {"property": "scale", "path": "Arm", "keys": [[0, [2, 2]]]}]}}],
      "transitions": [{"from": "any", "to": "Pulse", "conditions": [{"parameter": "again"}],
                       "canTransitionToSelf": true}]})",
               "tracks");
    f.load(kHero);
    GameObject& hero = *f.find("Hero");
    f.step();
    EXPECT_EQ(hero.findChild("Arm")->transform().localScale(), (Vec2{2.0f, 2.0f}));
    // Entering the state again binds again, without repeating the warnings.
    hero.getComponent<Animator>()->SetTrigger("again");
    f.step(2);
    EXPECT_EQ(warnings("clip 'tracks.Pulse' track 0 on 'Hero': no child 'Ghost'"), 1);
    EXPECT_EQ(warnings("clip 'tracks.Pulse' track 1 on 'Hero': 'Hero/Shield' has no TintProbe with a field 'color'"),
              1);
}

// The active track has no path, so it switches off the hero that carries the Animator. Time
// reaches 0.5 s in the second step; the remaining two run with the object off.
TEST_F(ClipBindingTest, ATrackThatSwitchesOffItsOwnObjectStopsTheAnimatorCleanly) {
    controller(R"({"states": [{"name": "Vanish", "clip": {"length": 1, "tracks": [
        {"property": "active", "keys": [[0, true], [0.5, false]]},
        {"property": "scale", "path": "Arm", "keys": [[0, [1, 1]], [1, [5, 5]]]}],
        "events": [{"time": 0.5, "operation": "Ping"}]}}]})",
               "tracks");
    f.load(kHero);
    GameObject& hero = *f.find("Hero");
    f.setFrameTime(0.25f);
    f.step(4);
    EXPECT_FALSE(hero.activeSelf());
    EXPECT_TRUE(hero.getComponent<test::Recorder>()->calls.empty())
        << "the event at the key that switched the object off does not fire";
    // Switched on again, it starts over from the default state's first key.
    hero.setActive(true);
    f.step();
    EXPECT_TRUE(hero.activeSelf());
    // One step from the start is 0.25 s, so the scale is 1 + 4 * 0.25 = 2. Had time resumed at 0.5
    // s, it would be larger.
    EXPECT_EQ(hero.findChild("Arm")->transform().localScale(), (Vec2{2.0f, 2.0f}));
}

}  // namespace
}  // namespace bm
