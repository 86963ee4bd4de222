/*
 * Drives a PictureShow by calling its trigger handler directly with a collider: an untagged crate
 * leaves the panel shut, while the object tagged Player opens it on each of two entries and is
 * greeted by the reveal sound only on the first.
 */
#include "state/picture_show.h"

#include <gtest/gtest.h>

#include "core/bodies/box_collider_2d.h"
#include "flow/flow_fixture.h"

namespace bm {
namespace {

using PictureShowTest = test::FlowTest;

TEST_F(PictureShowTest, ThePanelOpensOnEveryEntryAndTheRevealPlaysOnlyOnTheFirst) {
    enter("Level1", R"({"id": "panel", "name": "Panel", "active": false},
                       {"id": "reveal", "name": "Reveal", "components": [{"type": "AudioSource", "fields": {"clip": "open"}}]},
                       {"name": "Hero", "tag": "Player", "components": [{"type": "BoxCollider2D"}]},
                       {"name": "Crate", "components": [{"type": "BoxCollider2D"}]},
                       {"name": "Spot", "components": [{"type": "PictureShow",
                          "fields": {"Picture": {"ref": "panel"}, "PictureReveal": {"ref": "reveal"}}}]})");
    f.step();
    PictureShow& spot = *f.find("Spot")->getComponent<PictureShow>();
    // Spot has no collider of its own, so physics could not report these entries; the handler gets
    // the collider by hand.
    auto enterWith = [&](const char* who) { spot.onTriggerEnter(*f.find(who)->getComponent<BoxCollider2D>()); };
    enterWith("Crate");
    EXPECT_FALSE(f.find("Panel"));
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        enterWith("Hero");
        EXPECT_TRUE(f.find("Panel"));
        EXPECT_EQ(timesHeard("open"), 1);
        EXPECT_TRUE(spot.hasPlayed);
        // Closing here makes the next pass start from a hidden panel, so it has to open again.
        spot.closeUI();
        EXPECT_FALSE(f.find("Panel"));
    }
}

}  // namespace
}  // namespace bm
