#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

using test::SandboxTest;

// Most clip events, tracks, parameters and bindings of the level run here.
TEST_F(SandboxTest, APlaythroughOfEveryFeatureLeavesTheLogClean) {
    waitOutRecovery();
    f.script(
        "1 axis Horizontal 1\n"
        "40 tap Space\n"          // jump while running
        "100 tap Delete\n"        // punch on landing
        "140 button 1 down\n"     // flamethrower
        "200 button 1 up\n"
        "230 tap Space\n"
        "240 axis Vertical -1\n"  // down in the air, then the pound
        "245 tap Delete\n"
        "300 axis Vertical 0\n"
        "300 axis Horizontal 0\n"
        "460 tap Escape\n");
    f.step(480);
    player().FlashEffect();
    player().GetHurt(1, 1);
    f.step(60);
    EXPECT_EQ(logProblems(), "");
}

}  // namespace
}  // namespace bm
