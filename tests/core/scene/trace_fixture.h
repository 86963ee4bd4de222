#pragma once
// Shared pieces of the scene tests that follow lifecycle hooks: a behaviour base that writes
// "label:hook" into a trace from the moment it exists (hooks may run inside addComponent),
// and a fixture that adds such probes and hands the trace over.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm::test {

using Trace = std::vector<std::string>;

// Notes the hooks every scene test follows; derived probes add the others their tests need.
class TraceProbe : public Behaviour {
public:
    TraceProbe(Trace* trace_, std::string label_) : trace(trace_), label(std::move(label_)) {}
    Trace* trace;
    std::string label;
    void awake() override { note("awake"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void note(const std::string& what) {
        if (trace) trace->push_back(label + ":" + what);
    }
};

template <class Probe>
class TraceTest : public ::testing::Test {
protected:
    SceneFixture f;
    Trace trace;
    Probe& probe(GameObject& o, const std::string& label) { return o.addComponent<Probe>(&trace, label); }
    // The hooks noted since the last call.
    Trace take() { return std::exchange(trace, {}); }
};

}  // namespace bm::test
