// A level's title shows once, as the walk begins. On the train (Level4) the music stops short of the
// boss's hall and the way goes back out of it to Ema: walking back out must not bring the title up
// again in the middle of the level.
#include <gtest/gtest.h>

#include "core/animation/animator.h"
#include "scenes/sandbox_fixture.h"

namespace bm::test {
namespace {

class LevelTitleTest : public SandboxTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("Level4", error)) << error;
        f.step();
        title_ = anyObject("Title");
        ASSERT_TRUE(title_);
    }
    bool titleUp() { return title_->activeInHierarchy() || hudAnimator().GetBool("showTitle"); }
    // Steps `seconds` and tells whether the title was up in any of those frames.
    bool titleShownWithin(float seconds) {
        bool shown = false;
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) {
            f.step();
            shown = shown || titleUp();
        }
        return shown;
    }
    // Steps until the title is down, for at most `seconds`; false when it stays up.
    bool titleGoneWithin(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n && titleUp(); ++i) f.step();
        return !titleUp();
    }
    GameObject* title_ = nullptr;
};

TEST_F(LevelTitleTest, ShowsAtTheStartAndNotAgainOnTheWayBackOutOfTheBossHall) {
    // The zones are blind for their first seconds; then the title fades in and out (3.5 s).
    ASSERT_TRUE(titleShownWithin(8.0f)) << "no title at the start";
    ASSERT_TRUE(titleGoneWithin(5.0f)) << "the title stays up";
    // Into the hall on the boss's flat car (its floor top at 5), past where the music ends, and back
    // out onto the last wagon (its roof at 7), where Ema stands.
    standAt(159.5f, 5.0f);
    EXPECT_FALSE(titleShownWithin(1.0f));
    standAt(147.5f, 7.0f);
    EXPECT_FALSE(titleShownWithin(2.0f)) << "the title came up again on the way back out";
}

}  // namespace
}  // namespace bm::test
