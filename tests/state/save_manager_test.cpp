/*
 * Tests how found pictures are kept in the settings store, in static flags and in the pages of a
 * picture book. One generated level holds the picture's objects, the book and a saver wired to all
 * of them; the tests enter it, call the saver's handlers and compare object states, stored keys
 * and sounds. Entering the level a second time within a test shows what the store brings back.
 */
#include "state/save_manager.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"

namespace bm {
namespace {

using test::FlowTest;

// A level's picture objects and a book of eight pages, with the shared sound source.
std::string level() {
    std::string out = R"(
  {"name": "GameManager", "components": [{"type": "AudioSource"}, {"type": "GameManager"}]},
  {"id": "ui", "name": "PictureUI"}, {"id": "picture", "name": "GamePicture"},
  {"id": "closed", "name": "BoxClose"}, {"id": "open", "name": "BoxOpen", "active": false},
  {"id": "pictureTrigger", "name": "GamePictureTrigger"}, {"id": "boxTrigger", "name": "BoxTrigger"},
  {"id": "book", "name": "PictureBook", "active": false, "children": [)";
    // Collects the saver's page fields while the loop writes the pages themselves; they can only
    // be appended after the book's child list is closed. Each entry starts with a comma because
    // other fields come before it.
    std::string refs;
    for (int n = 1; n <= 8; ++n) {
        const std::string N = std::to_string(n);
        out += std::string(n > 1 ? "," : "") + R"({"id": "h)" + N + R"(", "name": "Page)" + N + R"(Hidden"},
                {"id": "s)" + N + R"(", "name": "Page)" + N + R"(Shown"})";
        refs += R"(, "PictureBook)" + N + R"(Hidden": {"ref": "h)" + N + R"("}, "PictureBook)" + N +
                R"(Shown": {"ref": "s)" + N + R"("})";
    }
    return out + R"(]},
  {"name": "Saver", "components": [{"type": "SaveManager", "fields": {
     "PictureUI": {"ref": "ui"}, "GamePicture": {"ref": "picture"}, "BoxClose": {"ref": "closed"},
     "BoxOpen": {"ref": "open"}, "GamePictureTrigger": {"ref": "pictureTrigger"}, "BoxTrigger": {"ref": "boxTrigger"},
     "PictureBook": {"ref": "book"}, "UIclose": "click", "UIopen": "open")" +
           refs + "}}]}";
}

class SaveManagerTest : public FlowTest {
protected:
    // Values a test wants restored must be in the store before this call.
    void start() {
        enter("Level3", level());
        f.step();
    }
    SaveManager& saver() { return *f.find("Saver")->getComponent<SaveManager>(); }
    bool on(const std::string& name) {
        // Walks all objects because f.find does not return hidden ones, so a hidden object gives
        // false and a missing one fails the test. activeSelf is the object's own switch, so pages
        // can be read even while the book around them is closed.
        for (GameObject* o : f.engine().graph().objects())
            if (o->alive() && !o->destroyRequested() && o->name == name) return o->activeSelf();
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    // Per page, '1' when its picture shows and '0' when its placeholder does.
    std::string pages() {
        std::string out;
        for (int n = 1; n <= 8; ++n) {
            const std::string N = std::to_string(n);
            // One of the pair must be on and the other off; only then does a single digit describe
            // the page.
            EXPECT_NE(on("Page" + N + "Hidden"), on("Page" + N + "Shown")) << "page " << n;
            out += on("Page" + N + "Shown") ? '1' : '0';
        }
        return out;
    }
};

TEST_F(SaveManagerTest, EachPageFollowsItsOwnKeyAndOnlyExactlyOneCountsAsFound) {
    start();
    EXPECT_EQ(pages(), "00000000");
    store().setInt("IsPicture2On", 1);
    store().setInt("IsPicture3On", 2);
    store().setInt("IsPicture8On", 1);
    SaveManager::isPicture3On = true;  // left from earlier in the run: the store wins
    start();
    // The character at place n is page n, so this reads as pages 2 and 8 found, with the stored 2
    // for page 3 not counted.
    EXPECT_EQ(pages(), "01000001");
    EXPECT_TRUE(SaveManager::isPicture2On);
    EXPECT_FALSE(SaveManager::isPicture3On);
    EXPECT_TRUE(SaveManager::isPicture8On);
}

TEST_F(SaveManagerTest, TakingAPictureStoresItOpensTheBookOnItAndOpensTheBox) {
    start();
    saver().ActivatePicture3();
    // No frame is stepped since the call, so the handler itself has to do all that is checked
    // here.
    EXPECT_FALSE(on("PictureUI"));
    EXPECT_FALSE(on("BoxTrigger"));
    EXPECT_FALSE(on("GamePicture"));
    EXPECT_FALSE(on("GamePictureTrigger"));
    EXPECT_TRUE(on("PictureBook"));
    EXPECT_EQ(pages(), "00100000");
    EXPECT_FALSE(on("BoxClose"));
    EXPECT_TRUE(on("BoxOpen"));
    EXPECT_TRUE(SaveManager::isPicture3On);
    EXPECT_EQ(store().getInt("IsPicture3On", 0), 1);
    EXPECT_EQ(timesHeard("click"), 1);
    // The next start shows it found.
    start();
    EXPECT_EQ(pages(), "00100000");
}

TEST_F(SaveManagerTest, ClosingThePanelTakesNothingAndTheBookOpensAndClosesWithItsSounds) {
    start();
    saver().ClosePictureUI();
    EXPECT_FALSE(on("PictureUI"));
    EXPECT_TRUE(on("GamePicture"));
    // The default of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(store().getInt("IsPicture3On", -1), -1);
    EXPECT_EQ(timesHeard("click"), 1);
    saver().OpenPictureBook();
    EXPECT_TRUE(on("PictureBook"));
    EXPECT_EQ(timesHeard("open"), 1);
    saver().ClosePictureBook();
    EXPECT_FALSE(on("PictureBook"));
    // Closing the panel and closing the book share one sound, so this is the second click.
    EXPECT_EQ(timesHeard("click"), 2);
}

}  // namespace
}  // namespace bm
