// The data compiler: halvoran-datac <command> <source> <output>.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

namespace {

// Picks a compiler by name from a table and runs it on the two paths of the command line.
// Compilers report failure by throwing, and the exit code tells the cases apart: 0 for success, 1
// for a failed compile, 2 for wrong usage or an unknown command.
struct Command {
  const char* name;
  void (*compile)(const std::string& source, const std::string& output);
};

// A row here is enough to add a command, because the usage text and the lookup both walk this
// table.
const Command kCommands[] = {
    {"text", datac::CompileText},
    {"settings", datac::CompileSettings},
    {"land", datac::CompileLand},
    {"warm", datac::CompileWarm},
    {"weapon", datac::CompileWeapons},
    {"producttype", datac::CompileProductTypes},
    {"weather", datac::CompileWeather},
    {"shipname", datac::CompileShipNames},
    {"general", datac::CompileGenerals},
    {"history", datac::CompileHistory},
    {"cstmcl", datac::CompileCustomColors},
    {"maplist", datac::CompileMapList},
    {"mapclear", datac::CompileClearedMaps},
    {"unitdata", datac::CompileUnitData},
    {"campaign", datac::CompileCampaign},
    {"camplist", datac::CompileCampaignList},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: halvoran-datac <command> <source> <output>\ncommands:");
    for (const Command& command : kCommands) std::fprintf(stderr, " %s", command.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  for (const Command& command : kCommands) {
    // Names must match exactly, including case.
    if (std::strcmp(command.name, argv[1]) != 0) continue;
    // Errors derived from std::exception end here as one message on stderr, so a compiler needs no
    // reporting of its own.
    try {
      command.compile(argv[2], argv[3]);
      return 0;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "halvoran-datac: %s\n", error.what());
      return 1;
    }
  }
  std::fprintf(stderr, "halvoran-datac: unknown command '%s'\n", argv[1]);
  return 2;
}
