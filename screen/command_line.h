// The game's command line: its options and the parser that reads them whole or refuses them.
#pragma once

#include <cstdint>
#include <string>

struct KWTCCommandLine {
  bool headless = false;
  bool help = false;
  std::string dataFolder;
  std::string mapFile;  // UTF-8, as given
  // --autoplay MAP [--turns N] [--seed S]: play the map through with every camp computer-played.
  std::string autoplayMap;  // UTF-8, as given
  bool autoplay = false;
  int autoplayCampaign = 0;  // --campaign ID instead of a map
  int autoplayStages = 1;    // --stages K: how many times the campaign moves on before the run ends
  int autoplayTurns = 0;     // 0: the map's own turn count
  std::uint32_t autoplaySeed = 1;
};

// Reads the arguments after the program name. A number must be decimal digits only and lie in
// its option's range; false, with the reason in error, for anything else.
bool ParseCommandLine(int argc, const char* const* argv, KWTCCommandLine& options, std::string& error);

// The usage text printed with a refusal and for --help.
const char* CommandLineUsage();
