/*
 * Checks the JSON snapshot returned by the engine's dump(), first for a scene loaded from text and
 * then for objects built in code. Each test sets up its objects, steps some frames, takes a dump
 * and looks entries up by path, so the checks do not depend on the order of the object list. The
 * step has to come before the dump, because the clock values and the removal of destroyed objects
 * are results of running a frame.
 */
#include <gtest/gtest.h>

#include "../scene/tracker.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using Json = nlohmann::json;

class DumpTest : public ::testing::Test {
protected:
    // f is declared further down but is already constructed when this body runs. The install comes
    // before load() because the scene text names Tracker as a component type.
    DumpTest() { test::Tracker::install(f.engine()); }
    // Returns a pointer into dump, or null when no object has that path, so the dump must outlive
    // the result.
    const Json* object(const Json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    test::SceneFixture f;
};

TEST_F(DumpTest, TheDumpHoldsTheClockTheSceneAndEveryObjectWithItsFields) {
    f.load(R"({"objects": [
        {"id": "world", "name": "World", "position": [10, 0], "rotation": [180, 0], "scale": [2, 2],
         "children": [
            {"id": "hero", "name": "Hero", "tag": "Player", "layer": 9, "position": [1, 2], "rotation": 30, "scale": [1, 3],
             "components": [{"type": "Tracker", "fields": {"label": "hero", "count": 3, "speed": 1.5, "flag": true,
                                                           "target": {"ref": "sign"}}}]},
            {"id": "sign", "name": "Sign", "active": false}]}
    ]})");
    struct Unregistered : Component {};
    f.find("Hero")->addComponent<Unregistered>();
    f.engine().clock().setTimeScale(0.5f);
    f.step(6);

    Json d = f.engine().dump();
    EXPECT_EQ(d["frame"], 6);
    // Six frames of 1/60 s are 0.1 s of real time, which scale 0.5 halves to 0.05 s.
    EXPECT_NEAR(d["time"].get<double>(), 6 / 60.0 * 0.5, 1e-6);
    EXPECT_NEAR(d["unscaledTime"].get<double>(), 6 / 60.0, 1e-6);
    EXPECT_EQ(d["timeScale"], 0.5);
    EXPECT_EQ(d["scene"]["name"], "");
    EXPECT_EQ(d["scene"]["buildIndex"], -1);

    const Json* hero = object(d, "World/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ((*hero)["name"], "Hero");
    EXPECT_EQ((*hero)["tag"], "Player");
    EXPECT_EQ((*hero)["layer"], 9);
    EXPECT_EQ((*hero)["active"], true);
    // World position (mirrored and scaled by the parent), local scale, world rotation [y, z].
    EXPECT_NEAR((*hero)["position"][0].get<double>(), 8.0, 1e-5);
    // Local (1, 2) scales to (2, 4), the parent's half turn about y makes it (-2, 4), and adding
    // (10, 0) gives (8, 4).
    EXPECT_NEAR((*hero)["position"][1].get<double>(), 4.0, 1e-5);
    // Scaled by the parent, this would read [2, 6].
    EXPECT_EQ((*hero)["scale"], Json::parse("[1.0, 3.0]"));
    EXPECT_NEAR((*hero)["rotation"][0].get<double>(), 180.0, 1e-4);
    EXPECT_NEAR((*hero)["rotation"][1].get<double>(), 30.0, 1e-3);
    ASSERT_EQ((*hero)["components"].size(), 1u);  // only registered classes
    const Json& tracker = (*hero)["components"][0];
    EXPECT_EQ(tracker["type"], "Tracker");
    EXPECT_EQ(tracker["enabled"], true);
    EXPECT_EQ(tracker["fields"]["label"], "hero");
    EXPECT_EQ(tracker["fields"]["count"], 3);
    EXPECT_EQ(tracker["fields"]["speed"], 1.5);
    EXPECT_EQ(tracker["fields"]["flag"], true);
    EXPECT_EQ(tracker["fields"]["target"], "World/Sign");  // references as the target's path

    const Json* sign = object(d, "World/Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ((*sign)["active"], false);
    EXPECT_EQ((*sign)["activeSelf"], false);
    EXPECT_EQ((*object(d, "World"))["components"], Json::array());
}

TEST_F(DumpTest, InactiveParentsShowInTheFlagsAndDestroyedObjectsAreGone) {
    GameObject& parent = f.object("Parent");
    GameObject& child = f.object("Child", &parent);
    auto& tracker = child.addComponent<test::Tracker>();
    f.engine().types().describe(tracker);
    parent.setActive(false);
    tracker.setEnabled(false);
    GameObject& doomed = f.object("Doomed");
    f.engine().destroy(doomed);
    f.step();
    Json d = f.engine().dump();
    const Json* c = object(d, "Parent/Child");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)["active"], false);
    // The child's own switch was not touched; active is false because of the parent.
    EXPECT_EQ((*c)["activeSelf"], true);
    EXPECT_EQ((*c)["components"][0]["enabled"], false);
    EXPECT_EQ(object(d, "Doomed"), nullptr);
    EXPECT_EQ(d["objects"].size(), 2u);
    // Dead references dump as null.
    tracker.target = Ref<GameObject>(&parent);
    // The parent stays in place until the frame ends, so keeper can still be pointed at it below;
    // the step then makes that reference dead.
    f.engine().destroy(parent);
    GameObject& holder = f.object("Holder");
    auto& keeper = holder.addComponent<test::Tracker>();
    f.engine().types().describe(keeper);
    keeper.target = Ref<GameObject>(&parent);
    f.step();
    // The temporary dump lives until the whole comparison is done, so the pointer into it stays
    // valid.
    EXPECT_EQ((*object(f.engine().dump(), "Holder"))["components"][0]["fields"]["target"], nullptr);
}

}  // namespace
}  // namespace bm
