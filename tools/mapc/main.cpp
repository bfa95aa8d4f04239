// The map compiler: halvoran-mapc compile <source> <map file> | view <map file> [<source>].
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/mapc/map_document.h"

// Turns a readable map source into a map file, or a map file back into source, chosen by the first
// argument. Each direction reads and converts everything in memory before writing, so a fault in
// the input leaves the output untouched and exits with 1; arguments that fit neither form print
// the usage and exit with 2.
int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::strcmp(argv[1], "compile") == 0) {
      std::vector<std::uint8_t> source = mapc::ReadWholeFile(argv[2]);
      mapc::MapDocument map = mapc::ParseMapSource(std::string(source.begin(), source.end()), argv[2]);
      mapc::WriteWholeFile(argv[3], mapc::EncodeMapFile(map));
      return 0;
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "view") == 0) {
      std::string text = mapc::FormatMapSource(mapc::DecodeMapFile(mapc::ReadWholeFile(argv[2]), argv[2]));
      if (argc == 4) {
        mapc::WriteWholeFile(argv[3], std::vector<std::uint8_t>(text.begin(), text.end()));
      } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
      }
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "halvoran-mapc: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: halvoran-mapc compile <source> <map file>\n       halvoran-mapc view <map file> [<source>]\n");
  return 2;
}
