#pragma once
// The player's test level (PlayerScene) with what the world objects need:
// one animation controller carrying every parameter the scenery and puzzles
// set, silent clips for their sounds, and small builders for objects with a
// trigger or solid box, a sound source and that controller.
#include <string>

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "player/player_scene.h"
#include "world/password_door_script.h"
#include "world/password_door_script2.h"

namespace bm::test {

inline constexpr const char* kWorldController = R"({"parameters": [
  {"name": "Grass", "type": "trigger"}, {"name": "GrassRight", "type": "trigger"},
  {"name": "jiggle", "type": "trigger"}, {"name": "WispJump", "type": "trigger"},
  {"name": "bounce", "type": "trigger"}, {"name": "spin", "type": "trigger"},
  {"name": "Fader", "type": "trigger"}, {"name": "flyBird", "type": "bool"},
  {"name": "shipRunning", "type": "bool"}, {"name": "TurtleWalk", "type": "bool"},
  {"name": "PlatformMoving", "type": "bool"}, {"name": "appear", "type": "bool"}],
  "states": [{"name": "still"}]})";

class WorldScene : public PlayerScene {
protected:
    WorldScene() {
        addController("worldController", kWorldController);
        for (const char* name : {"click", "success", "close", "note", "effect", "lift", "music", "ambience"})
            addClip(name);
        PasswordDoorScript::isPasswordDoorUnlocked = false;
        PasswordDoorScript2::isPasswordDoorUnlocked = false;
    }
    ~WorldScene() override {
        PasswordDoorScript::isPasswordDoorUnlocked = false;
        PasswordDoorScript2::isPasswordDoorUnlocked = false;
    }

    // An object with a box collider (a trigger unless `solid`), an Animator on the world
    // controller, a sound source playing `clip`, and `components` after those.
    static json thing(const std::string& id, Vec2 at, Vec2 size, json components = json::array(),
                      bool solid = false, const std::string& clip = "effect") {
        json list = {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}, {"isTrigger", !solid}}}},
                     {{"type", "Animator"}, {"fields", {{"controller", "worldController"}}}},
                     {{"type", "AudioSource"}, {"fields", {{"clip", clip}}}}};
        for (const auto& c : components) list.push_back(c);
        return {{"id", id}, {"name", id}, {"position", {at.x, at.y}}, {"components", list}};
    }
    static json marker(const std::string& id, Vec2 at) {
        return {{"id", id}, {"name", id}, {"position", {at.x, at.y}}};
    }
    static json ref(const std::string& id) { return {{"ref", id}}; }

    Animator& animatorOf(const std::string& name) { return *f.find(name)->getComponent<Animator>(); }
    Vec2 at(const std::string& name) { return f.find(name)->transform().position(); }
    Vec2 playerAt() { return f.find("Player")->transform().position(); }
    void tap(const std::string& key) {
        f.script("1 tap " + key);
        f.step(2);
    }
};

}  // namespace bm::test
