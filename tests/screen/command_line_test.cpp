// The command line: numbers read whole and in range, everything else refused with its reason.
#include "screen/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the list by value, so putting the program name in front leaves the caller's case table
// unchanged. The name fills the first slot, as in a real argv, and is counted in the size passed
// on.
bool Parse(std::vector<const char*> arguments, KWTCCommandLine& options, std::string& error) {
  arguments.insert(arguments.begin(), "halvoran");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(CommandLine, BadArgumentsAreRefusedWithTheirOption) {
  struct Case {
    std::vector<const char*> arguments;
    const char* named;  // what the refusal must mention
  };
  // The large numbers sit just past a limit or far beyond it: 65536 is one more than 16 bits hold,
  // 4294967296 one more than 32 bits and 2147483648 one more than a signed int. Each must be
  // refused rather than wrapped into range.
  const std::vector<Case> cases = {
      {{"--turns", "65536"}, "--turns"},
      {{"--turns", "70000"}, "--turns"},
      {{"--turns", "0"}, "--turns"},
      {{"--turns", "-1"}, "--turns"},
      {{"--turns", "abc"}, "--turns"},
      {{"--turns", "5x"}, "--turns"},
      {{"--turns", " 5"}, "--turns"},
      {{"--turns", "+5"}, "--turns"},
      {{"--turns", ""}, "--turns"},
      {{"--turns", "999999999999"}, "--turns"},
      {{"--turns"}, "--turns"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--campaign", "99999999999"}, "--campaign"},
      {{"--campaign", "0"}, "--campaign"},
      {{"--stages", "0"}, "--stages"},
      {{"--stages", "2147483648"}, "--stages"},
      {{"--data"}, "--data"},
      {{"--map"}, "--map"},
      // A missing value never takes the next option in its place.
      {{"--map", "--headless"}, "--map"},
      {{"--data", "--map", "x.map"}, "--data"},
      {{"--turns", "--seed", "3"}, "--turns"},
      {{"--campaign", "--headless"}, "--campaign"},
      {{"--bogus"}, "--bogus"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier refusal cannot satisfy the search for
    // the option's name.
    KWTCCommandLine options;
    std::string error;
    // The label shows at most two arguments; a case with a lone option has no second element to
    // read.
    std::string shown = std::string(c.arguments[0]) + (c.arguments.size() > 1 ? std::string(" ") + c.arguments[1] : "");
    EXPECT_FALSE(Parse(c.arguments, options, error)) << shown;
    EXPECT_NE(error.find(c.named), std::string::npos) << shown << ": " << error;
  }
}

TEST(CommandLine, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  KWTCCommandLine options;
  std::string error;
  // The stages and seed values are one below those refused above. --autoplay is followed by
  // another option here, so its map name must stay empty.
  ASSERT_TRUE(Parse({"--headless", "--autoplay", "--campaign", "65535", "--stages", "2147483647", "--turns", "65535",
                     "--seed", "4294967295"},
                    options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.autoplay);
  EXPECT_TRUE(options.autoplayMap.empty());
  EXPECT_EQ(options.autoplayCampaign, 65535);
  EXPECT_EQ(options.autoplayStages, 2147483647);
  EXPECT_EQ(options.autoplayTurns, 65535);
  EXPECT_EQ(options.autoplaySeed, 4294967295u);

  // Seed 0 is valid although 0 turns are refused, so the two options have different lower limits.
  KWTCCommandLine low;
  ASSERT_TRUE(Parse({"--autoplay", "skirmish.map", "--turns", "1", "--seed", "0"}, low, error)) << error;
  EXPECT_EQ(low.autoplayMap, "skirmish.map");
  EXPECT_EQ(low.autoplayTurns, 1);
  EXPECT_EQ(low.autoplaySeed, 0u);
}

}  // namespace
