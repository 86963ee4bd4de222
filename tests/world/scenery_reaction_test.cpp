/*
 * Checks the small reactions of the scenery: animals and plants that respond when the player
 * enters their area, objects that answer to a certain tag, and decorations that run by themselves.
 * Most tests load a level, move something into an area, step a few frames so the contact is
 * noticed, then read animator state, sound counts and which objects are active. The trigger areas
 * lie 10 units apart and the player waits at x = 0 outside them all. Some animator triggers stay
 * set after being read, so they are cleared between entries.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/bodies/rigidbody_3d.h"
#include "core/ui/text.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

class SceneryReactionTest : public test::WorldScene {
protected:
    // The clips are registered in the constructor, ahead of the levels whose objects name them.
    SceneryReactionTest() {
        for (const char* clip : {"bird", "sheep", "turtle", "bottle", "wisp", "grass", "block", "arrow"}) addClip(clip);
    }
    // Each reaction's trigger area, 2 wide, at its own x; the player walks in by being put there.
    void load() {
        // The areas are 2 wide and centred 10 apart: the bird's spans x 9 to 11, the sheep's 19 to
        // 21. One visit therefore touches one area. Splash starts inactive so that its appearance
        // can be tested.
        json things = json::array(
            {thing("Bird", {10, 1.5f}, {2, 2}, {{{"type", "Bir1Interaction"}, {"fields", {{"bird1Anim", ref("Bird")}, {"birdFlySound", ref("Bird")}}}}}, false, "bird"),
             thing("Sheep", {20, 1.5f}, {2, 2}, {{{"type", "ShipRunning"}, {"fields", {{"sheepAnim", ref("Sheep")}, {"sheepRunSound", ref("Sheep")}}}}}, false, "sheep"),
             thing("Turtle", {30, 1.5f}, {2, 2}, {{{"type", "TurtleWalk"}, {"fields", {{"TurtleAnim", ref("Turtle")}, {"TurtleRoar", ref("Turtle")}, {"TurtleSplash", ref("Splash")}}}}}, false, "turtle"),
             thing("Bottle", {40, 1.5f}, {2, 2}, {{{"type", "BottleInteraction"}, {"fields", {{"bottleAnim", ref("Bottle")}, {"bottleSound", ref("Bottle")}}}}}, false, "bottle"),
             thing("Wisp", {50, 1.5f}, {2, 2}, {{{"type", "WispInteraction"}, {"fields", {{"wispAnim", ref("Wisp")}, {"wispSound", ref("Wisp")}}}}}, false, "wisp"),
             thing("Grass", {60, 1.5f}, {2, 2}, {{{"type", "GrassInteraction"}, {"fields", {{"grassAnim", ref("Grass")}}}}}),
             thing("GrassRight", {70, 1.5f}, {2, 2}, {{{"type", "GrassInteractionRight"}, {"fields", {{"grassAnim", ref("GrassRight")}}}}}),
             {{"id", "Splash"}, {"name", "Splash"}, {"active", false}}});
        loadLevel({}, things, {0, kRestY});
    }
    // Walks the player into the area at `x` and out again.
    void visit(float x) {
        // The player is set down directly at x, without walking through the areas in between. The
        // steps after each move let the entry, and then the exit, take effect; without the exit a
        // second visit would not be a new entry.
        player().transform().setPosition({x, kRestY});
        f.step(3);
        player().transform().setPosition({0, kRestY});
        f.step(3);
    }
    // Reads the trigger and clears it, so ask once per entry. A later true then means that the
    // trigger was set anew and is not left over from the visit before.
    bool triggerSet(const std::string& object, const std::string& trigger) {
        bool set = animatorOf(object).GetTrigger(trigger);
        animatorOf(object).ResetTrigger(trigger);
        return set;
    }
};

TEST_F(SceneryReactionTest, TheAnimalsGoOnceAndTheirSoundPlaysOnlyOnTheFirstEntry) {
    load();
    struct Case {
        const char* object;
        float x;
        const char* flag;
        const char* clip;
    } cases[] = {{"Bird", 10, "flyBird", "bird"}, {"Sheep", 20, "shipRunning", "sheep"}, {"Turtle", 30, "TurtleWalk", "turtle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Checked before the visit, so that the later true is known to come from the entry.
        EXPECT_FALSE(animatorOf(c.object).GetBool(c.flag));
        visit(c.x);
        EXPECT_TRUE(animatorOf(c.object).GetBool(c.flag));
        // The flag stays true either way, so it is the sound count that shows whether the second
        // entry was ignored.
        visit(c.x);
        EXPECT_TRUE(animatorOf(c.object).GetBool(c.flag)) << "never set back";
        EXPECT_EQ(playCount(c.clip), 1) << "two entries, one sound";
    }
    // Splash was loaded inactive and f.find returns active objects, so finding it means the turtle
    // switched it on.
    EXPECT_NE(f.find("Splash"), nullptr) << "the turtle's splash is shown";
}

TEST_F(SceneryReactionTest, TheBottleTheWispAndTheGrassReactOnEveryEntry) {
    load();
    struct Case {
        const char* object;
        float x;
        const char* trigger;
        const char* clip;  // null: no sound
    } cases[] = {{"Bottle", 40, "jiggle", "bottle"}, {"Wisp", 50, "WispJump", "wisp"},
                 {"Grass", 60, "Grass", nullptr}, {"GrassRight", 70, "GrassRight", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Plays add up over the visits, so the count must equal the entry number: 1 after the
        // first, 2 after the second.
        for (int entry = 1; entry <= 2; ++entry) {
            visit(c.x);
            EXPECT_TRUE(triggerSet(c.object, c.trigger)) << "entry " << entry;
            // The two grasses have no clip and are checked by their trigger alone.
            if (c.clip) {
                EXPECT_EQ(playCount(c.clip), entry);
            }
        }
    }
    EXPECT_FALSE(triggerSet("GrassRight", "Grass")) << "each grass has its own trigger";
}

TEST_F(SceneryReactionTest, AnotherTagOrObjectDoesNotSetTheAnimalsOff) {
    load();
    // A body without the player's tag, 0.5 wide, placed in the middle of the bird's area at x 9 to
    // 11. The player stays at x = 0, so any reaction could come only from the stone.
    json stone = {{"name", "Stone"},
                  {"position", {10, 1.5f}},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                    {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.5, 0.5}}}}}}}};
    // This load adds to the level already there: the bird is still looked up afterwards.
    f.load(json{{"objects", {stone}}}.dump());
    f.step(3);
    EXPECT_FALSE(animatorOf("Bird").GetBool("flyBird"));
    EXPECT_EQ(playCount("bird"), 0);
}

TEST_F(SceneryReactionTest, DestroyersSwitchOffOnlyWhatCarriesTheirTag) {
    loadLevel({}, json::array(
                      {{{"name", "Grass1"}, {"tag", "Grass"}, {"position", {10, 1.5f}},
                        {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}, {"isTrigger", true}}}}}}},
                       {{"name", "Block1"}, {"tag", "Block"}, {"position", {10, 3}},
                        {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}}}}},
                       {{"name", "Flower"}, {"tag", "Untagged"}, {"position", {10.5f, 2}},
                        {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}, {"isTrigger", true}}}}}}},
                       {{"id", "blockFx"}, {"name", "BlockFx"},
                        {"components", {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"emissionRate", 0}}}},
                                        {{"type", "AudioSource"}, {"fields", {{"clip", "block"}}}}}}},
                       {{"id", "grassFx"}, {"name", "GrassFx"},
                        {"components", {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"emissionRate", 0}}}},
                                        {{"type", "AudioSource"}, {"fields", {{"clip", "grass"}}}}}}},
                       {{"name", "Sword"}, {"position", {-10, 2}},
                        {"components",
                         {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                          {{"type", "BoxCollider2D"}, {"fields", {{"size", {3, 3}}, {"isTrigger", true}}}},
                          {{"type", "DestroyGrass"}, {"fields", {{"grassSound", ref("grassFx")}, {"grassEffect", ref("grassFx")}}}},
                          {{"type", "DestroyBoxBlock"}, {"fields", {{"blockSound", ref("blockFx")}, {"destroyEffect", ref("blockFx")}}}}}}}}));
    // The pointers are taken now because f.find no longer returns the objects once they are
    // switched off. They are deactivated and not destroyed, so activeSelf can still be asked.
    GameObject* grass = f.find("Grass1");
    GameObject* block = f.find("Block1");
    // The 3 x 3 area now covers x 8.5 to 11.5 and y 0.5 to 3.5, which overlaps the grass, the
    // block and the flower. What stays active is decided by tag and not by reach.
    f.find("Sword")->transform().setPosition({10, 2});
    f.step(3);
    EXPECT_FALSE(grass->activeSelf());
    EXPECT_FALSE(block->activeSelf());
    EXPECT_NE(f.find("Flower"), nullptr) << "other tags are ignored";
    // One body carries both destroyers, and each count of 1 shows that neither answered to the
    // other's tag.
    EXPECT_EQ(playCount("grass"), 1);
    EXPECT_EQ(playCount("block"), 1);
    // The effect is loaded with playOnAwake off, so it is playing because the grass was cut.
    EXPECT_TRUE(f.find("GrassFx")->getComponent<ParticleSystem>()->isPlaying);
}

TEST_F(SceneryReactionTest, AnArrowOnTheTargetReleasesTheCoins) {
    loadLevel({}, json::array(
                      {thing("Target", {10, 3}, {1, 1},
                             {{{"type", "ArrowScript"},
                               {"fields", {{"Arrow", ref("Arrow")}, {"Coins", ref("Coins")}, {"ArrowSound", ref("Target")}}}}},
                             false, "arrow"),
                       {{"id", "Coins"}, {"name", "Coins"}, {"active", false}},
                       {{"id", "Arrow"}, {"name", "Arrow"}, {"tag", "Arrows"}, {"position", {5, 3}},
                        {"components", {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                                        {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.5, 0.2}}}}}}}}}));
    player().transform().setPosition({10, kRestY});  // the player under the target does nothing
    f.step(3);
    // The coins begin inactive, so a null result means they are still held back.
    EXPECT_EQ(f.find("Coins"), nullptr);
    // Puts the arrow in the centre of the 1 x 1 target; until now it waited 5 units to the left.
    f.find("Arrow")->transform().setPosition({10, 3});
    f.step(3);
    EXPECT_NE(f.find("Coins"), nullptr);
    // A null result means that the arrow is out of play, whether destroyed or switched off.
    EXPECT_EQ(f.find("Arrow"), nullptr);
    EXPECT_EQ(playCount("arrow"), 1);
}

TEST_F(SceneryReactionTest, DecorationsRotateFadeAndRunAtRandomSpeeds) {
    json wheels = json::array();
    // Six wheels draw their speeds independently, which makes it practically impossible for all of
    // them to be equal by chance.
    for (int i = 0; i < 6; ++i)
        wheels.push_back({{"name", "Wheel" + std::to_string(i)},
                          {"components", {{{"type", "Animator"}, {"fields", {{"controller", "worldController"}}}},
                                          {{"type", "RandomAnimatorSpeed"}, {"fields", {{"low", 0.5}, {"high", 0.8}}}}}}});
    wheels.push_back({{"name", "Mill"}, {"components", {{{"type", "RotateObject"}, {"fields", {{"speed", 90}}}}}}});
    wheels.push_back({{"name", "Sign"}, {"components", {{{"type", "RectTransform"}},
                                                        {{"type", "Text"}, {"fields", {{"text", "Brindlemoor"}, {"color", {1, 0, 0, 0.5}}}}},
                                                        {{"type", "FadeText"}}}}});
    // The counterpart of Sign: it starts with zero alpha, so there is nothing to fade and its red
    // must stay.
    wheels.push_back({{"name", "Gone"}, {"components", {{{"type", "RectTransform"}},
                                                        {{"type", "Text"}, {"fields", {{"color", {1, 0, 0, 0}}}}},
                                                        {{"type", "FadeText"}}}}});
    loadLevel({}, wheels);
    // Both start values lie outside 0.5 to 0.8 on the far side, so the first wheel replaces them.
    float lowest = 9, highest = 0;
    for (int i = 0; i < 6; ++i) {
        float s = f.find("Wheel" + std::to_string(i))->getComponent<Animator>()->speed;
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 0.8f);
    EXPECT_GT(highest, lowest) << "each drew its own";

    Text& sign = *f.find("Sign")->getComponent<Text>();
    EXPECT_NEAR(sign.color.a, 0.49f, 1e-5f) << "one frame so far: 0.01 less";
    EXPECT_EQ(sign.color.r, 1.0f);
    EXPECT_EQ(sign.color.g, 1.0f) << "white from the first faded frame";
    // Sixty frames take away up to 0.6, more than the 0.49 that is left, so the label must have
    // reached zero by now.
    f.step(60);
    EXPECT_LE(sign.color.a, 0.0f + 1e-5f) << "0.01 a frame, whatever the frame time";
    Text& gone = *f.find("Gone")->getComponent<Text>();
    EXPECT_EQ(gone.color.g, 0.0f) << "a transparent label is left alone";

    float before = f.find("Mill")->transform().rotationZ();
    f.stepSeconds(0.5f);
    float turned = f.find("Mill")->transform().rotationZ() - before;
    // A half second at 90 degrees gives -45, so adding 45 leaves zero. The remainder drops whole
    // turns: if the angle is reported as 315, then 315 + 45 = 360 also counts as zero.
    EXPECT_NEAR(std::remainder(turned + 45.0f, 360.0f), 0.0f, 0.01f) << "clockwise: -90 degrees a second";
}

TEST_F(SceneryReactionTest, TheFairyMeteorIsPushedOnceWhenItStarts) {
    // Gravity is off, so the velocity comes from the push alone.
    loadLevel({}, json::array({{{"name", "Meteor"},
                                {"components",
                                 {{{"type", "Rigidbody3D"}, {"fields", {{"useGravity", false}}}},
                                  {{"type", "FairyMeteorAddForceDemo"},
                                   {"fields", {{"strength", 50}, {"direction", {1, 0, -2}}}}}}}}}));
    f.step(3);
    Rigidbody3D& body = *f.find("Meteor")->getComponent<Rigidbody3D>();
    // The force is strength times direction as given, (50, 0, -100), acting for one physics step
    // of 0.02 s: 1 along x and -2 along z. A direction scaled to length one first would give less
    // than half of that.
    EXPECT_FLOAT_EQ(body.velocity.x, 50.0f * 0.02f);
    EXPECT_FLOAT_EQ(body.velocity.z, -100.0f * 0.02f);
    // A push repeated in every step would have raised the speed many times over by now.
    f.step(30);
    EXPECT_FLOAT_EQ(body.velocity.x, 1.0f) << "one push only";
}

TEST_F(SceneryReactionTest, TheSpawnTesterMakesAnInstanceOnEachDeviceSpaceAndRemovesItAfterFiveSeconds) {
    // Builds a minimal template in code and registers it under the name probe, before the level is
    // loaded, because the tester's field refers to it by that name.
    auto thingTemplate = std::make_shared<ObjectTemplate>();
    thingTemplate->name = "probe";
    thingTemplate->root = json{{"name", "Spawned"}};
    f.engine().assets().add<ObjectTemplate>("probe", std::shared_ptr<const ObjectTemplate>(thingTemplate));
    loadLevel({}, json::array({{{"name", "Tester"}, {"components", {{{"type", "Test"}, {"fields", {{"testObject", "probe"}}}}}}}}));
    // Presses and releases Space on the on-screen layer only. The tester listens to the device
    // layer, so nothing may appear.
    f.script("1 onscreen key Space down\n2 onscreen key Space up");
    f.step(3);
    EXPECT_EQ(f.find("Spawned"), nullptr) << "the on-screen Space is not the device's";
    f.script("1 tap Space");
    f.step(2);
    // The pointer is good only while the instance lives, so the position is copied out before the
    // long wait below.
    GameObject* spawned = f.find("Spawned");
    ASSERT_NE(spawned, nullptr);
    Vec2 p = spawned->transform().position();
    // The place is drawn at random, so the test checks its bounds: x is a whole number from -20 to
    // 19, and y lies between -15 and 14.
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_GE(p.x, -20.0f);
    EXPECT_LE(p.x, 19.0f);
    EXPECT_GE(p.y, -15.0f);
    EXPECT_LE(p.y, 14.0f);
    // The two waits bracket the five seconds: about 4.8 s after the spawn the instance must still
    // be there, and 0.3 s later, past 5.1 s, it must be gone.
    f.stepSeconds(4.8f);
    EXPECT_NE(f.find("Spawned"), nullptr);
    f.stepSeconds(0.3f);
    EXPECT_EQ(f.find("Spawned"), nullptr);
}

}  // namespace
}  // namespace bm
