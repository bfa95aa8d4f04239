// Reading the command line: every option and every number checked whole, with the reason for a refusal.
#include "screen/command_line.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Decimal digits only (no sign, blank or trailing text) and within [low, high].
bool ParseNumber(std::string_view text, std::uint64_t low, std::uint64_t high, std::uint64_t& value) {
  // The empty test has to come first, since front() on an empty view is undefined.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that is no digit, so "12x" gives 12 with stop at the x
  // and is refused because stop is not end. A number too big for 64 bits comes back as a failure
  // instead of wrapping.
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end && value >= low && value <= high;
}

}  // namespace

// The ranges in the last line are written by hand and must be kept equal to the NumberOption
// limits in ParseCommandLine.
const char* CommandLineUsage() {
  return "usage: halvoran [--headless] [--data DIR] [--map FILE]\n"
         "  --headless   run without a window and report what was loaded\n"
         "  --data DIR   use DIR as the program folder (data files, settings, saves)\n"
         "  --map FILE   load the map (a file of the map folder, or a path) and report it\n"
         "  --autoplay MAP [--turns N] [--seed S]\n"
         "               with --headless: play the map with every camp computer-played\n"
         "  --autoplay --campaign ID [--stages K] [--turns N] [--seed S]\n"
         "               with --headless: play campaign ID until it has moved on K times\n"
         "  N: 1-65535 turns, S: 0-4294967295, ID: 1-65535, K: 1-2147483647\n";
}

// Reads from left to right and stops at the first refusal, with the reason in error; options read
// before it stay set. A repeated option overwrites the earlier value. Combinations are not checked
// here: --turns without --autoplay is accepted.
bool ParseCommandLine(int argc, const char* const* argv, KWTCCommandLine& options, std::string& error) {
  struct NumberOption {
    const char* name;
    std::uint64_t low, high;
  };
  // The upper limits keep the casts below lossless; 65535 also fits the 16-bit turn count of the
  // map header.
  static constexpr NumberOption kTurns{"--turns", 1, 65535};
  static constexpr NumberOption kSeed{"--seed", 0, std::numeric_limits<std::uint32_t>::max()};
  static constexpr NumberOption kCampaign{"--campaign", 1, 65535};
  static constexpr NumberOption kStages{"--stages", 1, std::numeric_limits<std::int32_t>::max()};

  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option's value is never another option: "--map --headless" lacks the map, it does not name
    // a map "--headless".
    const bool hasValue = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0;
    // Taking the value advances i, so the loop goes on after it. A value such as "-5" has a single
    // dash and so passes hasValue, but ParseNumber then refuses it.
    auto number = [&](const NumberOption& option, std::uint64_t& value) {
      if (!hasValue) {
        error = std::string(option.name) + " needs a number";
        return false;
      }
      const char* text = argv[++i];
      if (!ParseNumber(text, option.low, option.high, value)) {
        error = std::string(option.name) + " takes a whole number from " + std::to_string(option.low) + " to " +
                std::to_string(option.high) + ", not '" + text + "'";
        return false;
      }
      return true;
    };
    auto text = [&](std::string& value) {
      if (!hasValue) {
        error = std::string(argument) + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    std::uint64_t value = 0;
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--data") {
      if (!text(options.dataFolder)) return false;
    } else if (argument == "--map") {
      if (!text(options.mapFile)) return false;
    } else if (argument == "--autoplay") {
      options.autoplay = true;
      // The map is optional: in "--autoplay --campaign 3" the next argument starts with "--", so
      // autoplayMap is left as it was and --campaign is read in the next round.
      if (hasValue) options.autoplayMap = argv[++i];
    } else if (argument == kCampaign.name) {
      if (!number(kCampaign, value)) return false;
      options.autoplayCampaign = static_cast<int>(value);
    } else if (argument == kStages.name) {
      if (!number(kStages, value)) return false;
      options.autoplayStages = static_cast<int>(value);
    } else if (argument == kTurns.name) {
      if (!number(kTurns, value)) return false;
      options.autoplayTurns = static_cast<int>(value);
    } else if (argument == kSeed.name) {
      if (!number(kSeed, value)) return false;
      options.autoplaySeed = static_cast<std::uint32_t>(value);
    } else {
      // A stray word ends here too, such as the "b" of "--map a b".
      error = "unknown argument '" + std::string(argument) + "'";
      return false;
    }
  }
  return true;
}
