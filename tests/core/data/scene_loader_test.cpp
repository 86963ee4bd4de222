/*
 * Builds scenes from JSON text through the engine's scene loader and checks the object trees that
 * come out. The fixture registers two component classes, one of them defined here to add
 * reference, asset and property fields, and then passes parsed text to the loader under a fixed
 * scene path. One test walks a table of faulty scenes and matches the messages; the others cover
 * how references resolve, that components wake on activation and not during the build, and that a
 * failed load removes only what it made itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../scene/tracker.h"
#include "core/data/object_template.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using test::Tracker;

// Holds the reference kinds the tracker lacks, and a setter that refuses some values.
class Linker : public Behaviour {
public:
    // The three fields take different routes from JSON: an object reference that resolves to a
    // component on that object, an asset found by name, and a list whose elements are references.
    Ref<Tracker> tracker;
    std::shared_ptr<const ObjectTemplate> prefab;
    std::vector<Ref<GameObject>> stops;
    float level() const { return level_; }
    void setLevel(float v) {
        // The loader turns this exception into a LoadError that adds the object and the field, as
        // the 'gauge' case expects: "object 'gauge': field 'level': level below 0".
        if (v < 0.0f) throw std::invalid_argument("level below 0");
        level_ = v;
    }
    static void reflect(ClassBuilder<Linker>& c) {
        c.field("tracker", &Linker::tracker);
        c.field("prefab", &Linker::prefab);
        c.field("stops", &Linker::stops);
        // Registered as a property, so a value from content passes through setLevel and its check
        // instead of being written straight to level_.
        c.property("level", &Linker::level, &Linker::setLevel);
    }

private:
    float level_ = 0.0f;
};

// The templates that the scenes name, such as Crate, Bad and Loop, are found under this content
// root.
EngineOptions runtimeContent() {
    EngineOptions o;
    o.contentRoot = std::string(BRINDLEMOOR_TEST_DATA_DIR) + "/runtime";
    return o;
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // Both classes must be known before a scene is built, because the loader finds a component's
    // class by the string in 'type' and refuses one it does not know.
    SceneLoaderTest() {
        Tracker::install(f.engine());
        f.engine().types().add<Linker>("Linker");
    }
    // Returns the top-level objects in the order of the scene's list; children are reached through
    // their parents. The path is only a label for messages here, since the text is already in
    // memory.
    std::vector<GameObject*> build(const std::string& text) {
        return f.engine().loader().buildScene(nlohmann::json::parse(text), "levels/cave.json", 0);
    }
    // Asks each object whether it is alive instead of taking the length of the graph's list, so an
    // entry that is still listed but no longer alive is not counted.
    size_t aliveObjects() {
        auto& all = f.engine().graph().objects();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](GameObject* o) { return o->alive(); }));
    }
    test::SceneFixture f{runtimeContent()};
};

TEST_F(SceneLoaderTest, EveryContentErrorNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* what;
        const char* scene;
        std::vector<std::string> expected;  // fragments of the one message
    };
    // An object is named in messages by its id, or by its name or template when that is all it
    // has, or by its index, as in '#1' for the bare 7. Faults in overrides give a dotted path such
    // as overrides.Tracker.count. A fault inside a template names the template's file and not the
    // scene that uses it, which is why 'Bad' and 'Loop' expect paths under templates/.
    const Case cases[] = {
        {"unknown class", R"({"objects": [{"id": "door", "components": [{"type": "Nope"}]}]})",
         {"levels/cave.json: object 'door': field 'components[0]': unknown class 'Nope'"}},
        {"unknown field", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "fields": {"colour": 1}}]}]})",
         {"levels/cave.json: object 'door': field 'colour': class 'Tracker' has no such field"}},
        {"wrong type: string for int", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "fields": {"count": "many"}}]}]})",
         {"object 'door': field 'count': expected an int, got \"many\""}},
        {"wrong type: fraction for int", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "fields": {"count": 1.5}}]}]})",
         {"field 'count': expected an int"}},
        {"wrong type: number for bool", R"({"objects": [{"name": "Door", "components": [{"type": "Tracker", "fields": {"flag": 1}}]}]})",
         {"object 'Door': field 'flag': expected a bool"}},
        {"dangling reference", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "fields": {"target": {"ref": "ghost"}}}]}]})",
         {"object 'door': field 'target': dangling reference to 'ghost'"}},
        {"reference written as a bare name", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "fields": {"target": "ghost"}}]}]})",
         {"field 'target': expected {\"ref\": \"id\"} or null"}},
        {"component reference to an object without it",
         R"({"objects": [{"id": "a"}, {"id": "b", "components": [{"type": "Linker", "fields": {"tracker": {"ref": "a"}}}]}]})",
         {"object 'b': field 'tracker': object 'a' has no component of the referenced type"}},
        {"dangling reference inside a list",
         R"({"objects": [{"id": "a"}, {"id": "b", "components": [{"type": "Linker", "fields": {"stops": [{"ref": "a"}, {"ref": "x"}]}}]}]})",
         {"object 'b': field 'stops': dangling reference to 'x'"}},
        {"unknown asset", R"({"objects": [{"id": "gun", "components": [{"type": "Linker", "fields": {"prefab": "Ghost"}}]}]})",
         {"object 'gun': field 'prefab': unknown template 'Ghost'"}},
        {"setter refuses the value", R"({"objects": [{"id": "gauge", "components": [{"type": "Linker", "fields": {"level": -1}}]}]})",
         {"object 'gauge': field 'level': level below 0"}},
        {"unknown object key", R"({"objects": [{"id": "door", "colour": "red"}]})",
         {"levels/cave.json: object 'door': field 'colour': unknown object key"}},
        {"unknown component key", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "field": {}}]}]})",
         {"object 'door': field 'components[0]': unknown component key 'field'"}},
        {"component 'enabled' not a bool", R"({"objects": [{"id": "door", "components": [{"type": "Tracker", "enabled": 1}]}]})",
         {"object 'door': field 'components[0]': 'enabled' must be a bool"}},
        {"duplicate id", R"({"objects": [{"id": "door"}, {"id": "door"}]})",
         {"object 'door': field 'id': id used twice"}},
        {"duplicate id in a child", R"({"objects": [{"id": "door", "children": [{"id": "door"}]}]})",
         {"object 'door': field 'id': id used twice"}},
        {"layer out of range", R"({"objects": [{"id": "door", "layer": 32}]})",
         {"object 'door': field 'layer': expected a layer 0..31, got 32"}},
        {"bad position", R"({"objects": [{"id": "door", "position": [1]}]})",
         {"object 'door': field 'position': expected [x, y]"}},
        {"bad rotation", R"({"objects": [{"id": "door", "rotation": "left"}]})",
         {"object 'door': field 'rotation'"}},
        {"unknown template", R"({"objects": [{"id": "door", "template": "Ghost"}]})",
         {"object 'door': field 'template': unknown template 'Ghost'"}},
        {"override of a component the template lacks", R"({"objects": [{"id": "c", "template": "Crate", "overrides": {"Linker": {}}}]})",
         {"levels/cave.json: object 'c': field 'overrides.Linker': the template has no component 'Linker'"}},
        {"override of an unknown field", R"({"objects": [{"id": "c", "template": "Crate", "overrides": {"Tracker": {"colour": 1}}}]})",
         {"levels/cave.json: object 'c': field 'overrides.Tracker.colour': class 'Tracker' has no such field"}},
        {"override with a wrong type", R"({"objects": [{"template": "Crate", "overrides": {"Tracker": {"count": "x"}}}]})",
         {"object 'Crate': field 'overrides.Tracker.count': expected an int"}},
        {"components on a template instance", R"({"objects": [{"id": "c", "template": "Crate", "components": []}]})",
         {"object 'c': field 'components': a template instance takes 'overrides'"}},
        {"overrides without a template", R"({"objects": [{"id": "c", "overrides": {}}]})",
         {"object 'c': field 'overrides': 'overrides' only applies to a template instance"}},
        {"an error inside a template names the template's file", R"({"objects": [{"id": "b", "template": "Bad"}]})",
         {"templates/Bad.json: object 'bad': field 'count': expected an int"}},
        {"a template that contains itself", R"({"objects": [{"id": "l", "template": "Loop"}]})",
         {"templates/Loop.json", "field 'template': template 'Loop' contains itself"}},
        {"an object that is not a JSON object", R"({"objects": [{"id": "a"}, 7]})",
         {"levels/cave.json: object '#1': an object must be a JSON object"}},
        {"no object list", R"({"things": []})", {"levels/cave.json: expected {\"objects\": [...]}"}},
    };
    // Taken once, ahead of the loop: the cases share one engine, so objects left over by one case
    // would show up in the count after it.
    size_t before = aliveObjects();
    for (const Case& c : cases) {
        try {
            build(c.scene);
            // Records a failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded without error";
        } catch (const LoadError& e) {
            // All fragments must occur in the same message, in any order. That lets a case check
            // the file and the reason without spelling out the text between them.
            for (const auto& fragment : c.expected)
                EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos)
                    << c.what << "\n  message: " << e.what() << "\n  expected: " << fragment;
        }
        // Whatever was made before the error is taken back at once.
        EXPECT_EQ(aliveObjects(), before) << c.what;
    }
}

TEST_F(SceneLoaderTest, ReferencesMayPointForwardAndReachComponentsAndLists) {
    // 'gun' comes first yet refers to 'target', which is defined after it, and also to itself.
    // References can therefore be resolved only once the objects they name exist, not while the
    // fields of 'gun' are first read.
    auto roots = build(R"({"objects": [
        {"id": "gun", "name": "Gun", "components": [{"type": "Linker", "fields": {
            "tracker": {"ref": "target"}, "stops": [{"ref": "target"}, null, {"ref": "gun"}], "prefab": "Crate", "level": 0.5}}]},
        {"id": "target", "name": "Target", "components": [{"type": "Tracker", "fields": {"label": "t", "target": null}}]}
    ]})");
    // Fatal, because the lines below index both roots.
    ASSERT_EQ(roots.size(), 2u);
    auto* linker = roots[0]->getComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    // The JSON names an object, but the field is a reference to a Tracker, so the loader picks
    // that component from the object. An object without one is an error, as the table above shows.
    EXPECT_EQ(linker->tracker.get(), roots[1]->getComponent<Tracker>());
    ASSERT_EQ(linker->stops.size(), 3u);
    EXPECT_EQ(linker->stops[0].get(), roots[1]);
    // A null in the list becomes an empty reference and keeps its place, so the list still has
    // three elements and 'gun' stays at index 2.
    EXPECT_FALSE(linker->stops[1]);
    EXPECT_EQ(linker->stops[2].get(), roots[0]);
    ASSERT_NE(linker->prefab, nullptr);
    EXPECT_EQ(linker->prefab->name, "Crate");
    EXPECT_FLOAT_EQ(linker->level(), 0.5f);
    // The dump gives object names and not the ids used in the scene: 'Target' and 'Gun' where the
    // content said 'target' and 'gun'.
    EXPECT_EQ(f.field(*linker, "stops"), nlohmann::json::parse(R"(["Target", null, "Gun"])"));
}

TEST_F(SceneLoaderTest, BuildingWakesNothingAndTheFieldsAreSetBeforeAwake) {
    // Sets every kind of object key at once. The first Tracker refers to 'b', a child that comes
    // later in the same text, and the second is disabled but still gets its label.
    auto roots = build(R"({"objects": [
        {"id": "a", "name": "A", "position": [1, 2], "rotation": [180, 30], "scale": [2, 3], "tag": "Player", "layer": 9,
         "components": [{"type": "Tracker", "fields": {"label": "a", "count": 3, "target": {"ref": "b"}}},
                        {"type": "Tracker", "enabled": false, "fields": {"label": "off"}}],
         "children": [{"id": "b", "name": "B", "active": false}]}
    ]})");
    GameObject& a = *roots[0];
    auto trackers = a.getComponents<Tracker>();
    // Guards the indexing below; two components of one class on an object are both kept, in the
    // order of the list.
    ASSERT_EQ(trackers.size(), 2u);
    EXPECT_EQ(trackers[0]->awakeCount, -1);  // not woken by the build
    EXPECT_EQ(a.tag, "Player");
    EXPECT_EQ(a.layer, 9);
    // The two numbers of 'rotation' are the turns about Y and Z, in that order, so [180, 30] gives
    // Y 180 and Z 30.
    EXPECT_FLOAT_EQ(a.transform().localRotationY(), 180.0f);
    EXPECT_FLOAT_EQ(a.transform().localRotationZ(), 30.0f);
    EXPECT_FLOAT_EQ(a.transform().localScale().y, 3.0f);
    EXPECT_FALSE(trackers[1]->enabled());
    // The child is found although it is inactive, and it is inactive by its own flag, not because
    // of its parent.
    EXPECT_FALSE(a.findChild("B")->activeSelf());

    // Waking is a separate step that the caller starts. Until then the tree can be inspected or
    // changed without any component having run.
    f.engine().graph().activate(a);
    // awakeCount holds the count seen on waking. It goes from -1 to 3, the value in the JSON,
    // which proves that the fields were filled in first.
    EXPECT_EQ(trackers[0]->awakeCount, 3);
    // The same holds for references: the target was already resolved when the component woke.
    EXPECT_TRUE(trackers[0]->awakeTargetSet);
    EXPECT_EQ(trackers[1]->awakeLabel, "off");  // a disabled component still wakes
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesOtherPendingDestroysToTheEndOfTheFrame) {
    // Belongs to the engine and not to the scene that is about to fail, so its removal must follow
    // the normal timing.
    GameObject& doomed = f.object("doomed");
    Ref<GameObject> ref(&doomed);
    // Only asks for removal: the object goes when the frame ends, and until then references to it
    // stay valid.
    f.engine().destroy(doomed);
    // The first 'x' is made before the repeated id is found, so the loader has something of its
    // own to take back while 'doomed' is still waiting.
    EXPECT_THROW(build(R"({"objects": [{"id": "x"}, {"id": "x"}]})"), LoadError);
    EXPECT_TRUE(ref);  // a load error must not pull the frame's removals forward
    // Runs a frame to its end, which is when the pending removal takes place and the reference
    // turns empty.
    f.step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace bm
