#pragma once
// A behaviour whose operations record how they were called, as the target of
// bound operations in widget and video tests. Registered as "UiProbe".
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "support/scene_fixture.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace bm::test {

class UiProbe : public Behaviour {
public:
    std::vector<std::string> calls;

    void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
    void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
    void Scale(float v) { calls.push_back("Scale " + std::to_string(v)); }
    void Name(std::string s) { calls.push_back("Name " + s); }
    void Pick(GameObject* o) { calls.push_back("Pick " + (o ? o->name : std::string("none"))); }
    void Poke() { calls.push_back("Poke"); }
    void Fail() { throw std::runtime_error("probe failed on purpose"); }

    static void reflect(ClassBuilder<UiProbe>& c) {
        c.operation("Hit", &UiProbe::Hit);
        c.operation("Flag", &UiProbe::Flag);
        c.operation("Scale", &UiProbe::Scale);
        c.operation("Name", &UiProbe::Name);
        c.operation("Pick", &UiProbe::Pick);
        c.operation("Poke", &UiProbe::Poke);
        c.operation("Fail", &UiProbe::Fail);
    }
};

// A widget test: the given root objects plus an object "Probe" (id "p") carrying a UiProbe
// for the widgets' bound operations to call.
class UiProbeTest : public ::testing::Test {
protected:
    SceneFixture f;
    void SetUp() override { f.engine().types().add<UiProbe>("UiProbe"); }
    void load(nlohmann::json roots) {
        roots.push_back({{"id", "p"}, {"name", "Probe"}, {"components", nlohmann::json::array({{{"type", "UiProbe"}}})}});
        f.load(nlohmann::json{{"objects", roots}}.dump());
    }
    std::vector<std::string>& calls() { return f.find("Probe")->getComponent<UiProbe>()->calls; }
};

}  // namespace bm::test
