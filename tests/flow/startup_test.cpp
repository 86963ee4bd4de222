/*
 * Checks when an object with a Startup component stays in the game: whether it removes itself
 * after a frame, and whether it outlives a scene change. Each case describes its objects in JSON,
 * enters a scene with them and looks for them by name.
 */
#include "flow/startup.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"

namespace bm {
namespace {

using test::FlowTest;

using StartupTest = FlowTest;

// The marker counts only when it is active and has both name and tag, and the component's own
// object can be that marker. Being kept across scenes does not protect from removal.
TEST_F(StartupTest, AStartupRemovesItselfWhereAnActiveObjectNamedAndTaggedStartupIsFound) {
    struct Case {
        const char* what;
        const char* objects;
        bool stays;
    } cases[] = {
        {"no marker", R"({"name": "Keeper", "components": [{"type": "Startup"}]})", true},
        {"a marker, even when kept",
         R"({"name": "Startup", "tag": "Startup"},
            {"name": "Keeper", "components": [{"type": "Startup", "fields": {"dontDestroyOnLoad": true}}]})",
         false},
        {"the name without the tag",
         R"({"name": "Startup", "tag": "Untagged"}, {"name": "Keeper", "components": [{"type": "Startup"}]})", true},
        {"an inactive marker",
         R"({"name": "Startup", "tag": "Startup", "active": false},
            {"name": "Keeper", "components": [{"type": "Startup"}]})",
         true},
        {"itself named and tagged Startup",
         R"({"name": "Startup", "tag": "Startup", "components": [{"type": "Startup"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("MainMenu", c.objects);
        // In the last row the object under test is itself called "Startup", so it is looked up by
        // that name.
        const bool self = std::string(c.what).starts_with("itself");
        f.step();
        EXPECT_EQ(f.find(self ? "Startup" : "Keeper") != nullptr, c.stays);
    }
}

TEST_F(StartupTest, DontDestroyOnLoadKeepsTheObjectAcrossSceneChanges) {
    enter("MainMenu", R"({"name": "Kept", "components": [{"type": "Startup", "fields": {"dontDestroyOnLoad": true}}]},
                          {"name": "Plain", "components": [{"type": "Startup"}]})");
    f.step();
    f.engine().scenes().loadScene("LevelSelect");
    f.step(2);
    EXPECT_TRUE(f.find("Kept"));
    EXPECT_FALSE(f.find("Plain"));
}

}  // namespace
}  // namespace bm
