/*
 * Enters each of the eight levels with a stored picture value of 0, 1 and 2, and checks which
 * objects the level's restoring component leaves showing. Each round clears the store, writes the
 * keys, builds a scene whose component type carries the level number, and then looks the objects
 * up by name, where a hidden one is not found.
 */
#include "state/save_level.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "state/save_manager.h"

namespace bm {
namespace {

using SaveLevelTest = test::FlowTest;

TEST_F(SaveLevelTest, EachLevelRestoresItsPictureBoxAndChildFromItsOwnKey) {
    // Indexed by level number, so entry 0 is a filler. Levels 1, 3, 5 and 7 name two child fields,
    // the first shown until the picture is found and the second from then on; a null name leaves
    // out both the fields and their checks.
    const char* children[9][2] = {{},
                                  {"Level1Ema1", "Level1Ema2"}, {nullptr, nullptr},
                                  {"Level3Ana1", "Level3Ana2"}, {nullptr, nullptr},
                                  {"Level5Ava1", "Level5Ava2"}, {nullptr, nullptr},
                                  {"Level7Luka1", "Level7Luka2"}, {nullptr, nullptr}};
    for (int n = 1; n <= 8; ++n) {
        // The 2 tells a comparison with exactly 1 from a test for non-zero, and after the round
        // with 1 the flag has to read false again.
        for (int stored : {0, 1, 2}) {
            SCOPED_TRACE("level " + std::to_string(n) + ", stored " + std::to_string(stored));
            store().deleteAll();
            store().setInt(SaveManager::pictureKey(n), stored);
            // The other pictures are found: only the level's own key counts.
            for (int other = 1; other <= 8; ++other)
                if (other != n) store().setInt(SaveManager::pictureKey(other), 1);
            std::string fields = R"("GamePicture": {"ref": "p"}, "GamePictureTrigger": {"ref": "t"},
                                    "BoxClose": {"ref": "c"}, "BoxOpen": {"ref": "o"}, "BoxTrigger": {"ref": "bt"})";
            std::string objects = R"({"id": "p", "name": "P"}, {"id": "t", "name": "T"}, {"id": "c", "name": "C"},
                                     {"id": "o", "name": "O"}, {"id": "bt", "name": "BT"})";
            if (children[n][0]) {
                fields += std::string(R"(, ")") + children[n][0] + R"(": {"ref": "early"}, ")" + children[n][1] +
                          R"(": {"ref": "late"})";
                objects += R"(, {"id": "early", "name": "Early"}, {"id": "late", "name": "Late"})";
            }
            enter("Level" + std::to_string(n), objects + R"(, {"name": "Restore", "components": [{"type": "SaveLevel)" +
                                                    std::to_string(n) + R"(", "fields": {)" + fields + "}}]}");
            const bool found = stored == 1;
            EXPECT_EQ(SaveManager::pictureFlag(n), found);
            EXPECT_EQ(f.find("P") != nullptr, !found);
            EXPECT_EQ(f.find("T") != nullptr, !found);
            EXPECT_EQ(f.find("C") != nullptr, !found);
            EXPECT_EQ(f.find("BT") != nullptr, !found);
            EXPECT_EQ(f.find("O") != nullptr, found);
            if (children[n][0]) {
                EXPECT_EQ(f.find("Early") != nullptr, !found);
                EXPECT_EQ(f.find("Late") != nullptr, found);
            }
        }
    }
}

}  // namespace
}  // namespace bm
