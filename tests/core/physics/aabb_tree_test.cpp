/*
 * Checks the box tree against a plain list that holds the same boxes. Each entry's index is the
 * item number given to the tree, so query results can be compared directly with a scan of the
 * list. Random inserts, moves, removals and rebuilds are applied to both sides before the
 * comparison. Smaller tests cover empty trees, early stops and the order and pruning of ray casts.
 */
#include "core/physics/aabb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace bm::physics {
namespace {

// The tree must answer exactly what a scan of every box would.
class AabbTreeTest : public ::testing::Test {
protected:
    struct Entry {
        // kNull marks an entry that is not in the tree at the moment; the scan skips it.
        int32_t proxy = AabbTree::kNull;
        Aabb box;
    };

    Aabb randomBox() {
        std::uniform_real_distribution<float> position(-100.0f, 100.0f);
        std::uniform_real_distribution<float> size(0.1f, 4.0f);
        Vec2 p{position(rng), position(rng)};
        return {p, p + Vec2{size(rng), size(rng)}};
    }

    std::vector<uint32_t> queryTree(const Aabb& box) const {
        std::vector<uint32_t> items;
        tree.query(box, [&](uint32_t item) {
            items.push_back(item);
            // True asks the tree to go on, so that no match is missed.
            return true;
        });
        // The scan lists items by rising index, so the tree's results are sorted to match.
        std::sort(items.begin(), items.end());
        return items;
    }

    std::vector<uint32_t> queryScan(const Aabb& box) const {
        std::vector<uint32_t> items;
        for (uint32_t i = 0; i < entries.size(); ++i) {
            if (entries[i].proxy != AabbTree::kNull && entries[i].box.overlaps(box)) items.push_back(i);
        }
        return items;
    }

    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng{1234};
    AabbTree tree;
    std::vector<Entry> entries;
};

TEST_F(AabbTreeTest, QueriesMatchAScanThroughInsertsMovesAndRemovals) {
    for (uint32_t i = 0; i < 2000; ++i) {
        Aabb box = randomBox();
        entries.push_back({tree.createProxy(box, i), box});
    }
    std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        // Rebuilds in the middle of the churn must keep every proxy id and box.
        if (round == 1000 || round == 2000) {
            tree.rebuild();
            EXPECT_EQ(tree.changesSinceRebuild(), 0);
            ASSERT_TRUE(tree.isConsistent());
            for (uint32_t i = 0; i < entries.size(); ++i) {
                if (entries[i].proxy == AabbTree::kNull) continue;
                ASSERT_EQ(tree.item(entries[i].proxy), i);
                // An exact comparison: the tree must keep the box as given, without a margin.
                ASSERT_EQ(tree.box(entries[i].proxy).min, entries[i].box.min);
            }
        }
        Entry& e = entries[pick(rng)];
        // The position in the vector is the item number, so an entry that returns to the tree
        // keeps its old number.
        uint32_t item = static_cast<uint32_t>(&e - entries.data());
        // A missing entry is put back, whatever the round. One that is present is removed in every
        // third round and moved in the others.
        if (e.proxy == AabbTree::kNull) {
            e.box = randomBox();
            e.proxy = tree.createProxy(e.box, item);
        } else if (round % 3 == 0) {
            tree.destroyProxy(e.proxy);
            e.proxy = AabbTree::kNull;
        } else {
            e.box = randomBox();
            tree.moveProxy(e.proxy, e.box);
        }
    }
    ASSERT_TRUE(tree.isConsistent());
    // Balanced: an AVL tree of n leaves stays below 1.44 log2(n) + 2 levels.
    EXPECT_LE(tree.height(), static_cast<int>(1.44 * std::log2(tree.proxyCount()) + 3));
    for (int q = 0; q < 200; ++q) {
        // Growing the box by 0 to 9 units varies how many entries a query finds.
        Aabb box = randomBox().expanded(static_cast<float>(q % 10));
        ASSERT_EQ(queryTree(box), queryScan(box));
    }
}

TEST_F(AabbTreeTest, RebuildOfAnEmptyOrSingleProxyTree) {
    tree.rebuild();
    EXPECT_TRUE(tree.isConsistent());
    int32_t only = tree.createProxy({{0, 0}, {1, 1}}, 7);
    tree.rebuild();
    EXPECT_TRUE(tree.isConsistent());
    EXPECT_EQ(tree.item(only), 7u);
    tree.destroyProxy(only);
    tree.rebuild();
    EXPECT_TRUE(tree.isConsistent());
    EXPECT_EQ(tree.height(), 0);
}

TEST_F(AabbTreeTest, QueryStopsWhenTheVisitorSaysSo) {
    for (uint32_t i = 0; i < 100; ++i) tree.createProxy({{0, 0}, {1, 1}}, i);
    int visits = 0;
    // The visitor returns true for visits 1 to 4 and false for the fifth, although all 100 boxes
    // match.
    tree.query({{0, 0}, {1, 1}}, [&](uint32_t) { return ++visits < 5; });
    EXPECT_EQ(visits, 5);
}

TEST_F(AabbTreeTest, RayCastVisitsCrossedBoxesNearestFirstAndPrunes) {
    // A row of unit boxes along x; the ray runs along the row.
    for (uint32_t i = 0; i < 50; ++i) {
        Aabb box{{static_cast<float>(i) * 2.0f, 0}, {static_cast<float>(i) * 2.0f + 1, 1}};
        entries.push_back({tree.createProxy(box, i), box});
    }
    entries.push_back({tree.createProxy({{0, 5}, {100, 6}}, 50), {{0, 5}, {100, 6}}});  // off the ray
    std::vector<uint32_t> order;
    // Returning maxFraction unchanged keeps the full segment, from x = -1 to 199, so the whole row
    // is visited. Items are numbered from left to right, so sorted order means nearest first.
    tree.rayCast({-1, 0.5f}, {200, 0}, 1.0f, [&](uint32_t item, float maxFraction) {
        order.push_back(item);
        return maxFraction;
    });
    ASSERT_EQ(order.size(), 50u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Shrinking the segment at the first box prunes all the others.
    order.clear();
    // Box 0 is entered at x = 0, which is fraction 1/200. Box 1 starts at x = 2, or 3/200, beyond
    // the shortened segment.
    tree.rayCast({-1, 0.5f}, {200, 0}, 1.0f, [&](uint32_t item, float) {
        order.push_back(item);
        return 1.0f / 200.0f;
    });
    EXPECT_EQ(order, std::vector<uint32_t>{0});
    // A vertical ray crosses one box of the row and then the long box above it.
    order.clear();
    // Box 2 spans x from 4 to 5 and is met at y = 0, fraction 0.3. The long box follows at y = 5,
    // fraction 0.8.
    tree.rayCast({4.5f, -3}, {0, 10}, 1.0f, [&](uint32_t item, float f) {
        order.push_back(item);
        return f;
    });
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 50}));
}

}  // namespace
}  // namespace bm::physics
