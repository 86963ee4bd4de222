/*
 * Checks the random number generator: equal seeds repeat a sequence, float ranges include both
 * ends, and integer ranges leave out the upper one. The limits are tested by drawing many numbers
 * from fixed seeds, so a run gives the same result each time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/random/random.h"

namespace bm {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    Random a(42), b(42), c(43);
    std::vector<float> fa, fb, fc;
    for (int i = 0; i < 100; ++i) {
        fa.push_back(a.range(0.0f, 10.0f));
        fb.push_back(b.range(0.0f, 10.0f));
        fc.push_back(c.range(0.0f, 10.0f));
    }
    EXPECT_EQ(fa, fb);
    EXPECT_NE(fa, fc);
    a.setSeed(7);
    b.setSeed(7);
    // Integer arguments choose the integer version of range, so reseeding is checked there too.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(-5, 5), b.range(-5, 5));
}

TEST(RandomTest, FloatsIncludeBothEnds) {
    // 2^24 + 1 evenly spaced values: each end comes about once in 16.8 million draws.
    Random r(1);
    bool sawMin = false, sawMax = false;
    long draws = 0;
    // Stops as soon as both ends have been seen. The limit is about 24 times the 16.8 million
    // draws that one end takes on average.
    for (; draws < 400'000'000L && !(sawMin && sawMax); ++draws) {
        float v = r.range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        sawMin = sawMin || v == 2.0f;
        sawMax = sawMax || v == 5.0f;
    }
    EXPECT_TRUE(sawMin) << draws;
    EXPECT_TRUE(sawMax) << draws;
}

TEST(RandomTest, FloatsStayWithinTheirRangeWhateverItsOrderOrWidth) {
    Random r(9);
    for (int i = 0; i < 100000; ++i) {
        float v = r.range(5.0f, 2.0f);  // reversed bounds: still between them
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        // The upper bound is the next float after 1, so rounding has no value in between to land
        // on.
        float tiny = r.range(1.0f, 1.0000001f);
        ASSERT_GE(tiny, 1.0f);
        ASSERT_LE(tiny, 1.0000001f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, IntegersExcludeTheUpperEndAndReachEveryOtherValue) {
    Random r(3);
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 50000; ++i) {
        int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts the values -2 to 2 to the indices 0 to 4.
        ++counts[static_cast<size_t>(v + 2)];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 600);  // even within about 6 standard deviations
    // An empty or reversed integer range gives its first argument instead of failing.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(4, 1), 4);
    EXPECT_EQ(r.range(0, 1), 0);
}

}  // namespace
}  // namespace bm
