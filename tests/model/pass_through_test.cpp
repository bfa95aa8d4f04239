// The identity service hands back the very object it was given.
#include "model/pass_through.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_date.h"

TEST(PassThrough, AnswersTheSameObjectUnchanged) {
  KWTCGameDate date{};
  date.Set(1941, 12, 8, 4);
  KWTCGameDate& same = PassThrough(date);
  EXPECT_EQ(&same, &date);
  EXPECT_TRUE(same.IsEqual(date));
  const std::string moved = PassThrough(std::string("横須賀"));
  EXPECT_EQ(moved, "横須賀");
  static_assert(PassThrough(7) == 7);
}
