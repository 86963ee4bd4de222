// Every line of the shipped book and every answer fits the dialogue box as the
// template lays it out, in the font the game draws with: a line wraps at the
// width of its label and must not grow past the label's height.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/sdl/text_renderer.h"
#include "dialogue/dialogue_book.h"

namespace bm {
namespace {

using nlohmann::json;

// Depth first, the object itself before its children, so the first match in document order wins.
// The result points into the given JSON, which must outlive it; null means no match, and an object
// without a name reads as an empty one.
const json* findNamed(const json& o, const std::string& name) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (const json* r = findNamed(c, name)) return r;
    return nullptr;
}

// Size and font size of a text label of the box template.
struct Label {
    int width = 0, height = 0, fontSize = 0;
};
// Each part of the path is searched for at any depth below the object found so far. "Choice1/Text"
// first finds Choice1 and then a Text inside it, so the Text of another choice is not picked up by
// mistake. A part that is not found gives a label of zeros.
Label labelOf(const json& box, const std::string& path) {
    const json* o = &box;
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find('/', from);
        o = findNamed(*o, path.substr(from, to - from));
        // Leaving here on the last part matters: npos + 1 wraps round to 0, and the walk would
        // start again from the first part.
        if (!o || to == std::string::npos) break;
        from = to + 1;
    }
    Label l;
    if (!o) return l;
    for (const json& c : (*o)["components"]) {
        if (c["type"] == "RectTransform") {
            l.width = c["fields"]["size"][0];
            l.height = c["fields"]["size"][1];
        }
        if (c["type"] == "Text") l.fontSize = c["fields"]["fontSize"];
    }
    return l;
}

TEST(DialogueBoxFitTest, EveryLineAndAnswerOfTheBookFitsItsLabel) {
    if (!std::filesystem::exists(TextRenderer::kDefaultFont)) GTEST_SKIP() << "no font";
    ASSERT_EQ(TTF_Init(), 0);
    const std::string content = BRINDLEMOOR_CONTENT_DIR;
    std::ifstream in(content + "/templates/DialogueBox.json");
    const json box = json::parse(in);
    const Label line = labelOf(box, "Line");
    const Label answer = labelOf(box, "Choice1/Text");
    // A font size of 0 means that the label or its Text component was not found in the template.
    ASSERT_GT(line.fontSize, 0);
    ASSERT_GT(answer.fontSize, 0);
    TTF_Font* lineFont = TTF_OpenFont(TextRenderer::kDefaultFont, line.fontSize);
    TTF_Font* answerFont = TTF_OpenFont(TextRenderer::kDefaultFont, answer.fontSize);
    ASSERT_TRUE(lineFont && answerFont);

    std::string error;
    auto book = DialogueBook::load(content + "/dialogue/book.json", error);
    ASSERT_TRUE(book) << error;
    int lines = 0;
    for (const auto& [key, entries] : book->entries()) {
        // Both answers are held to the label of Choice1, the only one read from the template.
        const bool answers = key.ends_with("Choice1") || key.ends_with("Choice2");
        for (const std::string& text : entries) {
            // Empty entries are not measured and do not count towards the total compared at the
            // end.
            if (text.empty()) continue;
            if (answers) {
                int w = 0, h = 0;
                // This measures the text as a single line without wrapping, so for an answer only
                // the width is compared.
                TTF_SizeUTF8(answerFont, text.c_str(), &w, &h);
                EXPECT_LE(w, answer.width) << key << ": " << text;
            } else {
                // Rendering is the way to get the wrapped height: the surface grows with the
                // number of lines the text breaks into at the label's width.
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(lineFont, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                static_cast<Uint32>(line.width));
                ASSERT_TRUE(s);
                EXPECT_LE(s->h, line.height) << key << ": " << text;
                EXPECT_LE(s->w, line.width) << key << ": " << text;
                SDL_FreeSurface(s);
                ++lines;
            }
        }
    }
    // Answers are left out of both counts. The sum guards against a loop that passes because it
    // skipped entries, for example ones left empty in the book.
    int expected = 0;
    for (const auto& shape : DialogueBook::vocabulary()) expected += shape.lines;
    EXPECT_EQ(lines, expected) << "every line was measured";
    TTF_CloseFont(lineFont);
    TTF_CloseFont(answerFont);
    TTF_Quit();
}

}  // namespace
}  // namespace bm
