// Where the levels' widgets lie on the screen, as the player meets them: a HUD button that stays
// up while a child talks must not hide under the dialogue box or under a touch control, a note
// read on the way must not lie under the level's title or opening words (which fade in as the walk
// begins), and the picture book's Close button must cover none of the book's pages or numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/sdl/on_screen_controls.h"
#include "core/ui/rect_transform.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

UiRect rectOf(const GameObject& o) {
    const RectTransform* rt = o.getComponent<RectTransform>();
    EXPECT_NE(rt, nullptr) << o.name;
    return rt ? rt->screenRect() : UiRect{};
}

const GameObject* childNamed(const GameObject& parent, const std::string& name) {
    for (const GameObject* c : parent.children())
        if (c->name == name) return c;
    return nullptr;
}

std::string show(const UiRect& r) {
    auto px = [](float v) { return std::to_string(std::lround(v)); };
    return "(" + px(r.x) + ", " + px(r.y) + ", " + px(r.width) + " x " + px(r.height) + ")";
}

TEST(HudLayout, ButtonsUpDuringPlayLieClearOfTheDialogueBoxAndTheTouchControls) {
    struct Case {
        const char* scene;
        const char* button;
    };
    const Case cases[] = {{"Level2", "FlyButton"}, {"Level3", "WeaponButton"}};
    const OnScreenControls touch;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        test::SceneFixture f{test::SceneFixture::shippedContent()};
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(c.scene, error)) << error;
        f.step();
        // Both are hidden until the ability or the umbrella is found.
        const GameObject* button = f.findAny(c.button);
        const GameObject* box = f.findAny("DialogueBox");
        ASSERT_TRUE(button && box);
        const GameObject* panel = childNamed(*box, "Panel");
        ASSERT_TRUE(panel);
        const UiRect r = rectOf(*button);
        EXPECT_FALSE(overlap(r, rectOf(*panel))) << show(r) << " lies under the dialogue box " << show(rectOf(*panel));
        for (const OnScreenControls::Place& p : touch.places())
            EXPECT_FALSE(overlap(r, p.rect)) << show(r) << " lies under the touch control '" << p.label << "'";
    }
}

TEST(HudLayout, ALevelsNoteLiesClearOfItsTitlesAndOfTheDialogueBox) {
    for (const char* scene : {"Level1", "Level6", "Level7", "Level8"}) {
        SCOPED_TRACE(scene);
        test::SceneFixture f{test::SceneFixture::shippedContent()};
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(scene, error)) << error;
        f.step();
        const GameObject* hud = f.findAny("HUD");
        const GameObject* box = f.findAny("DialogueBox");
        ASSERT_TRUE(hud && box);
        const GameObject* note = childNamed(*hud, "NotePanel");
        const GameObject* title = childNamed(*hud, "Title");
        const GameObject* panel = childNamed(*box, "Panel");
        ASSERT_TRUE(note && title && panel);
        const UiRect r = rectOf(*note);
        EXPECT_FALSE(overlap(r, rectOf(*title))) << show(r) << " lies under the title " << show(rectOf(*title));
        EXPECT_FALSE(overlap(r, rectOf(*panel))) << show(r) << " lies under the dialogue box";
        // The first level's opening words, shown as the walk begins.
        if (const GameObject* intro = f.findAny("IntroLabel")) {
            EXPECT_FALSE(overlap(r, rectOf(*intro))) << show(r) << " lies under the opening words " << show(rectOf(*intro));
        }
    }
}

TEST(HudLayout, ThePictureBooksCloseButtonCoversNoPageAndNoNumber) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow("Level1", error)) << error;
    f.step();
    const GameObject* book = f.findAny("PictureBook");
    ASSERT_TRUE(book);
    const GameObject* close = childNamed(*book, "Close");
    ASSERT_TRUE(close);
    const UiRect shut = rectOf(*close);
    int pages = 0;
    for (const GameObject* page : book->children()) {
        if (page->name.rfind("Page", 0) != 0) continue;
        ++pages;
        EXPECT_FALSE(overlap(shut, rectOf(*page))) << page->name;
        for (const GameObject* part : page->children())
            EXPECT_FALSE(overlap(shut, rectOf(*part))) << page->name << " " << part->name << " " << show(rectOf(*part));
    }
    EXPECT_EQ(pages, 8);
}

}  // namespace
}  // namespace bm
