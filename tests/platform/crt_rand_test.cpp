// The C library's random generator: its sequence, its range and its state per thread.
#include "platform/crt_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Pins the C library's generator to known numbers: draws after fixed seeds must match the expected
// values, stay between 0 and kCrtRandMax, and be unaffected by what another thread does. Draws
// takes its values from the calling thread's state and moves that state on, so a test seeds the
// thread it draws on, unless the missing seed is what it checks.
std::vector<int> Draws(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(platform::CrtRand());
  return values;
}

}  // namespace

TEST(CrtRand, SeedOneGivesTheLibrarySequence) {
  platform::CrtSrand(1);
  EXPECT_EQ(Draws(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(CrtRand, AnUnseededThreadStartsAsSeedOne) {
  std::vector<int> fresh;
  std::thread worker([&] { fresh = Draws(5); });
  worker.join();
  EXPECT_EQ(fresh, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(CrtRand, SeedRestartsTheSequence) {
  for (unsigned seed : {0u, 7u, 123456789u, 0xFFFFFFFFu}) {
    platform::CrtSrand(seed);
    std::vector<int> first = Draws(20);
    platform::CrtSrand(seed);
    EXPECT_EQ(Draws(20), first) << "seed " << seed;
  }
  platform::CrtSrand(0);
  // Seed 0: state 2531011 gives 38 first.
  EXPECT_EQ(platform::CrtRand(), 38);
}

TEST(CrtRand, ValuesStayWithinFifteenBits) {
  platform::CrtSrand(99);
  int lowest = platform::kCrtRandMax;
  int highest = 0;
  // With 32768 possible values, 200000 draws give each about six expected hits. The fixed seed
  // makes the run repeatable, so asking for both ends does not depend on luck.
  for (int i = 0; i < 200000; ++i) {
    int value = platform::CrtRand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, platform::kCrtRandMax);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, platform::kCrtRandMax);
}

TEST(CrtRand, ThreadsDoNotShareTheState) {
  platform::CrtSrand(1);
  platform::CrtRand();
  std::vector<int> other;
  std::thread worker([&] {
    platform::CrtSrand(5);
    other = Draws(3);
  });
  worker.join();
  // This thread goes on where it was, untouched by the other thread's seed and draws.
  EXPECT_EQ(Draws(2), (std::vector<int>{18467, 6334}));
  platform::CrtSrand(5);
  EXPECT_EQ(Draws(3), other);
}
