/*
 * Gives player tests a whole playable level without asset files. The constructor resets the shared
 * statics and registers clips, controllers and a spell template in the engine's assets;
 * `loadLevel` then builds the scene as JSON, loads it and steps one frame. The strings in that
 * JSON must match on both sides: plain names point to assets registered beforehand, and `ref`
 * values point to ids in the same scene. The accessors look objects up by name on each call, so
 * they need `loadLevel` to have run, or another scene holding those names.
 */
#pragma once
// A small level for the player's tests, built from a JSON snippet: flat ground,
// a game manager with its shared sound source and a HUD, the camera rig with
// CameraEffects, a pause menu and the player with every reference it needs.
// Every sound field gets a tiny silent clip named after the field, so the
// recorded plays tell which field sounded; the animation controllers are made
// in code with exactly the parameters the game sets.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/animation/animation_types.h"
#include "core/animation/animator.h"
#include "core/animation/animator_controller.h"
#include "core/audio/audio_clip.h"
#include "core/audio/audio_system.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/camera/camera_follow_rig.h"
#include "core/data/object_template.h"
#include "core/particles/particle_system.h"
#include "core/store/store_system.h"
#include "player/camera_effects.h"
#include "player/new_player.h"
#include "player/physics_object.h"
#include "player/recovery_counter.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "support/scene_fixture.h"

namespace bm::test {

using nlohmann::json;

// Parameters of the player's controller; a player without them would only log warnings.
inline constexpr const char* kPlayerController = R"({"parameters": [
  {"name": "grounded", "type": "bool"}, {"name": "velocityX", "type": "float"},
  {"name": "velocityY", "type": "float"}, {"name": "moveDirection", "type": "int"},
  {"name": "attackDirectionY", "type": "int"}, {"name": "hasChair", "type": "bool"},
  {"name": "pounded", "type": "bool"}, {"name": "attack", "type": "trigger"},
  {"name": "shooting", "type": "bool"}, {"name": "hurt", "type": "trigger"},
  {"name": "dead", "type": "bool"}, {"name": "flash", "type": "trigger"}],
  "states": [{"name": "idle"}]})";
// One state and no transitions are enough here, because tests read the parameters and not what is
// drawn.
inline constexpr const char* kHudController = R"({"parameters": [
  {"name": "hurt", "type": "trigger"}, {"name": "getGem", "type": "trigger"},
  {"name": "coverScreen", "type": "trigger"}, {"name": "showTitle", "type": "bool"}],
  "states": [{"name": "shown"}]})";
inline constexpr const char* kSpongeController = R"({"parameters": [{"name": "sponge", "type": "bool"}],
  "states": [{"name": "still"}]})";

class PlayerScene : public ::testing::Test {
protected:
    // Ground top at y = 0.5; a 1 x 1 player resting on it stands at y = 1.01.
    static constexpr float kRestY = 1.01f;
    // `playerFields` does not pass this value on, so changing it changes what a test expects and
    // not how the player jumps.
    static constexpr float kJumpPower = 17.0f;

    // The assets must exist before a level is loaded, because its fields name them. A new clip
    // field in `playerFields` therefore needs its name in this list too.
    PlayerScene() {
        resetStatics();
        for (const char* name :
             {"deathSound", "equipSound", "grassSound", "hurtSound",  "holsterSound",     "jumpSound",
              "landSound",  "poundSound", "punchSound", "stepSound",  "spongeJump",       "UIclose",
              "UIopen",     "hurtVoice0", "hurtVoice1", "hurtVoice2", "poundActivation0", "poundActivation1",
              "flameLoop",  "fireSpell",  "relaySound"})
            addClip(name);
        addController("playerController", kPlayerController);
        addController("hudController", kHudController);
        addController("spongeController", kSpongeController);
        // The template that `bulletTemplate` names: a bare object called Spell, without
        // components. It is filled in while still mutable and then registered as const.
        auto spell = std::make_shared<ObjectTemplate>();
        spell->name = "spellTemplate";
        spell->root = json{{"name", "Spell"}};
        f.engine().assets().add<ObjectTemplate>("spellTemplate", std::shared_ptr<const ObjectTemplate>(spell));
    }
    // Resets again on the way out, so that a test that changes gravity or switches flying on does
    // not affect a later test, even one with another fixture.
    ~PlayerScene() override { resetStatics(); }

    // These values are static, so they outlive the engine of a single test and a new scene does
    // not restore them.
    static void resetStatics() {
        PhysicsObject::gravityModifier = 2.8f;
        NewPlayer::isFlyOn = false;
    }

    // The name is used twice: as the asset key that JSON fields refer to, and as the clip's own
    // name, which `plays` compares.
    void addClip(const std::string& name) {
        f.engine().assets().add<AudioClip>(name,
                                           std::make_shared<const AudioClip>(name, std::vector<float>(441, 0.0f)));
    }
    // Parses the controller from text in memory with this engine's state hooks and type registry.
    // The name with .json added only fills the load context.
    void addController(const std::string& name, const char* text) {
        LoadContext ctx{f.engine().assets(), name + ".json", "", "", {}};
        f.engine().assets().add<AnimatorController>(
            name, AnimatorController::parse(json::parse(text), ctx, name, stateHooks(f.engine()), f.engine().types()));
    }

    // The player's NewPlayer fields; `overrides` replaces or adds some.
    static json playerFields(const json& overrides) {
        // A `ref` holds the id of an object in the scene, so audioSource and animator can both
        // name the player object itself. A plain string such as spellTemplate is the name of an
        // asset.
        json fields = {{"audioSource", {{"ref", "player"}}},
                       {"animator", {{"ref", "player"}}},
                       {"deathParticles", {{"ref", "deathFx"}}},
                       {"jumpParticles", {{"ref", "jumpFx"}}},
                       {"umbrellaParticles", {{"ref", "umbrellaFx"}}},
                       {"flameSoundSource", {{"ref", "flame"}}},
                       {"FireSpell", {{"ref", "spellSound"}}},
                       {"firePoint", {{"ref", "firePoint"}}},
                       {"bulletTemplate", "spellTemplate"},
                       {"pauseMenu", {{"ref", "pause"}}},
                       {"maxHealth", 3},
                       {"maxAmmo", 100},
                       {"ammo", 100.0},
                       {"hurtLaunchPower", {0, 10}},
                       {"hurtSounds", {"hurtVoice0", "hurtVoice1", "hurtVoice2"}},
                       {"poundActivationSounds", {"poundActivation0", "poundActivation1"}}};
        // Field and clip share one name, so a recorded play of jumpSound can be traced back to the
        // field jumpSound.
        for (const char* clip :
             {"deathSound", "equipSound", "grassSound", "hurtSound", "holsterSound", "jumpSound", "landSound",
              "poundSound", "punchSound", "stepSound", "spongeJump", "UIclose", "UIopen"})
            fields[clip] = clip;
        // Overrides come last and replace a value whole, without merging. Overriding ammo with 5
        // leaves maxAmmo at 100, while overriding hurtSounds drops all three default voices. A
        // null or empty `overrides` changes nothing.
        for (auto& [key, value] : overrides.items()) fields[key] = value;
        return fields;
    }

    // The position is the centre: the default ground at (0, 0) with size (200, 1) reaches from x =
    // -100 to 100 and has its top at y = 0.5.
    static json box(const std::string& name, Vec2 position, Vec2 size) {
        return {{"name", name},
                {"position", {position.x, position.y}},
                {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}}}}}}};
    }
    // Neither plays on awake nor emits at a rate, so `emitted` counts just what the game asks for.
    // The id serves the references and the equal name serves `find`.
    static json particles(const std::string& id) {
        return {
            {"id", id},
            {"name", id},
            {"components", {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"emissionRate", 0}}}}}}};
    }

    // Builds the level and runs one frame, so that every creation hook has run.
    void loadLevel(const json& overrides = json::object(), const json& extraObjects = json::array(),
                   Vec2 playerAt = {0.0f, kRestY}, json ground = json()) {
        // The ids of the children are the ones `playerFields` refers to, so rename them together.
        // Child positions are local: firePoint at x = 0.6 lies 0.1 outside the player's box, whose
        // half width is 0.5.
        json player = {
            {"id", "player"},
            {"name", "Player"},
            {"tag", "Player"},
            {"position", {playerAt.x, playerAt.y}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
              {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
              {{"type", "AudioSource"}},
              {{"type", "Animator"}, {"fields", {{"controller", "playerController"}}}},
              {{"type", "RecoveryCounter"}},
              {{"type", "AnimatorFunctions"}},
              {{"type", "NewPlayer"}, {"fields", playerFields(overrides)}}}},
            {"children",
             {{{"name", "Graphic"}, {"components", {{{"type", "SpriteRenderer"}}}}},
              {{"id", "firePoint"}, {"name", "FirePoint"}, {"position", {0.6, 0}}},
              particles("deathFx"),
              particles("jumpFx"),
              particles("umbrellaFx"),
              {{"id", "flame"},
               {"name", "Flame"},
               {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "flameLoop"}, {"loop", true}}}}}}},
              {{"id", "spellSound"},
               {"name", "SpellSound"},
               {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "fireSpell"}}}}}}}}}};
        // Must happen before the player goes into `objects`, because JSON values are copied there
        // and a child added later would be lost.
        for (const auto& child : extraPlayerChildren) player["children"].push_back(child);
        // One object carries the Animator, Text and Image next to the HUD component, so the HUD's
        // fields can all refer to the id hud. The pause menu starts inactive. A null `ground`
        // gives the default floor, and anything else replaces it.
        json objects = json::array(
            {{{"id", "gm"},
              {"name", "GameManager"},
              {"components",
               {{{"type", "AudioSource"}}, {{"type", "GameManager"}, {"fields", {{"hud", {{"ref", "hud"}}}}}}}}},
             {{"id", "hud"},
              {"name", "HUD"},
              {"components",
               {{{"type", "Animator"}, {"fields", {{"controller", "hudController"}}}},
                {{"type", "Text"}},
                {{"type", "Image"}},
                {{"type", "HUD"},
                 {"fields",
                  {{"animator", {{"ref", "hud"}}},
                   {"coinsMesh", {{"ref", "hud"}}},
                   {"inventoryItemGraphic", {{"ref", "hud"}}}}}}}}},
             ground.is_null() ? box("Ground", {0, 0}, {200, 1}) : ground,
             {{"id", "pause"}, {"name", "PauseMenu"}, {"active", false}},
             {{"id", "rig"},
              {"name", "CameraRig"},
              {"components", {{{"type", "CameraFollowRig"}}, {{"type", "CameraEffects"}}}}},
             player});
        for (const auto& extra : extraObjects) objects.push_back(extra);
        f.load(json{{"objects", objects}}.dump());
        f.step();
    }

    // These return references into the loaded scene, so do not keep one after its object is gone.
    NewPlayer& player() { return *f.find("Player")->getComponent<NewPlayer>(); }
    Animator& animator() { return *f.find("Player")->getComponent<Animator>(); }
    Animator& hudAnimator() { return *f.find("HUD")->getComponent<Animator>(); }
    RecoveryCounter& recovery() { return *f.find("Player")->getComponent<RecoveryCounter>(); }
    CameraFollowRig& rig() { return *f.find("CameraRig")->getComponent<CameraFollowRig>(); }
    GameManager& gameManager() { return *f.find("GameManager")->getComponent<GameManager>(); }
    StoreSystem& store() { return *f.engine().system<StoreSystem>(); }
    float timeScale() { return f.engine().clock().timeScale(); }

    // Every play of `clip` so far, in order.
    std::vector<AudioSystem::Played> plays(const std::string& clip) {
        // Returns copies, so a list taken earlier can be compared with a later one after more
        // frames.
        std::vector<AudioSystem::Played> out;
        for (const auto& p : f.engine().system<AudioSystem>()->played())
            if (p.clip == clip) out.push_back(p);
        return out;
    }
    // Counts from the start of the scene, including anything heard in the frame that `loadLevel`
    // steps. To test a single action, compare with the count taken before it.
    int playCount(const std::string& clip) { return static_cast<int>(plays(clip).size()); }
    int emitted(const std::string& effect) { return f.find(effect)->getComponent<ParticleSystem>()->totalEmitted; }

    // Lets the first-second recovery window of a new level close.
    void waitOutRecovery() {
        // 1.1 s leaves a margin of 0.1 s past the window. A failed ASSERT leaves only this helper:
        // the calling test is marked as failed but runs on.
        f.stepSeconds(1.1f);
        ASSERT_FALSE(recovery().recovering);
    }

    // More children of the player for the next loadLevel.
    json extraPlayerChildren = json::array();
    // Built before the constructor body, which already registers assets in it, and destroyed after
    // the destructor body. googletest makes a new fixture object for each test, so no scene
    // carries over.
    SceneFixture f;
};

}  // namespace bm::test
