#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Random.h"

namespace {

using engine::Random;

// The generator's output is fixed by the C++ standard and the mapping is our own, so these
// draws hold with every standard library; a change here changes every seed's battle.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
  Random random(1);
  std::vector<int> integers;
  for (int i = 0; i < 8; ++i) integers.push_back(random.Range(0, 10));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-1.0f, 1.0f));
  EXPECT_EQ(integers, (std::vector<int>{1, 1, 4, 0, 3, 9, 4, 0}));
  EXPECT_EQ(floats, (std::vector<float>{0.139694333f, 0.270462394f, -0.821093678f, 0.112357855f}));
  EXPECT_EQ(random.draws(), 12u);
}

TEST(Random, RangesHoldAtTheirEndsAndAtTheLimits) {
  Random random(7);
  for (int i = 0; i < 1000; ++i) {
    int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    int die = random.Range(-3, 3);
    EXPECT_GE(die, -3);
    EXPECT_LT(die, 3);
    float unit = random.Range(0.0f, 1.0f);
    EXPECT_GE(unit, 0.0f);
    EXPECT_LE(unit, 1.0f);
  }
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, BelowRejectsTheOutputsThatWouldFavourSomeResults) {
  // For a span of 3, 2^64 mod 3 = 1 low product is rejected: output 0 gives product 0 < 1.
  std::vector<uint64_t> outputs = {0, UINT64_MAX};
  size_t next = 0;
  uint64_t value = Random::Below(3, [&] { return outputs[next++]; });
  EXPECT_EQ(next, 2u) << "the biased first output is drawn again";
  EXPECT_EQ(value, 2u);
  // Both ends of the closed float grid are reachable.
  EXPECT_EQ(Random::Below((uint64_t{1} << 24) + 1, [] { return UINT64_MAX; }), uint64_t{1} << 24);
}

}  // namespace
