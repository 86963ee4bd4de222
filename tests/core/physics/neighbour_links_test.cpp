#include "core/physics/neighbour_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace bm::physics {
namespace {

std::vector<uint32_t> itemsOf(const NeighbourLinks& links, int32_t entry) {
    std::vector<uint32_t> items;
    links.forEach(entry, [&](uint32_t item) { items.push_back(item); });
    std::sort(items.begin(), items.end());
    return items;
}

TEST(NeighbourLinks, LinksAreKeptFromBothSidesAndAResetDropsThemFromBoth) {
    NeighbourLinks links;
    for (int32_t e = 0; e < 4; ++e) links.reset(e, 100u + static_cast<uint32_t>(e));
    links.link(0, 1);
    links.link(2, 0);
    links.link(3, 3);  // never itself
    EXPECT_EQ(itemsOf(links, 0), (std::vector<uint32_t>{101, 102}));
    EXPECT_EQ(itemsOf(links, 1), (std::vector<uint32_t>{100}));
    EXPECT_EQ(itemsOf(links, 2), (std::vector<uint32_t>{100}));
    EXPECT_EQ(links.count(3), 0);

    // Entry 0 moves on and is renamed: nobody keeps the old links.
    links.reset(0, 7);
    EXPECT_EQ(links.count(0), 0);
    EXPECT_EQ(links.count(1), 0);
    EXPECT_EQ(links.count(2), 0);
    links.link(0, 3);
    EXPECT_EQ(itemsOf(links, 3), (std::vector<uint32_t>{7}));
    EXPECT_TRUE(links.linked(0, 3));
    EXPECT_TRUE(links.linked(3, 0));
    EXPECT_FALSE(links.linked(0, 1));
}

// A crowd around one entry: the links that do not fit make it incomplete (its owner must then
// search the long way) until its next reset; the others' lists stay whole, and the reset of
// the full entry takes it out of every list, even those it could not hold in its own.
TEST(NeighbourLinks, AFullListIsIncompleteUntilItsNextReset) {
    NeighbourLinks links;
    constexpr int32_t kCrowd = NeighbourLinks::kCapacity + 5;
    for (int32_t e = 0; e <= kCrowd; ++e) links.reset(e, static_cast<uint32_t>(e));
    for (int32_t e = 1; e <= kCrowd; ++e) links.link(0, e);
    EXPECT_FALSE(links.complete(0));
    EXPECT_EQ(links.count(0), NeighbourLinks::kCapacity);
    for (int32_t e = 1; e <= kCrowd; ++e) {
        EXPECT_TRUE(links.complete(e)) << e;
        EXPECT_EQ(itemsOf(links, e), (std::vector<uint32_t>{0})) << e;
    }
    links.reset(0, 0);
    EXPECT_TRUE(links.complete(0));
    for (int32_t e = 1; e <= kCrowd; ++e) EXPECT_EQ(links.count(e), 0) << e;
}

// Random churn against a plain set of pairs: every complete entry lists exactly its partners.
TEST(NeighbourLinks, ChurnMatchesASetOfPairs) {
    constexpr int32_t kEntries = 24;
    NeighbourLinks links;
    links.reserve(kEntries);
    std::set<std::pair<int32_t, int32_t>> pairs;
    int incomplete = 0;
    for (int32_t e = 0; e < kEntries; ++e) links.reset(e, static_cast<uint32_t>(e));
    std::mt19937 rng(77);
    std::uniform_int_distribution<int32_t> pick(0, kEntries - 1);
    auto partnersOf = [&](int32_t e) {
        std::vector<uint32_t> out;
        for (auto [a, b] : pairs) {
            if (a == e) out.push_back(static_cast<uint32_t>(b));
            if (b == e) out.push_back(static_cast<uint32_t>(a));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int round = 0; round < 5000; ++round) {
        int32_t a = pick(rng);
        if (round % 16 == 0) {
            links.reset(a, static_cast<uint32_t>(a));
            std::erase_if(pairs, [&](const auto& p) { return p.first == a || p.second == a; });
        } else {
            int32_t b = pick(rng);
            if (a == b || pairs.count({std::min(a, b), std::max(a, b)})) continue;
            links.link(a, b);
            pairs.insert({std::min(a, b), std::max(a, b)});
        }
        for (int32_t e = 0; e < kEntries; ++e) {
            if (!links.complete(e)) {
                // Some of its partners, none that is gone.
                std::vector<uint32_t> held = itemsOf(links, e);
                std::vector<uint32_t> all = partnersOf(e);
                ASSERT_TRUE(std::includes(all.begin(), all.end(), held.begin(), held.end())) << "round " << round;
                ++incomplete;
                continue;
            }
            ASSERT_EQ(itemsOf(links, e), partnersOf(e)) << "entry " << e << " round " << round;
        }
    }
    EXPECT_GT(incomplete, 0) << "some lists did overflow";
}

}  // namespace
}  // namespace bm::physics
