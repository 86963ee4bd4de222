/*
 * Checks that a Text component reads its fields from scene JSON and writes them back out in the
 * same form. Alignment is the field with two faces, an enum in C++ and a name in JSON, so it is
 * tested in both directions.
 */
#include "core/ui/text.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace bm {
namespace {

TEST(TextTest, FieldsLoadAndTheDumpShowsWhatTheLabelSays) {
    test::SceneFixture f;
    auto roots = f.load(R"({"objects": [{"name": "Coins", "components": [{"type": "Text", "fields":
        {"text": "12", "fontSize": 40, "color": "#ffcc00", "alignment": "middleRight"}}]}]})");
    Text& label = *roots[0]->getComponent<Text>();
    EXPECT_EQ(label.alignment, TextAlignment::MiddleRight);
    EXPECT_EQ(label.fontSize, 40);
    // Changed after loading, so the dump has to report the live text and not the loaded "12".
    label.text = "13";
    nlohmann::json dump = f.engine().dump();
    // Stays null if no "Coins" object is dumped, and the comparisons below then fail.
    nlohmann::json fields;
    for (auto& o : dump["objects"])
        if (o["name"] == "Coins") fields = o["components"][0]["fields"];
    EXPECT_EQ(fields["text"], "13");
    EXPECT_EQ(fields["alignment"], "middleRight");
    EXPECT_EQ(fields["fontSize"], 40);
}

TEST(TextTest, EveryAlignmentNameRoundTrips) {
    test::SceneFixture f;
    for (const char* name : {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight",
                             "lowerLeft", "lowerCenter", "lowerRight"}) {
        SCOPED_TRACE(name);
        auto roots = f.load(
            std::string(R"({"objects": [{"name": "L", "components": [{"type": "Text", "fields": {"alignment": ")") +
            name + "\"}}]}]}");
        // Reads from the root this load returned, so the check is on the label just made.
        EXPECT_EQ(f.field(*roots[0]->getComponent<Text>(), "alignment"), name);
    }
    // "center" is none of the nine names, and an unknown name must fail the load instead of
    // falling back to a default.
    EXPECT_THROW(
        f.load(R"({"objects": [{"name": "L", "components": [{"type": "Text", "fields": {"alignment": "center"}}]}]})"),
        LoadError);
}

}  // namespace
}  // namespace bm
