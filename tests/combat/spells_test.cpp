/*
 * Feeds scripted keys and pointer moves into small scenes and checks when a caster, a gun and a
 * spawner create objects, where these appear and how they move. The fixtures register templates
 * before loading, because the scene fields refer to them by name. A script is set first and played
 * by the steps after it, with its frame numbers counted from that point. Live objects are counted
 * by name, while sound plays also reveal casts whose bullets are already gone.
 */
#include "combat/aoe_magic.h"

#include "bosses/boss_fixture.h"
#include "combat/aoe_bullet.h"
#include "combat/spawn_enemies.h"
#include "combat/weapon.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/camera/camera.h"

namespace bm {
namespace {

using test::json;

// The body reference names the root's own id, as the rigid body sits on the same object as the
// bullet. Gravity is off, so a bullet keeps to its line and the tests can check its other
// coordinate exactly. The speed is in units a second and the delay is the bullet's life in
// seconds.
json bulletRoot(const std::string& name, float speed, float delay) {
    return {{"id", "b"},
            {"name", name},
            {"components",
             {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
              {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.2}, {"isTrigger", true}}}},
              {{"type", "AOEBullet"}, {"fields", {{"speed", speed}, {"delay", delay}, {"rb", {{"ref", "b"}}}}}}}}};
}

class SpellsTest : public test::BossFixture {
protected:
    SpellsTest() { addTemplate("bullet", bulletRoot("Bullet", 10, 1)); }

    // A caster mirrored to face left, with its fire point ahead of it.
    void loadCaster(float attackrate = 2.0f) {
        // The half turn about the vertical axis takes the fire point from (1, 0.5) to (-1, 0.5)
        // and makes it face left. Animator and voice both refer back to the caster itself.
        f.load(json{{"objects",
                     {{{"id", "caster"},
                       {"name", "Caster"},
                       {"rotation", {180, 0}},
                       {"components",
                        {{{"type", "Animator"}, {"fields", {{"controller", "still"}}}},
                         {{"type", "AudioSource"}, {"fields", {{"clip", "blip"}}}},
                         {{"type", "AOEMagic"},
                          {"fields",
                           {{"firePoint", {{"ref", "point"}}},
                            {"bulletTemplate", "bullet"},
                            {"animator", {{"ref", "caster"}}},
                            {"FireSpell", {{"ref", "caster"}}},
                            {"attackrate", attackrate}}}}}},
                       {"children", {{{"id", "point"}, {"name", "FirePoint"}, {"position", {1, 0.5}}}}}}}}}
                   .dump());
        // Gives the new scene one frame before a test scripts its first key.
        f.step();
    }
    AOEMagic& magic() { return *f.find("Caster")->getComponent<AOEMagic>(); }
};

TEST_F(SpellsTest, TwoPressesWithinTheRatePauseCastOnceAndHoldingDoesNotRepeat) {
    loadCaster();
    f.script("1 tap Delete\n10 tap Delete");  // the second press 0.15 s after the first
    f.step(20);
    EXPECT_EQ(countNamed("Bullet"), 1);
    EXPECT_EQ(plays("Caster"), 1);
    // The cast falls in the first of the 20 frames, 19 frames before the present time. A rate of 2
    // a second adds a pause of 0.5 s to that moment.
    EXPECT_NEAR(magic().nextAttackTime, f.engine().clock().time() - 19.0f / 60.0f + 0.5f, 1e-3f);

    // Takes the clock past the end of the pause, so the next press is free to cast.
    f.stepSeconds(0.5f);
    f.script("1 key Delete down");
    f.stepSeconds(0.5f);
    EXPECT_EQ(countNamed("Bullet"), 1) << "the first bullet is gone after its second, the press cast a new one";
    // Two more pauses go by with the key still down, which would be enough for further casts if
    // holding repeated them.
    f.stepSeconds(1.0f);
    EXPECT_EQ(plays("Caster"), 2) << "holding the key does not repeat";
    // The key has to come up first, otherwise the tap would not be a new press.
    f.script("1 key Delete up\n3 tap Delete");
    f.step(5);
    EXPECT_EQ(plays("Caster"), 3) << "a new press after the pause casts again";
}

TEST_F(SpellsTest, ACastSetsAttackAndTheBulletLeavesTheFirePointTheWayItFaces) {
    loadCaster();
    f.script("1 tap Delete");
    f.step();
    EXPECT_TRUE(f.find("Caster")->getComponent<Animator>()->GetTrigger("attack"));
    GameObject* bullet = f.find("Bullet");
    // Stops the test here if nothing was cast, as the lines below use the pointer.
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->transform().position().x, -1.0f, 1e-4f) << "mirrored caster: the point is to its left";
    EXPECT_NEAR(bullet->transform().position().y, 0.5f, 1e-4f);
    // Half a second at 10 units a second takes the bullet from -1 to about -6. The tolerance of
    // 0.4 covers a difference of two frames, each worth 0.17 units.
    f.stepSeconds(0.5f);
    // 10 units a second to the left for about half a second.
    EXPECT_NEAR(bullet->transform().position().x, -6.0f, 0.4f);
    EXPECT_NEAR(bullet->transform().position().y, 0.5f, 1e-4f);
    // Brings the bullet's age to 1.1 s, past its life of 1 s.
    f.stepSeconds(0.6f);
    EXPECT_EQ(countNamed("Bullet"), 0) << "removed after its delay";
}

TEST_F(SpellsTest, ARateOfFourAllowsACastEveryQuarterSecond) {
    loadCaster(4.0f);
    f.script("1 tap Delete\n14 tap Delete\n20 tap Delete");  // 0.22 s, then 0.32 s after the first
    // The pause is 0.25 s, so the press at 0.22 s is dropped and the one at 0.32 s casts. The
    // dropped press does not restart the pause, which would then last until 0.47 s.
    f.step(25);
    EXPECT_EQ(plays("Caster"), 2);
}

class WeaponTest : public test::BossFixture {
protected:
    WeaponTest() { addTemplate("shot", bulletRoot("Shot", 20, 2)); }

    // A gun held at (2, 1) by a holder facing `holderRotationY`; the camera at the origin
    // shows 10 units of height on 1200 x 575 pixels: 57.5 pixels a unit.
    void load(float holderRotationY) {
        // The main camera has an Animator of its own, but the gun's camAnim refers to the separate
        // CamAnim object, so that is where the tests look for the shake. The muzzle sits half a
        // unit along the gun's own x axis and turns with the aim.
        f.load(json{{"objects",
                     {{{"name", "Cam"},
                       {"tag", "MainCamera"},
                       {"components", {{{"type", "Camera"}}, {{"type", "Animator"}, {"fields", {{"controller", "still"}}}}}}},
                      {{"name", "Holder"},
                       {"position", {2, 1}},
                       {"rotation", {holderRotationY, 0}},
                       {"children",
                        {{{"id", "gun"},
                          {"name", "Gun"},
                          {"components",
                           {{{"type", "Weapon"},
                             {"fields",
                              {{"projectile", "shot"},
                               {"shotPoint", {{"ref", "muzzle"}}},
                               {"camAnim", {{"ref", "cam"}}}}}}}},
                          {"children", {{{"id", "muzzle"}, {"name", "Muzzle"}, {"position", {0.5, 0}}}}}}}}},
                      {{"id", "cam"}, {"name", "CamAnim"}, {"components", {{{"type", "Animator"}, {"fields", {{"controller", "still"}}}}}}}}}}
                   .dump());
    }
    // The world origin is the middle of the screen and pixel rows count downwards, hence the minus
    // for y. The point (4, 3) becomes (830, 115).
    static Vec2 pixels(Vec2 world) { return {600.0f + world.x * 57.5f, 287.5f - world.y * 57.5f}; }
    std::string pointerAt(Vec2 world) {
        Vec2 p = pixels(world);
        return "pointer " + std::to_string(p.x) + " " + std::to_string(p.y);
    }
    Transform& gun() { return f.find("Gun")->transform(); }
};

TEST_F(WeaponTest, TheGunTurnsTowardThePointerUnderAnyHolder) {
    struct Case {
        const char* what;
        float holderRotationY;
        Vec2 pointer;
        float angle;
    };
    // Angles are measured from the gun at (2, 1): the pointer at (4, 3) lies 2 right and 2 up,
    // giving 45 degrees, and (0, -1) lies 2 left and 2 down, giving -135.
    const Case cases[] = {
        {"up and right", 0, {4, 3}, 45},     {"straight left", 0, {-3, 1}, 180},
        {"mirrored holder, right", 180, {6, 1}, 0}, {"mirrored holder, down-left", 180, {0, -1}, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.engine().graph().clear();
        load(c.holderRotationY);
        f.script("1 " + pointerAt(c.pointer));
        f.step();
        float angle = gun().rotationZ();
        // Straight left can come out as 180 or -180 depending on rounding, so the negative form is
        // lifted by a full turn before comparing.
        if (c.angle == 180 && angle < 0) angle += 360;
        EXPECT_NEAR(angle, c.angle, 0.05f);
        // The holder's half turn must not remain on the gun, or the aim would come out mirrored.
        EXPECT_FLOAT_EQ(gun().rotationY(), 0.0f);
    }
}

TEST_F(WeaponTest, ThePrimaryButtonShakesTheCameraAndFiresOneShotTowardThePointer) {
    load(180);
    // The pointer is placed a frame before the button goes down, so the gun is already aimed
    // straight up when it fires. The button stays down through all the frames stepped here.
    f.script("1 " + pointerAt({2, 5}) + "\n2 button 0 down\n30 button 0 up");
    f.step(2);
    EXPECT_TRUE(f.find("CamAnim")->getComponent<Animator>()->GetTrigger("shake"));
    GameObject* shot = f.find("Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->transform().position().x, 2.0f, 1e-3f) << "at the muzzle, half a unit up the aim";
    EXPECT_NEAR(shot->transform().position().y, 1.5f, 1e-3f);
    // At 20 units a second the shot rises almost 7 units in 20 frames, so a height above 4 leaves
    // a wide margin. A repeated shot would show up in the count.
    f.step(20);
    EXPECT_EQ(countNamed("Shot"), 1) << "holding the button fires once";
    EXPECT_GT(f.find("Shot")->transform().position().y, 4.0f);
    EXPECT_NEAR(f.find("Shot")->transform().position().x, 2.0f, 1e-3f);
}

TEST_F(WeaponTest, APressOnAButtonOfAPanelIsTheButtonsAndFiresNothing) {
    load(0);
    // Adds the panel to the scene with the gun, with its 100 pixel key at the middle of the
    // screen. The first press at (600, 287.5) hits the key, and the second at (1000, 100) lies
    // outside it.
    f.load(R"({"objects": [{"name": "Panel", "components": [{"type": "Canvas"}], "children": [
        {"name": "Key", "components": [{"type": "RectTransform", "fields": {"anchor": [0.5, 0.5], "size": [100, 100]}},
                                       {"type": "Image"}, {"type": "Button"}]}]}]})");
    f.script("1 pointer 600 287.5\n2 button 0 down\n3 button 0 up\n10 pointer 1000 100\n11 button 0 down\n12 button 0 up");
    f.step(4);
    EXPECT_EQ(countNamed("Shot"), 0) << "the press on the key";
    EXPECT_FALSE(f.find("CamAnim")->getComponent<Animator>()->GetTrigger("shake"));
    f.step(10);
    EXPECT_EQ(countNamed("Shot"), 1) << "a press beside the panel still fires";
}

TEST_F(WeaponTest, RotationOffsetIsAddedToTheAim) {
    load(0);
    f.find("Gun")->getComponent<Weapon>()->rotationOffset = -90;
    f.script("1 " + pointerAt({2, 5}));
    // The pointer is straight above the gun, an aim of 90 degrees, and the offset of -90 brings it
    // to 0.
    f.step();
    EXPECT_NEAR(gun().rotationZ(), 0.0f, 0.05f);
}

class SpawnEnemiesTest : public test::BossFixture {
protected:
    // The template is registered before the load, since the spawner refers to it by name. One
    // bomber is due each second.
    SpawnEnemiesTest() {
        addTemplate("bomber", json{{"name", "Bomber"}});
        f.load(R"({"objects": [{"name": "Nest", "position": [3, 4], "components": [
            {"type": "SpawnEnemies", "fields": {"bomberTemplate": "bomber", "respawnTime": 1}}]}]})");
    }
};

TEST_F(SpawnEnemiesTest, TheFirstBomberComesAfterOneIntervalAndThreeShortlyAfterThreeSeconds) {
    f.stepSeconds(0.99f);
    EXPECT_EQ(countNamed("Bomber"), 0);
    f.stepSeconds(0.05f);
    EXPECT_EQ(countNamed("Bomber"), 1);
    EXPECT_FLOAT_EQ(f.find("Bomber")->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(f.find("Bomber")->transform().position().y, 4.0f);
    EXPECT_FLOAT_EQ(f.find("Bomber")->transform().rotationZ(), 0.0f);
    // Brings the time to 3.04 s, just past the third interval, so two more bombers have joined the
    // first.
    f.stepSeconds(2.0f);
    EXPECT_EQ(countNamed("Bomber"), 3);
}

TEST_F(SpawnEnemiesTest, SwitchingTheSpawnerOffEndsTheWaveAndTheBombersLiveOn) {
    f.stepSeconds(2.05f);
    ASSERT_EQ(countNamed("Bomber"), 2);
    f.find("Nest")->setActive(false);
    // Three further intervals pass with the nest inactive, which would have brought the count to
    // 5.
    f.stepSeconds(3.0f);
    EXPECT_EQ(countNamed("Bomber"), 2);
}

}  // namespace
}  // namespace bm
