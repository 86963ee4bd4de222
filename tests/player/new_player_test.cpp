/*
 * Drives a player component through small scenes and checks its state, the stored values, the
 * sounds played and the animator parameters. A test first sets up whatever creation reads (stored
 * values, extra children), then calls loadLevel with field overrides for the player, extra scene
 * objects and sometimes a start position or other ground. Input comes from scripts whose frame
 * numbers count from the f.script call, and f.step advances the frames that consume them.
 * Operations that buttons or animation clips reach by name go through types().invoke, others are
 * called directly. The gravity modifier and the fly flag are statics, so they are not tied to one
 * player object.
 */
#include "player/new_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/audio/audio_source.h"
#include "core/platform/application_control.h"
#include "core/render/sprite_renderer.h"
#include "player/animator_functions.h"
#include "player_scene.h"

namespace bm {
namespace {

using test::json;
using NewPlayerTest = test::PlayerScene;

TEST_F(NewPlayerTest, CreationSetsHealthCoinsHelpersAndTheStartUpItems) {
    // The stored coins and the extra child have to be in place before loadLevel, because the
    // checks look at what creation made of them.
    store().setInt("NumberOfCoins", 7);
    extraPlayerChildren.push_back(
        {{"name", "Stowed"}, {"active", false}, {"components", {{{"type", "SpriteRenderer"}}}}});
    // Hat is a separate level object and Stowed is an inactive child, so neither renderer may end
    // up in graphicSprites; Graphic alone gives the size of 1.
    loadLevel({{"cheatItems", {"flamethrower", "reachedCheckpoint"}}},
              json::array({{{"name", "Hat"}, {"components", {{{"type", "SpriteRenderer"}}}}}}));
    NewPlayer& p = player();
    EXPECT_EQ(p.health, 3);
    EXPECT_EQ(p.coins, 7);
    EXPECT_FALSE(f.engine().system<ApplicationControl>()->pointerVisible());
    EXPECT_EQ(p.recoveryCounter.get(), &recovery());
    EXPECT_EQ(p.animatorFunctions.get(), f.find("Player")->getComponent<AnimatorFunctions>());
    // Only the renderers of the player and its active descendants count.
    ASSERT_EQ(p.graphicSprites.size(), 1u);
    EXPECT_EQ(p.graphicSprites[0]->gameObject().name, "Graphic");
    // Start-up items come without an image.
    ASSERT_EQ(gameManager().inventory.size(), 2u);
    EXPECT_EQ(gameManager().inventory.at("flamethrower"), nullptr);
    EXPECT_TRUE(gameManager().holds("reachedCheckpoint"));
}

// The duplicate sits last in the list, after a different item, so both the refusal and the rest of
// the creation step have to work: coins, health and the recovery counter are set regardless.
TEST_F(NewPlayerTest, ADuplicateStartUpItemIsRefusedInOneLineAndCreationGoesOnWithTheSavedCoins) {
    store().setInt("NumberOfCoins", 7);
    loadLevel({{"cheatItems", {"flamethrower", "key", "flamethrower"}}});
    NewPlayer& p = player();
    EXPECT_EQ(p.coins, 7);
    EXPECT_EQ(p.health, 3);
    EXPECT_EQ(p.recoveryCounter.get(), &recovery());
    EXPECT_EQ(gameManager().inventory.size(), 2u);
    EXPECT_TRUE(gameManager().holds("key")) << "the items after the duplicate are granted too";
    int lines = 0;
    // The comparison adds 1 for each entry that is not Info, so a refusal that logged a second
    // warning or error would make the count 2.
    for (const Log::Entry& e : f.log().entries()) lines += e.level != LogLevel::Info;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(f.log().contains("\"flamethrower\""));
    // The HUD stores the coins the player read, never 0 over the saved total.
    f.step(30);
    // The fallback of -1 tells a missing entry apart from a stored 0; either one would fail
    // against 7.
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), 7);
    waitOutRecovery();
    p.GetHurt(1, 1);
    EXPECT_EQ(p.health, 2) << "hits work: the recovery counter was fetched";
}

TEST_F(NewPlayerTest, TheAttackHitReferenceLoadsAndIsKept) {
    // The reference names the id firePoint, while the lookup below uses the object's name,
    // FirePoint; both must lead to the same object.
    loadLevel({{"attackHit", {{"ref", "firePoint"}}}});
    EXPECT_EQ(player().attackHit.get(), f.find("FirePoint"));
}

TEST_F(NewPlayerTest, InstanceIsTheStoredPlayerUntilItIsGoneThenTheNextOne) {
    loadLevel();
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), &player());
    // Destruction takes effect at the end of the frame, so the step below is needed before
    // Instance can come back empty.
    f.engine().destroy(*f.find("Player"));
    f.step();
    EXPECT_FALSE(NewPlayer::Instance(f.engine()));
    f.load(R"({"objects": [{"name": "Second", "components": [{"type": "NewPlayer"}]}]})");
    Ref<NewPlayer> next = NewPlayer::Instance(f.engine());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gameObject().name, "Second");
}

TEST_F(NewPlayerTest, InstanceSkipsInactivePlayersAndKeepsTheStoredOneUntilItIsRemoved) {
    loadLevel();
    NewPlayer* first = &player();
    first->gameObject().setActive(false);
    // Asleep is listed before Second on purpose: a search that did not skip inactive objects would
    // return it first.
    f.load(R"({"objects": [{"name": "Asleep", "active": false, "components": [{"type": "NewPlayer"}]},
                           {"name": "Second", "components": [{"type": "NewPlayer"}]}]})");
    // Stored and switched off: still the player.
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), first);
    // Destroying the component alone is enough to give up the stored player; its game object is
    // not destroyed here.
    f.engine().destroy(*first);
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), first) << "destroyed only at the end of the frame";
    f.step();
    Ref<NewPlayer> next = NewPlayer::Instance(f.engine());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gameObject().name, "Second") << "the first active one";
}

// Stored is the saved integer and gained the expected ability. Exactly 1 counts as gained: 2 is
// not zero, yet it must behave like 0.
struct FlyCase {
    int stored;
    bool gained;
};
class FlyStateTest : public test::PlayerScene, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(FlyStateTest, TheStoredFlyAbilityDecidesTheFlyControlsAndTheLevelTwoCharacter) {
    store().setInt("IsFlyOn", GetParam().stored);
    json objects = json::array();
    // Id and name are the same string, so the player's fields can refer to an object by id and the
    // check below can find it by name.
    for (const char* name : {"FlyButton", "FlyTrigger", "Jonny1", "Jonny2"})
        objects.push_back({{"id", name}, {"name", name}});
    loadLevel({{"FlyButton", {{"ref", "FlyButton"}}},
               {"FlyTrigger", {{"ref", "FlyTrigger"}}},
               {"Leve2Jonny1", {{"ref", "Jonny1"}}},
               {"Leve2Jonny2", {{"ref", "Jonny2"}}}},
              objects);
    bool gained = GetParam().gained;
    EXPECT_EQ(NewPlayer::isFlyOn, gained);
    // Walks the whole object list because f.find does not return switched-off objects. A name that
    // is not in the scene also yields false, so a false result alone does not prove that the
    // object exists.
    auto active = [&](const char* name) {
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == name) return o->activeSelf();
        return false;
    };
    // The four objects form two opposite pairs: with the ability the button and Jonny2 are on,
    // without it the trigger and Jonny1 are.
    EXPECT_EQ(active("FlyButton"), gained);
    EXPECT_EQ(active("FlyTrigger"), !gained);
    EXPECT_EQ(active("Jonny1"), !gained);
    EXPECT_EQ(active("Jonny2"), gained);
}

INSTANTIATE_TEST_SUITE_P(Stored, FlyStateTest,
                         ::testing::Values(FlyCase{1, true}, FlyCase{0, false}, FlyCase{2, false}));

TEST_F(NewPlayerTest, TheFlyTriggerOpensThePanelAndClosingItGainsTheAbilityForGood) {
    json objects = json::array(
        {{{"id", "FlyUI"}, {"name", "FlyUI"}, {"active", false}},
         {{"id", "FlyButton"}, {"name", "FlyButton"}},
         {{"id", "FlyTrigger"},
          {"name", "FlyTrigger"},
          {"tag", "ActivateFly"},
          {"position", {4, 1.5}},
          {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 2}}, {"isTrigger", true}}}}}}}});
    // No fly ability is stored by this test, so the trigger starts switched on. Its box is 1 wide
    // around x = 4, so its left edge is at 3.5.
    loadLevel(
        {{"FlyUI", {{"ref", "FlyUI"}}}, {"FlyButton", {{"ref", "FlyButton"}}}, {"FlyTrigger", {{"ref", "FlyTrigger"}}}},
        objects);
    GameObject& button = *f.find("FlyTrigger");
    EXPECT_TRUE(button.activeSelf());
    f.script("1 axis Horizontal 1");
    // Stops at the first opening sound, with 120 frames as the limit so that a player who never
    // reaches the trigger fails the next assertion instead of looping forever.
    for (int i = 0; i < 120 && playCount("UIopen") == 0; ++i) f.step();
    ASSERT_EQ(playCount("UIopen"), 1);
    EXPECT_EQ(plays("UIopen")[0].source, "GameManager");
    // The panel was loaded inactive and f.find skips inactive objects, so finding it proves that
    // touching the trigger switched it on.
    ASSERT_NE(f.find("FlyUI"), nullptr);

    // Closing swaps the controls, the button on and the trigger off, and records the ability
    // twice: in the static for the running game and as 1 in the store for later loads.
    player().CloseFlyUi();
    EXPECT_EQ(f.find("FlyUI"), nullptr);
    EXPECT_NE(f.find("FlyButton"), nullptr);
    EXPECT_EQ(f.find("FlyTrigger"), nullptr);
    EXPECT_EQ(playCount("UIclose"), 1);
    EXPECT_TRUE(NewPlayer::isFlyOn);
    EXPECT_EQ(store().getInt("IsFlyOn", 0), 1);
}

TEST_F(NewPlayerTest, ClosingTheFlyPanelKeepsTheAbilityInALevelWithoutFlyButtonOrTrigger) {
    // Only the panel is wired up; the button and trigger fields stay unset. CloseFlyUi has to pass
    // over them and still reach the sound, the static and the store.
    loadLevel({{"FlyUI", {{"ref", "FlyUI"}}}}, json::array({{{"id", "FlyUI"}, {"name", "FlyUI"}}}));
    // The panel's close button.
    f.engine().types().invoke(*f.find("Player"), "CloseFlyUi", {});
    EXPECT_EQ(f.find("FlyUI"), nullptr);
    EXPECT_EQ(playCount("UIclose"), 1);
    EXPECT_TRUE(NewPlayer::isFlyOn);
    EXPECT_EQ(store().getInt("IsFlyOn", 0), 1);
}

class GroundTypeTest : public test::PlayerScene,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The ground type is compared exactly, case included: "grass" and "GRASS" both keep the ordinary
// clip.
TEST_P(GroundTypeTest, OnlyGrassWithACapitalSwapsInTheGrassStepSound) {
    auto [groundType, stepClip] = GetParam();
    loadLevel({{"groundType", groundType}});
    ASSERT_TRUE(player().stepSound);
    EXPECT_EQ(player().stepSound->name(), stepClip);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GroundTypeTest,
                         ::testing::Values(std::pair{"grass", "stepSound"}, std::pair{"Grass", "grassSound"},
                                           std::pair{"GRASS", "stepSound"}));

TEST_F(NewPlayerTest, HalfInputRunsAtHalfSpeedWithStepsAtAVolumeOfAFiftieth) {
    loadLevel();
    f.script("1 axis Horizontal 0.5");
    f.step();
    // Full input runs at 7 units/s, so an axis value of 0.5 gives 0.5 * 7 = 3.5.
    EXPECT_FLOAT_EQ(player().targetVelocity.x, 3.5f);
    float x = f.find("Player")->transform().position().x;
    f.stepSeconds(1.0f);
    // One second at 3.5 units/s covers 3.5 units. Physics moves the body in steps of 0.02 s, 0.07
    // units each, so the tolerance of 0.15 allows for about two steps more or less.
    EXPECT_NEAR(f.find("Player")->transform().position().x - x, 3.5f, 0.15f);
    EXPECT_FLOAT_EQ(animator().GetFloat("velocityX"), 0.5f);
    player().PlayStepSound();
    auto steps = plays("stepSound");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0].volume, 0.05f);
    EXPECT_EQ(steps[0].source, "Player");
}

// Each sound operation retunes the player's own source; the landing puff only while jumping.
struct PitchCase {
    // Operation is the method name passed to invoke; low and high bound the pitch it may set.
    // Equal bounds mean a fixed pitch and select the exact comparison in the test.
    const char* operation;
    float low;
    float high;
};
class SoundPitchTest : public test::PlayerScene, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(SoundPitchTest, TheOwnSourceIsRetunedWithinItsRange) {
    const PitchCase& c = GetParam();
    loadLevel();
    AudioSource& own = *f.find("Player")->getComponent<AudioSource>();
    // Both start outside every tested range, so the first sample replaces them.
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 40; ++i) {
        // 0.5 lies below the lowest bound of all the cases, 0.6, so an operation that left the
        // pitch alone would fail the lower check.
        own.setPitch(0.5f);
        // Set again on each pass because LandEffect clears it and does nothing for a player who is
        // not jumping.
        player().jumping = true;
        f.engine().types().invoke(*f.find("Player"), c.operation, {});
        lowest = std::min(lowest, own.pitch());
        highest = std::max(highest, own.pitch());
    }
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    if (c.high > c.low) {
        // Uniform over the whole range, not one value of it.
        EXPECT_GE(highest - lowest, 0.6f * (c.high - c.low));
    } else {
        EXPECT_EQ(lowest, highest) << "a fixed pitch every time";
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, SoundPitchTest,
                         ::testing::Values(PitchCase{"PlayJumpSound", 1.0f, 1.0f},
                                           PitchCase{"PlayStepSound", 0.9f, 1.1f}, PitchCase{"JumpEffect", 0.6f, 1.0f},
                                           PitchCase{"LandEffect", 0.6f, 1.0f}));

TEST_F(NewPlayerTest, TheCharacterTurnsOnlyOnInputByAHalfTurnAboutY) {
    loadLevel();
    Transform& t = f.find("Player")->transform();
    // The first step below plays frame 1, the six steps play frames 2 to 7 with the zero and the
    // -0.2, and the last one plays frame 8 with the turn to the right.
    f.script("1 axis Horizontal -1\n3 axis Horizontal 0\n6 axis Horizontal -0.2\n8 axis Horizontal 1");
    f.step();
    EXPECT_FALSE(player().facingRight);
    EXPECT_FLOAT_EQ(t.localRotationY(), 180.0f);
    EXPECT_LT(t.right().x, 0.0f);
    // The turn is a rotation and not a mirrored scale, so the transform's right vector points the
    // way the character faces.
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    f.step(6);  // zero, then more leftward input: no turn
    EXPECT_FALSE(player().facingRight);
    EXPECT_FLOAT_EQ(t.localRotationY(), 180.0f);
    f.step();
    EXPECT_TRUE(player().facingRight);
    EXPECT_GT(t.right().x, 0.0f);
}

TEST_F(NewPlayerTest, SpaceJumpsFromTheGroundOnceUntilTheLandingClipCallsLandEffect) {
    loadLevel();
    f.step(5);
    f.script("1 key Space down\n2 key Space up");
    f.step();
    NewPlayer& p = player();
    // Exact equality holds because physics runs before the frame's own update: the jump is written
    // after this frame's gravity step, and no later step has reduced it yet.
    EXPECT_EQ(p.velocity.y, kJumpPower);
    EXPECT_TRUE(p.jumping);
    EXPECT_FALSE(animator().GetBool("pounded"));
    // Jump sound on the shared source, quietly; step and landing sounds on the player's own.
    ASSERT_EQ(playCount("jumpSound"), 1);
    EXPECT_EQ(plays("jumpSound")[0].source, "GameManager");
    EXPECT_FLOAT_EQ(plays("jumpSound")[0].volume, 0.1f);
    EXPECT_EQ(playCount("stepSound"), 1);
    EXPECT_EQ(playCount("landSound"), 1);
    // The counts above do not show order, so the clip names are gathered in the order in which
    // they were played.
    std::vector<std::string> order;
    for (const auto& played : f.engine().system<AudioSystem>()->played()) order.emplace_back(played.clip);
    EXPECT_EQ(order, (std::vector<std::string>{"jumpSound", "stepSound", "landSound"}));
    EXPECT_EQ(emitted("jumpFx"), 1);
    // A jump gets no fall forgiveness: the animation leaves the ground with the body.
    f.step(3);
    EXPECT_FALSE(p.grounded);
    EXPECT_FALSE(animator().GetBool("grounded"));

    // The jump speed is 17 and gravity 2.8 * 9.81 = 27.47, so the flight lasts about 2 * 17 /
    // 27.47 = 1.24 s. Two seconds leave the body surely on the ground.
    f.stepSeconds(2.0f);
    ASSERT_TRUE(p.grounded);
    f.script("1 key Space down\n2 key Space up");
    f.step(2);
    // Standing on the ground does not end a jump by itself: jumping stays true until LandEffect
    // clears it, and the key is refused until then.
    EXPECT_EQ(playCount("jumpSound"), 1) << "no second jump before the landing clip";

    // The landing clip reaches LandEffect as an animation event.
    EXPECT_EQ(f.engine().types().invoke(*f.find("Player"), "LandEffect", {}), 1);
    EXPECT_FALSE(p.jumping);
    EXPECT_EQ(playCount("landSound"), 2);
    p.LandEffect();
    EXPECT_EQ(playCount("landSound"), 2) << "landing again without a jump does nothing";
    f.script("1 key Space down\n2 key Space up");
    f.step();
    EXPECT_EQ(playCount("jumpSound"), 2);
}

TEST_F(NewPlayerTest, ASecondPlainJumpBeforeThePhysicsStepIsIgnored) {
    loadLevel();
    // Called directly and without a frame between the two calls, so the speed still equals the
    // jump power exactly when the second call comes. That equality is what blocks it.
    player().Jump(1.0f);
    player().Jump(1.0f);
    EXPECT_EQ(playCount("jumpSound"), 1);
    // Any jump is ignored while the speed is exactly the plain jump's...
    player().Jump(1.4f);
    EXPECT_EQ(playCount("jumpSound"), 1);
    // ...but Jump does not look at the ground: from the air, after a physics step, it jumps again.
    f.step(2);
    // Two frames of 1/60 s make 0.033 s, which surely contains a physics step of 0.02 s; a single
    // frame might contain none, and the speed would still be the blocked value.
    ASSERT_LT(player().velocity.y, kJumpPower);
    player().Jump(1.4f);
    EXPECT_FLOAT_EQ(player().velocity.y, 1.4f * kJumpPower);
    EXPECT_EQ(playCount("jumpSound"), 2);
}

// Walking right off a ledge and pressing Space `frames` frames (of 1/60 s) later.
class FallForgivenessTest : public test::PlayerScene, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(FallForgivenessTest, SpaceShortlyAfterWalkingOffALedgeStillJumps) {
    auto [frames, jumps] = GetParam();
    // The ledge ends at x = 1.
    loadLevel({}, json::array(), {0.0f, kRestY}, box("Ledge", {-4.5f, 0}, {11, 1}));
    // The ledge is 11 wide around x = -4.5, so it runs from -10 to 1, and the player walks off its
    // right end.
    f.script("1 axis Horizontal 1");
    // The body may not count as grounded in the first frames, before physics has found the ledge.
    // The minimum of three frames keeps that from being taken for walking off.
    for (int i = 0; i < 120 && (player().grounded || i < 3); ++i) f.step();
    ASSERT_FALSE(player().grounded);
    // A player who was already jumping would make the result below meaningless, since the test
    // reads jumping to see whether the key worked.
    ASSERT_FALSE(player().jumping);
    f.step(frames);
    f.script("1 key Space down\n2 key Space up");
    f.step();
    EXPECT_EQ(player().jumping, jumps) << frames << " frames after leaving the ground";
    EXPECT_EQ(playCount("jumpSound"), jumps ? 1 : 0);
}

// Nine frames are 0.15 s and still allow the jump; 14 frames are about 0.23 s and no longer do.
// The limit lies somewhere between them.
INSTANTIATE_TEST_SUITE_P(Delays, FallForgivenessTest,
                         ::testing::Values(std::pair{1, true}, std::pair{9, true}, std::pair{14, false},
                                           std::pair{30, false}));

TEST_F(NewPlayerTest, HoldingDownDuringAJumpLowersTheGravityOfEveryBody) {
    json other = {{"name", "Rock"},
                  {"position", {20, 30}},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                    {{"type", "BoxCollider2D"}},
                    {{"type", "PhysicsObject"}}}}};
    loadLevel({}, json::array({other}));
    // Makes one frame exactly one physics step, so the speed differences below are those of a
    // single gravity step.
    f.setFrameTime(0.02f);
    auto& rock = *f.find("Rock")->getComponent<PhysicsObject>();
    f.script("1 axis Vertical -1");
    f.step();
    EXPECT_FLOAT_EQ(PhysicsObject::gravityModifier, 2.8f) << "down without a jump changes nothing";
    EXPECT_EQ(animator().GetInt("attackDirectionY"), 0);

    // The frame after this call still runs its physics step with the old modifier and only then
    // lowers it, so the speeds are sampled after that frame and not before it.
    player().Jump(1.0f);
    f.step();
    EXPECT_FLOAT_EQ(PhysicsObject::gravityModifier, 1.0f);
    EXPECT_EQ(animator().GetInt("attackDirectionY"), -1);
    // The next physics step of another body falls by the low gravity, and so does the rising player.
    float rockBefore = rock.velocity.y;
    float playerBefore = player().velocity.y;
    f.step();
    // The low modifier gives -0.196 per step, the normal 2.8 would give -0.549, so the tolerance
    // cannot confuse the two.
    EXPECT_NEAR(rock.velocity.y - rockBefore, 1.0f * -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(player().velocity.y - playerBefore, 1.0f * -9.81f * 0.02f, 1e-4f);

    f.script("1 axis Vertical 0");
    f.step();
    EXPECT_FLOAT_EQ(PhysicsObject::gravityModifier, 2.8f);
}

TEST_F(NewPlayerTest, FrozenThePlayerIgnoresRunAndJumpButEscapeStillPauses) {
    loadLevel();
    NewPlayer& p = player();
    p.Jump(1.0f);
    f.script("1 axis Vertical -1\n1 axis Horizontal 1");
    f.step();
    ASSERT_FLOAT_EQ(PhysicsObject::gravityModifier, 1.0f);
    // The flag and the two animator speeds are given non-zero values first; otherwise the checks
    // after Freeze would pass even if it cleared nothing.
    p.shooting = true;
    animator().SetFloat("velocityX", 0.5f);
    animator().SetFloat("velocityY", 3.0f);
    p.Freeze(true);
    EXPECT_FALSE(p.shooting);
    EXPECT_EQ(p.targetVelocity, Vec2{});
    EXPECT_TRUE(animator().GetBool("grounded"));
    EXPECT_EQ(animator().GetInt("moveDirection"), 0);
    EXPECT_EQ(animator().GetFloat("velocityX"), 0.0f);
    EXPECT_EQ(animator().GetFloat("velocityY"), 0.0f);
    // Freezing ends the shooting state without the holster sound.
    EXPECT_EQ(playCount("holsterSound"), 0);

    float x = f.find("Player")->transform().position().x;
    float y = f.find("Player")->transform().position().y;
    f.script("1 key Escape down\n2 key Escape up");
    f.step();
    // The down axis is still held from the earlier script, yet the frozen player's next frame puts
    // gravity back to normal.
    EXPECT_FLOAT_EQ(PhysicsObject::gravityModifier, 2.8f);
    EXPECT_TRUE(f.find("PauseMenu") != nullptr);
    f.step(10);
    // Frozen in the air: no run, but the body keeps its fall.
    EXPECT_FLOAT_EQ(f.find("Player")->transform().position().x, x);
    EXPECT_NE(f.find("Player")->transform().position().y, y);

    p.Freeze(false);
    f.step();
    // The horizontal axis has stayed at 1 since the first script, because a later script changes
    // only what it names. Running resumes at 1 * 7 without new input.
    EXPECT_FLOAT_EQ(p.targetVelocity.x, 7.0f);
}

TEST_F(NewPlayerTest, MoveAndAttackDirectionsComeFromTheDeviceAxesThenTheVirtualOnes) {
    loadLevel();
    f.script("1 axis HorizontalDirection -1\n1 axis VerticalDirection 0.9");
    f.step();
    EXPECT_EQ(animator().GetInt("moveDirection"), -1);
    EXPECT_EQ(animator().GetInt("attackDirectionY"), 0) << "truncated toward zero";
    EXPECT_TRUE(animator().GetBool("hasChair"));
    // The on-screen controls are part of the virtual input.
    f.input().setAxis(Input::Layer::OnScreen, "Horizontal", -0.3f);
    f.step();
    // The device axis still holds -1 and the on-screen input points left, but the virtual run
    // input is applied last and writes 1 whatever its sign. Only the velocity keeps the sign: -0.3
    // * 7 = -2.1.
    EXPECT_EQ(animator().GetInt("moveDirection"), 1) << "any virtual run input writes 1";
    EXPECT_FLOAT_EQ(player().targetVelocity.x, -0.3f * 7.0f);
}

TEST_F(NewPlayerTest, HidingFreezesAndSwitchesTheGraphicsOff) {
    loadLevel();
    // A renderer on the player's own object is switched off by itself, not with the player.
    f.find("Player")->addComponent<SpriteRenderer>();
    auto& own = *f.find("Player")->getComponent<SpriteRenderer>();
    // Added by hand because the list was filled at creation, before this renderer existed.
    player().graphicSprites.emplace_back(&own);
    // A renderer destroyed since creation is passed over.
    GameObject& gone = f.object("Gone", f.find("Player"));
    player().graphicSprites.emplace_back(&gone.addComponent<SpriteRenderer>());
    f.engine().destroy(gone);
    f.step();
    f.log().clear();
    f.engine().types().invoke(*f.find("Player"), "Hide", true);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(f.log().entries().empty()) << f.log().entries().front().text;
    EXPECT_TRUE(player().frozen);
    EXPECT_EQ(f.find("Graphic"), nullptr);
    EXPECT_FALSE(own.enabled());
    // The player's object itself must stay active: its own renderer is disabled as a component,
    // while Graphic is switched off as an object.
    EXPECT_TRUE(f.find("Player")->activeSelf());
    player().Hide(false);
    EXPECT_FALSE(player().frozen);
    EXPECT_NE(f.find("Graphic"), nullptr);
    EXPECT_TRUE(own.enabled());
}

TEST_F(NewPlayerTest, AJumpPadBouncesAtOneAndAHalfTimesTheJumpPower) {
    json pad = {{"id", "pad"},
                {"name", "Sponge"},
                {"tag", "JumpPad"},
                {"position", {0, 1}},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 0.2}}}}},
                  {{"type", "Animator"}, {"fields", {{"controller", "spongeController"}}}}}}};
    loadLevel({{"spongeAnim", {{"ref", "pad"}}}}, json::array({pad}), {0.0f, 4.0f});
    Animator& sponge = *f.find("Sponge")->getComponent<Animator>();
    // Set beforehand so that the bounce can be seen to clear it.
    animator().SetBool("pounded", true);
    for (int i = 0; i < 120 && playCount("spongeJump") == 0; ++i) f.step();
    ASSERT_EQ(playCount("spongeJump"), 1);
    EXPECT_EQ(plays("spongeJump")[0].source, "GameManager");
    // Read in the frame in which the bounce sound appears, before another physics step applies
    // gravity: 1.5 * 17 = 25.5.
    EXPECT_FLOAT_EQ(player().velocity.y, 25.5f);
    EXPECT_TRUE(player().jumping);
    EXPECT_TRUE(sponge.GetBool("sponge"));
    EXPECT_FALSE(animator().GetBool("pounded"));
    // The flag is still set after 0.9 s and cleared by 1.1 s. The bounce keeps the player in the
    // air for about 2 * 25.5 / 27.47 = 1.86 s, so no second bounce sets it again in between.
    f.stepSeconds(0.9f);
    EXPECT_TRUE(sponge.GetBool("sponge"));
    f.stepSeconds(0.2f);
    EXPECT_FALSE(sponge.GetBool("sponge"));
}

}  // namespace
}  // namespace bm
