#pragma once
// Test behaviour for content: one field of each common kind, the values its awake saw, and
// its lifecycle hooks written to the engine's Ledger as "label:hook".
#include <memory>
#include <string>

#include "core/engine/engine.h"
#include "core/scene/behaviour.h"
#include "ledger.h"

namespace bm::test {

class Tracker : public Behaviour {
public:
    std::string label;
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    Ref<GameObject> target;

    std::string awakeLabel;
    int awakeCount = -1;
    bool awakeTargetSet = false;

    static void reflect(ClassBuilder<Tracker>& c) {
        c.field("label", &Tracker::label);
        c.field("count", &Tracker::count);
        c.field("speed", &Tracker::speed);
        c.field("flag", &Tracker::flag);
        c.field("target", &Tracker::target);
    }

    void awake() override {
        awakeLabel = label;
        awakeCount = count;
        awakeTargetSet = static_cast<bool>(target);
        note("awake");
    }
    void start() override { note("start"); }
    void onDestroy() override { note("onDestroy"); }

    // Registers the class and adds the ledger to an engine.
    static void install(Engine& engine) {
        engine.types().add<Tracker>("Tracker");
        engine.addSystem(std::make_unique<Ledger>());
    }

private:
    void note(const char* hook) {
        if (auto* ledger = engine().system<Ledger>()) ledger->events.push_back(label + ":" + hook);
    }
};

}  // namespace bm::test
