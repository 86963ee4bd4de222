// Values that would wrap, overflow or divide by zero, and content that would multiply into
// more work or memory than any level needs, are load errors naming the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/tracker.h"
#include "core/data/scene_loader.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Points the engine at the runtime test data, which is where a template named by a scene, such as
// Fan1 below, is looked up.
EngineOptions runtimeContent() {
    EngineOptions o;
    o.contentRoot = std::string(BRINDLEMOOR_TEST_DATA_DIR) + "/runtime";
    return o;
}

// Wraps one component in a complete scene whose single object has the id 'it'. The fields argument
// must be a JSON object as text: Tracker with {"speed": 1} gives components [{"type": "Tracker",
// "fields": {"speed": 1}}].
std::string withComponent(const std::string& type, const std::string& fields) {
    return R"({"objects": [{"id": "it", "components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}]}";
}

// Rows of a tile grid: `count` rows of `width` slopes.
std::string slopeRows(int count, int width) {
    // A comma goes before every row but the first, so slopeRows(2, 3) yields ["///","///"] and a
    // count of 0 yields an empty list.
    std::string rows = "[";
    for (int i = 0; i < count; ++i) rows += std::string(i ? "," : "") + "\"" + std::string(width, '/') + "\"";
    return rows + "]";
}

// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth) {
    // The first loop opens an object and its children list per level and the second closes them,
    // so the innermost object has an empty children list. The objects carry names n0, n1 and so
    // on.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

class ContentLimitsTest : public ::testing::Test {
protected:
    ContentLimitsTest() { test::Tracker::install(f.engine()); }
    // Turns the outcome of a build into text that can be compared: the LoadError message, or a
    // fixed phrase on success. Other exceptions, including a syntax error in the test's own JSON,
    // pass through and fail the test.
    std::string errorOf(const std::string& scene) {
        try {
            f.engine().loader().buildScene(nlohmann::json::parse(scene), "levels/cave.json", 0);
        } catch (const LoadError& e) {
            return e.what();
        }
        return "(loaded without error)";
    }
    test::SceneFixture f{runtimeContent()};
};

TEST_F(ContentLimitsTest, ValuesWithoutMeaningAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        std::string scene;
        std::string expected;
    };
    // The expected text is a fragment of the message, so short ones check just the field name. The
    // first layer is 2^32 + 3, which would become a valid 3 if cut to 32 bits before the range
    // check. The slope grid has 1000 x 1000 = 1,000,000 tiles, under the 4,000,000 tile limit, and
    // is refused for its number of slopes instead.
    const std::vector<Case> cases = {
        {"a layer that would wrap to 3", R"({"objects": [{"id": "it", "layer": 4294967299}]})",
         "object 'it': field 'layer': expected a layer 0..31, got 4294967299"},
        {"a negative layer", R"({"objects": [{"id": "it", "layer": -1}]})", "field 'layer': expected a layer 0..31"},
        {"a position beyond a float", R"({"objects": [{"id": "it", "position": [1e39, 0]}]})",
         "field 'position': expected [x, y] within ±3.4e38"},
        {"a scale beyond a float", R"({"objects": [{"id": "it", "scale": [1, -1e39]}]})", "field 'scale'"},
        {"a rotation beyond a float", R"({"objects": [{"id": "it", "rotation": 1e300}]})", "field 'rotation'"},
        {"a float field beyond a float", withComponent("Tracker", R"({"speed": 1e39})"),
         "field 'speed': expected a number within ±3.4e38, got 1e+39"},
        {"a box of zero width", withComponent("BoxCollider2D", R"({"size": [0, 1]})"),
         "field 'size': expected [width, height], both above 0, got [0,1]"},
        {"a box of negative height", withComponent("BoxCollider2D", R"({"size": [1, -2]})"), "field 'size'"},
        {"a circle of radius 0", withComponent("CircleCollider2D", R"({"radius": 0})"),
         "field 'radius': expected a radius above 0"},
        {"particles without end", withComponent("ParticleSystem", R"({"maxParticles": 2147483647})"),
         "field 'maxParticles': expected a whole number from 0 to 10000, got 2147483647"},
        {"a spell rate of 0", withComponent("NewPlayer", R"({"attackRate": 0})"),
         "field 'attackRate': expected a rate above 0, got 0"},
        {"tiles of size 0", withComponent("TileGrid", R"({"rows": ["#"], "tileSize": 0})"), "field 'tileSize'"},
        {"a slope grid of a million tiles", withComponent("TileGrid", R"({"rows": )" + slopeRows(1000, 1000) + "}"),
         "field 'rows': expected at most 4000000 tiles, of which at most 20000 runs of solid tiles and slopes"},
        {"templates ten times inside each other", R"({"objects": [{"id": "fan", "template": "Fan1"}]})",
         "makes more than 20000 objects"},
        {"children 40 deep", nestedChildren(40), "objects nest deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = errorOf(c.scene);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The million-tile grid makes this bound matter, since quoting the whole value would give
        // a message of about a megabyte.
        EXPECT_LT(error.size(), 300u) << "an error line quotes a short excerpt only";
    }
}

TEST_F(ContentLimitsTest, ContentWithinTheLimitsStillLoads) {
    // These sit on or just inside the limits: layer 31 is the highest, 100 x 200 slopes make
    // exactly 20,000, 10,000 particles are the maximum, and 32 levels is the deepest nesting.
    // Together with the refused cases they catch a limit that is off by one in the strict
    // direction.
    const std::vector<std::string> scenes = {
        R"({"objects": [{"id": "it", "layer": 31, "position": [3.0e38, -3.0e38]}]})",
        withComponent("TileGrid", R"({"rows": )" + slopeRows(100, 200) + "}"),
        withComponent("ParticleSystem", R"({"maxParticles": 10000})"),
        nestedChildren(32),
    };
    for (const std::string& scene : scenes) EXPECT_EQ(errorOf(scene), "(loaded without error)");
}

TEST_F(ContentLimitsTest, AnErrorQuotesOnlyTheStartOfALongOrDeepValue) {
    // Builds a list of 5001 ones, a value that is long but flat; the next one is short but 60
    // levels deep, and the third is a single long string. Each is the wrong kind for an int field,
    // so each has to be quoted in an error.
    std::string longList = "[1";
    for (int i = 0; i < 5000; ++i) longList += ",1";
    longList += "]";
    std::string deep = std::string(60, '[') + std::string(60, ']');
    for (const std::string& value : {longList, deep, "\"" + std::string(5000, 'x') + "\""}) {
        std::string error = errorOf(withComponent("Tracker", R"({"count": )" + value + "}"));
        EXPECT_NE(error.find("field 'count': expected an int, got "), std::string::npos) << error;
        // The dots show that the excerpt was cut, and the size bound below covers the whole
        // message, including file, object and field.
        EXPECT_NE(error.find("..."), std::string::npos) << error;
        EXPECT_LT(error.size(), 200u) << error;
    }
}

}  // namespace
}  // namespace bm
