#pragma once
// The player's test level (player/player_scene.h) with monsters, breakables and
// loot added from small JSON builders. The monsters' and breakables' animators
// get controllers with exactly the parameters the game sets; loot templates
// are registered in code.
#include <string>

#include "combat/enemy_base.h"
#include "combat/flyer.h"
#include "combat/walker.h"
#include "player/player_scene.h"

namespace bm::test {

inline constexpr const char* kMonsterController = R"({"parameters": [
  {"name": "hurt", "type": "trigger"}, {"name": "grounded", "type": "bool"},
  {"name": "velocityX", "type": "float"}, {"name": "hit", "type": "trigger"}],
  "states": [{"name": "idle"}]})";

class CombatScene : public PlayerScene {
protected:
    CombatScene() {
        addController("monsterController", kMonsterController);
        for (const char* name : {"hitSound", "monsterJump", "monsterStep", "bounce", "coinSound", "voice"})
            addClip(name);
    }

    // A template named `name` whose root is `root`.
    void addTemplate(const std::string& name, const json& root) {
        auto t = std::make_shared<ObjectTemplate>();
        t->name = name;
        // As read from a file: whole numbers come back unsigned, as the loader expects of layers.
        t->root = json::parse(root.dump());
        f.engine().assets().add<ObjectTemplate>(name, std::shared_ptr<const ObjectTemplate>(t));
    }

    // A monster: a kinematic 1 x 1 body on layer 10 with its EnemyBase (fields merged from
    // `enemy`), a movement behaviour `mover` with `moverFields`, and a Graphic child.
    static json monster(const std::string& name, Vec2 at, const std::string& mover, const json& moverFields,
                        const json& enemy = json::object()) {
        json enemyFields = {{"animator", {{"ref", name}}},
                            {"hitSound", "hitSound"},
                            {"hurtParticles", {{"ref", name + "Hurt"}}},
                            {"deathParticles", {{"ref", name + "Death"}}}};
        for (auto& [k, v] : enemy.items()) enemyFields[k] = v;
        json components = {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                           {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                           {{"type", "AudioSource"}},
                           {{"type", "Animator"}, {"fields", {{"controller", "monsterController"}}}},
                           {{"type", "RecoveryCounter"}},
                           {{"type", "EnemyBase"}, {"fields", enemyFields}}};
        if (!mover.empty()) {
            json fields = moverFields;
            if (mover == "Walker") {
                if (!fields.contains("graphic")) fields["graphic"] = {{"ref", name + "Graphic"}};
                if (!fields.contains("jumpSound")) fields["jumpSound"] = "monsterJump";
                if (!fields.contains("stepSound")) fields["stepSound"] = "monsterStep";
            }
            components.push_back({{"type", mover}, {"fields", fields}});
        }
        json hurt = particles(name + "Hurt");
        json death = particles(name + "Death");
        death["active"] = false;
        return {{"id", name},
                {"name", name},
                {"layer", 10},
                {"position", {at.x, at.y}},
                {"components", components},
                {"children",
                 {{{"id", name + "Graphic"}, {"name", name + "Graphic"}}, hurt, death}}};
    }

    // A static solid box on `layer`.
    static json solid(const std::string& name, Vec2 at, Vec2 size, int layer = 0) {
        json b = box(name, at, size);
        b["layer"] = layer;
        return b;
    }

    // A trigger box carrying `component` with `fields`.
    static json triggerWith(const std::string& name, Vec2 at, Vec2 size, const std::string& component,
                            const json& fields, int layer = 0) {
        return {{"id", name},
                {"name", name},
                {"layer", layer},
                {"position", {at.x, at.y}},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}, {"isTrigger", true}}}},
                  {{"type", component}, {"fields", fields}}}}};
    }

    EnemyBase& enemy(const std::string& name) { return *f.find(name)->getComponent<EnemyBase>(); }
    Walker& walker(const std::string& name) { return *f.find(name)->getComponent<Walker>(); }
    Flyer& flyer(const std::string& name) { return *f.find(name)->getComponent<Flyer>(); }
    RecoveryCounter& recoveryOf(const std::string& name) { return *f.find(name)->getComponent<RecoveryCounter>(); }
    Animator& animatorOf(const std::string& name) { return *f.find(name)->getComponent<Animator>(); }
    bool gone(const std::string& name) { return f.find(name) == nullptr; }

    // Steps until every object's first-second recovery window has closed.
    void waitOutAllRecovery() { f.stepSeconds(1.1f); }

    // The object named `name`, active or not.
    GameObject* anyNamed(const std::string& name) {
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == name && !o->destroyRequested()) return o;
        return nullptr;
    }

    // Live objects named `name` (copies of a template keep the template's root name).
    int countNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == name && o->activeInHierarchy() && !o->destroyRequested()) ++n;
        return n;
    }
};

}  // namespace bm::test
