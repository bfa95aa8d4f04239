// halvoran-arcve: packs pictures into an archive of our own.
//   halvoran-arcve [--chunked] [--method 0|1|2] OUTPUT INPUT...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/arcve/archive_writer.h"

namespace {

// Returns the exit status for a malformed command line, 2, so that callers can tell it from the 1
// given when reading or writing fails.
int Usage() {
  std::fprintf(stderr, "usage: halvoran-arcve [--chunked] [--method 0|1|2] OUTPUT INPUT...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  arcve::Layout layout = arcve::Layout::kDirectory;
  int method = 0;
  int at = 1;
  // Options end at the first argument without a leading dash, so OUTPUT cannot begin with one,
  // though a later INPUT can. A trailing --method with no value falls through to the usage text.
  for (; at < argc && argv[at][0] == '-'; ++at) {
    if (std::strcmp(argv[at], "--chunked") == 0) {
      layout = arcve::Layout::kChunked;
    } else if (std::strcmp(argv[at], "--method") == 0 && at + 1 < argc) {
      std::string value = argv[++at];
      // Whole strings are compared, so "12" or "01" is refused and the first character alone gives
      // the number below.
      if (value != "0" && value != "1" && value != "2") return Usage();
      method = value[0] - '0';
    } else {
      return Usage();
    }
  }
  if (argc - at < 2) return Usage();
  std::string output = argv[at++];
  // Every input is held in memory, in argument order, before any output is opened; an unreadable
  // one leaves an existing archive untouched.
  std::vector<std::string> entries;
  for (; at < argc; ++at) {
    std::ifstream in(argv[at], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "halvoran-arcve: cannot read %s\n", argv[at]);
      return 1;
    }
    entries.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  try {
    std::string bytes = arcve::WriteArchive(entries, layout, method);
    std::string temporary = output + ".tmp";
    {
      // The inner block closes the stream before the rename.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) throw std::runtime_error("cannot write " + output);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "halvoran-arcve: %s\n", error.what());
    return 1;
  }
  return 0;
}
