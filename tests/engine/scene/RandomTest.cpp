/*
 * Checks that the random generator repeats itself for a given seed and keeps to its ranges,
 * integers without the upper end and floats with both ends.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Random.h"

using engine::Random;

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> seqA, seqB, seqC;
    for (int i = 0; i < 32; ++i) {
        seqA.push_back(a.Range(0, 1000));
        seqB.push_back(b.Range(0, 1000));
        seqC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(seqA, seqB);
    EXPECT_NE(seqA, seqC);
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), seqA[0]) << "reseeding restarts the sequence";
}

TEST(Random, IntegerRangesExcludeTheTopAndCoverTheRest) {
    Random random(7);
    std::set<int> seen;
    // With five possible values, 2000 draws make a missing one practically impossible, and the
    // fixed seed keeps the outcome the same from run to run.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5) << "an empty range gives its lower end";
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(9);
    float low = 1e9f, high = -1e9f;
    // The last 0.01 at either end is 1/400 of the range, so about 50 of the 20000 draws should
    // land in each margin.
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -1.49f);
    EXPECT_GT(high, 2.49f);
    EXPECT_EQ(random.Range(0.25f, 0.25f), 0.25f);
}
