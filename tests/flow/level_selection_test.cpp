#include "flow/level_selection.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/ui/button.h"
#include "flow/flow_fixture.h"

namespace bm {
namespace {

using test::FlowTest;

// `count` level buttons, all authored open unless `locked` names one, and the selection.
std::string screen(int count, int locked = -1) {
    std::string out, refs;
    for (int i = 0; i < count; ++i) {
        const std::string id = "b" + std::to_string(i);
        out += R"({"id": ")" + id + R"(", "name": "Level)" + std::to_string(i + 1) +
               R"(Button", "components": [{"type": "Button", "fields": {"interactable": )" +
               (i == locked ? "false" : "true") + "}}]},";
        refs += std::string(i ? ", " : "") + R"({"ref": ")" + id + R"("})";
    }
    return out + R"({"name": "Select", "components": [{"type": "LevelSelection", "fields": {"lvlButtons": [)" + refs +
           "]}}]}";
}

using LevelSelectionTest = FlowTest;

TEST_F(LevelSelectionTest, LevelsOneToLevelAtMinusTwoAreOpen) {
    struct Case {
        std::optional<int> levelAt;
        int count;
        int locked;  // a button authored locked
        const char* open;  // '1' open, '0' locked, per button
    } cases[] = {
        {std::nullopt, 8, -1, "10000000"},  // a fresh store reads 2
        {2, 8, -1, "10000000"},
        {3, 8, -1, "10000000"},
        {4, 8, -1, "11000000"},
        {5, 8, -1, "11100000"},
        {10, 8, -1, "11111111"},
        {27, 8, -1, "11111111"},
        {6, 8, 2, "11010000"},   // below the bound a button keeps its authored state
        {0, 8, 0, "10000000"},   // level 1 opens whatever was authored
        {2, 1, -1, "0"},         // a single button is closed again in the only pass
        {3, 1, -1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelAt.value_or(-1)) + " with " + std::to_string(c.count));
        store().deleteAll();
        if (c.levelAt) store().setInt("levelAt", *c.levelAt);
        enter("LevelSelect", screen(c.count, c.locked));
        f.step();
        std::string open;
        for (auto& b : f.find("Select")->getComponent<LevelSelection>()->lvlButtons) open += b->interactable ? '1' : '0';
        EXPECT_EQ(open, c.open);
    }
}

}  // namespace
}  // namespace bm
