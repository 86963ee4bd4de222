/*
 * Checks how single JSON values turn into C++ values and back through FieldCodec. The fixture's
 * load helper parses a text and decodes it with a fixed LoadContext, and its error helper does the
 * same but returns the LoadError message. The context supplies the file, object and field names
 * that messages quote, and the engine's asset store, where assets named by content are found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/data/field_codec.h"
#include "core/data/object_template.h"
#include "core/ui/fill_method.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class FieldCodecTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // Must be declared after f, because members are initialised in declaration order and this one
    // takes the asset store from f's engine. The three names reappear in the expected messages.
    LoadContext ctx{f.engine().assets(), "levels/a.json", "box", "tint", {}};
    template <class T>
    T load(const char* text) {
        return FieldCodec<T>::load(Json::parse(text), ctx);
    }
    template <class T>
    std::string error(const char* text) {
        try {
            (void)load<T>(text);
        } catch (const LoadError& e) {
            return e.what();
        }
        // Reached when the value was accepted; the text matches none of the expected fragments, so
        // such a case fails.
        return "no error";
    }
};

TEST_F(FieldCodecTest, EnumsAreReadAndDumpedByTheirListedNames) {
    EXPECT_EQ(load<FillMethod>("\"radial\""), FillMethod::Radial);
    EXPECT_EQ(FieldCodec<FillMethod>::dump(FillMethod::Vertical), "vertical");
    // Names are matched with their exact case, and neither the number behind an enumerator nor
    // null is taken in place of a name.
    for (const char* bad : {"\"Radial\"", "2", "null"})
        EXPECT_NE(error<FillMethod>(bad).find(
                      "levels/a.json: object 'box': field 'tint': expected \"horizontal\", \"vertical\" or \"radial\""),
                  std::string::npos)
            << bad;
}

TEST_F(FieldCodecTest, ValuesReadFromContentDumpBackTheSame) {
    EXPECT_EQ(load<bool>("true"), true);
    EXPECT_EQ(load<int>("-7"), -7);
    // A whole number in JSON is accepted for a float field, while the reverse, a fraction for an
    // int, is not.
    EXPECT_FLOAT_EQ(load<float>("2"), 2.0f);
    EXPECT_EQ(load<std::string>("\"hi\""), "hi");
    EXPECT_EQ(load<Vec2>("[1.5, -2]"), Vec2(1.5f, -2.0f));
    EXPECT_EQ(FieldCodec<Vec2>::dump({1.5f, -2.0f}), Json::parse("[1.5, -2.0]"));
    EXPECT_EQ(load<std::vector<int>>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FieldCodec<std::vector<int>>::dump({4, 5}), Json::parse("[4, 5]"));
}

TEST_F(FieldCodecTest, ColoursComeAsChannelListsOrHexStrings) {
    EXPECT_EQ(load<Color>("[1, 0, 0]"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(load<Color>("[0, 0.5, 1, 0.25]"), (Color{0, 0.5f, 1, 0.25f}));
    Color hex = load<Color>("\"#ff000080\"");
    EXPECT_FLOAT_EQ(hex.r, 1.0f);
    // The last hex pair is the alpha: 0x80 is 128, and 128 / 255 is about 0.502. With six digits,
    // as below, alpha becomes 1.
    EXPECT_NEAR(hex.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(load<Color>("\"#00ff00\"").a, 1.0f);
    // In order: digits that are not hex, a string without '#', too few channels, a channel that is
    // not a number, and a bare number.
    for (const char* bad : {"\"#zzzzzz\"", "\"red\"", "[1, 0]", "[1, \"x\", 0]", "7"})
        EXPECT_NE(error<Color>(bad).find("levels/a.json: object 'box': field 'tint'"), std::string::npos) << bad;
}

TEST_F(FieldCodecTest, WrongKindsAreErrorsThatQuoteTheValue) {
    EXPECT_NE(error<int>("\"3\"").find("expected an int, got \"3\""), std::string::npos);
    EXPECT_NE(error<float>("true").find("expected a number, got true"), std::string::npos);
    EXPECT_NE(error<std::string>("3").find("expected a string, got 3"), std::string::npos);
    EXPECT_NE(error<Vec2>("[1, 2, 3]").find("expected [x, y]"), std::string::npos);
    EXPECT_NE(error<std::vector<int>>("[1, \"2\"]").find("expected an int"), std::string::npos);
    EXPECT_NE(error<std::vector<int>>("{}").find("expected a list"), std::string::npos);
    // Four billion is a whole number but above 2,147,483,647, the largest 32-bit int, so it is
    // refused instead of wrapping.
    EXPECT_NE(error<int>("4000000000").find("expected an int"), std::string::npos);
}

TEST_F(FieldCodecTest, AssetsAreFoundByNameAndDumpAsTheirName) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = "Coin";
    f.engine().assets().add<ObjectTemplate>("Coin", t);
    auto loaded = load<std::shared_ptr<const ObjectTemplate>>("\"Coin\"");
    // Compares pointers, not contents: loading hands out the stored asset itself, not a copy.
    EXPECT_EQ(loaded.get(), t.get());
    EXPECT_EQ(FieldCodec<std::shared_ptr<const ObjectTemplate>>::dump(loaded), "Coin");
    // Null is a valid way to say no asset and gives an empty pointer, whereas an unknown name is
    // an error.
    EXPECT_EQ(load<std::shared_ptr<const ObjectTemplate>>("null"), nullptr);
    EXPECT_NE(error<std::shared_ptr<const ObjectTemplate>>("\"Gem\"").find("unknown template 'Gem'"), std::string::npos);
}

}  // namespace
}  // namespace bm
