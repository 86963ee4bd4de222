#pragma once
// Pieces shared by the boss and shot tests: controllers, clips and templates
// made from snippets, a boss controller with exactly the triggers the bosses and
// their hooks set, and a behaviour that writes to one ledger each time its object
// is switched on or off, so the order of a fight's switching can be read back.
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
#include "core/data/object_template.h"
#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm::test {

using nlohmann::json;

inline constexpr const char* kBossTriggers = R"([
  {"name": "idle", "type": "trigger"}, {"name": "jump", "type": "trigger"},
  {"name": "stageTwo", "type": "trigger"}, {"name": "death", "type": "trigger"},
  {"name": "attack", "type": "trigger"}, {"name": "shake", "type": "trigger"}])";

// "+Name" when its object is switched on, "-Name" when off (after the first wake).
class SwitchProbe : public Behaviour {
public:
    std::vector<std::string>* ledger = nullptr;
    void onEnable() override { note("+"); }
    void onDisable() override { note("-"); }

private:
    void note(const char* sign) {
        if (ledger) ledger->push_back(sign + gameObject().name);
    }
};

class BossFixture : public ::testing::Test {
protected:
    BossFixture() {
        f.engine().types().add<SwitchProbe>("SwitchProbe");
        addClip("blip");
        // A controller whose one state never leaves, so triggers stay readable.
        addController("still", std::string(R"({"parameters": )") + kBossTriggers + R"(, "states": [{"name": "S"}]})");
    }

    void addClip(const std::string& name) {
        f.engine().assets().add<AudioClip>(name,
                                           std::make_shared<const AudioClip>(name, std::vector<float>(441, 0.0f)));
    }
    void addController(const std::string& name, const std::string& text) {
        LoadContext ctx{f.engine().assets(), name + ".json", "", "", {}};
        f.engine().assets().add<AnimatorController>(
            name, AnimatorController::parse(json::parse(text), ctx, name, stateHooks(f.engine()), f.engine().types()));
    }
    void addTemplate(const std::string& name, const json& root) {
        auto t = std::make_shared<ObjectTemplate>();
        t->name = name;
        t->file = "templates/" + name + ".json";
        t->root = root;
        f.engine().assets().add<ObjectTemplate>(name, std::shared_ptr<const ObjectTemplate>(t));
    }

    // An object that logs its switching into `ledger`.
    json probed(const std::string& id, bool active = false) {
        return {{"id", id}, {"name", id}, {"active", active}, {"components", {{{"type", "SwitchProbe"}}}}};
    }
    void attachLedger() {
        for (GameObject* o : f.engine().graph().objects())
            if (o && o->alive())
                if (auto* p = o->getComponent<SwitchProbe>()) p->ledger = &ledger;
    }
    // An object of the scene by name, active or not.
    GameObject& any(const std::string& name) {
        for (GameObject* o : f.engine().graph().objects())
            if (o && o->alive() && !o->destroyRequested() && o->name == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : f.engine().graph().objects()) n += o && o->alive() && !o->destroyRequested() && o->name == name;
        return n;
    }
    int plays(const std::string& sourcePath) {
        int n = 0;
        for (const auto& p : f.engine().system<AudioSystem>()->played()) n += p.source == sourcePath;
        return n;
    }

    std::vector<std::string> ledger;
    SceneFixture f;
};

}  // namespace bm::test
