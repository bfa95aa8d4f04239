// A small fuzzing driver for the LLVMFuzzerTestOneInput targets: runs a seed corpus, then mutations of it for a set
// time.
//
// The game's sources need GCC (Shift-JIS literals), so libFuzzer cannot drive them; this driver
// stands in for it without coverage feedback. Usage:
//
//   halvoran_fuzz_<name> [options] <seed folder or file>...
//     --seconds N   mutate for N seconds after the seeds (default 0: the seeds only)
//     --seed N      seed of the mutation generator (default 1), so a run repeats exactly
//     --max-size N  largest input in bytes (default: twice the largest seed, at least 4096)
//     --timeout N   an input running longer than N seconds counts as a hang (default 20)
//     --input PATH  the scratch file (default: <name>.input in the current folder)
//
// Every input is written to the scratch file before it runs, so a crash, a sanitizer report or a
// hang leaves its reproducer there; a clean run removes the file. Running the target on that one
// file again reproduces the fault.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional one-time set-up of a target, as with libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Options {
  double seconds = 0;
  std::uint64_t seed = 1;
  std::size_t maxSize = 0;
  unsigned timeout = 20;
  std::string inputPath;
  std::vector<std::string> seedPaths;
};

// The scratch file's path, kept where the signal handler can reach it.
char gInputPath[4096];

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// SplitMix64: small, fast and the same on every platform, so a seed repeats a run.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); 0 when n is 0.
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

 private:
  std::uint64_t state_;
};

// Values that sit on the edges of counts, sizes and indexes.
constexpr std::int64_t kInterestingIntegers[] = {0,
                                                 1,
                                                 -1,
                                                 2,
                                                 7,
                                                 8,
                                                 9,
                                                 10,
                                                 16,
                                                 32,
                                                 64,
                                                 100,
                                                 127,
                                                 128,
                                                 255,
                                                 256,
                                                 512,
                                                 1000,
                                                 1024,
                                                 4096,
                                                 9999,
                                                 10000,
                                                 16383,
                                                 16384,
                                                 32767,
                                                 32768,
                                                 65535,
                                                 65536,
                                                 1000000,
                                                 0x7FFFFFFF,
                                                 -0x7FFFFFFF - 1,
                                                 0x80000000ll,
                                                 0xFFFFFFFFll,
                                                 -128,
                                                 -129,
                                                 -32768};

// Fragments of the text formats (comma lists, tab tables, settings files, Shift-JIS).
const char* const kTokens[] = {",",          "\t",
                               "\r\n",       "\n",
                               "\r",         "[",
                               "]",          "=",
                               "\"",         ";",
                               "-",          "*",
                               "#",          "0",
                               "-1",         "65536",
                               "2147483648", "99999999999999999999",
                               "1e9",        " ",
                               "\x81",       "\x82\xa0",
                               "\x81\x5c",   "\\",
                               "\x00",       ".mid",
                               ".wav",       "[settings]\r\n"};

void WriteFile(const char* path, const Bytes& bytes) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", path);
    std::exit(2);
  }
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of the seed folders (sorted, so the order is the same everywhere) and seed files.
std::vector<Bytes> ReadSeeds(const std::vector<std::string>& paths, std::vector<std::string>& names) {
  std::vector<Bytes> seeds;
  for (const std::string& path : paths) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(path)) {
      files.push_back(path);
    } else {
      std::fprintf(stderr, "fuzz: no seed folder or file %s\n", path.c_str());
      std::exit(2);
    }
    for (const auto& file : files) {
      seeds.push_back(ReadFile(file));
      names.push_back(file.string());
    }
  }
  return seeds;
}

void OnHang(int) {
  static const char kText[] = "\nfuzz: the input ran past the time limit (a hang); the input is in ";
  ssize_t ignored = write(2, kText, sizeof kText - 1);
  ignored = write(2, gInputPath, std::strlen(gInputPath));
  ignored = write(2, "\n", 1);
  (void)ignored;
  std::abort();
}

// Writes the input to the scratch file, then runs the target on it under the hang alarm.
void RunOne(const Bytes& input, unsigned timeout) {
  WriteFile(gInputPath, input);
  alarm(timeout);
  // A copy of exactly the input's size, so that a read past its end is caught.
  std::uint8_t* copy = new std::uint8_t[input.size()];
  if (!input.empty()) std::memcpy(copy, input.data(), input.size());
  LLVMFuzzerTestOneInput(copy, input.size());
  delete[] copy;
  alarm(0);
}

std::uint64_t InterestingValue(Generator& random) {
  return static_cast<std::uint64_t>(kInterestingIntegers[random.Below(std::size(kInterestingIntegers))]);
}

// One change to the input.
void MutateOnce(Bytes& data, const std::vector<Bytes>& seeds, Generator& random, std::size_t maxSize) {
  switch (random.Below(11)) {
    case 0:  // flip a bit
      if (!data.empty()) data[random.Below(data.size())] ^= static_cast<std::uint8_t>(1u << random.Below(8));
      break;
    case 1:  // a random byte
      if (!data.empty()) data[random.Below(data.size())] = static_cast<std::uint8_t>(random.Next());
      break;
    case 2: {  // a small step up or down
      if (data.empty()) break;
      std::uint8_t& byte = data[random.Below(data.size())];
      byte = static_cast<std::uint8_t>(byte + (random.OneIn(2) ? 1 : -1) * static_cast<int>(1 + random.Below(4)));
      break;
    }
    case 3: {  // an interesting integer of 1, 2 or 4 bytes, little-endian (sometimes big-endian)
      const std::size_t width = std::size_t{1} << random.Below(3);
      if (data.size() < width) break;
      const std::size_t at = random.Below(data.size() - width + 1);
      const std::uint64_t value = InterestingValue(random);
      const bool big = random.OneIn(4);
      for (std::size_t i = 0; i < width; ++i) {
        const std::size_t shift = 8 * (big ? width - 1 - i : i);
        data[at + i] = static_cast<std::uint8_t>(value >> shift);
      }
      break;
    }
    case 4: {  // insert a range of random bytes or of one repeated byte
      const std::size_t count = 1 + random.Below(random.OneIn(8) ? 1024 : 16);
      const std::size_t at = random.Below(data.size() + 1);
      Bytes inserted(count);
      const bool repeated = random.OneIn(2);
      const auto fill = static_cast<std::uint8_t>(random.Next());
      for (auto& byte : inserted) byte = repeated ? fill : static_cast<std::uint8_t>(random.Next());
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
      break;
    }
    case 5: {  // delete a range
      if (data.empty()) break;
      const std::size_t at = random.Below(data.size());
      const std::size_t count = 1 + random.Below(std::min<std::size_t>(data.size() - at, random.OneIn(8) ? 4096 : 16));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 6:  // truncate
      data.resize(random.Below(data.size() + 1));
      break;
    case 7: {  // copy a range of the input over another place, or duplicate it
      if (data.empty()) break;
      const std::size_t from = random.Below(data.size());
      const std::size_t count = 1 + random.Below(std::min<std::size_t>(data.size() - from, 256));
      Bytes range(data.begin() + static_cast<std::ptrdiff_t>(from),
                  data.begin() + static_cast<std::ptrdiff_t>(from + count));
      const std::size_t to = random.Below(data.size());
      if (random.OneIn(2)) {
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(to), range.begin(), range.end());
      } else {
        for (std::size_t i = 0; i < count && to + i < data.size(); ++i) data[to + i] = range[i];
      }
      break;
    }
    case 8: {  // splice: this input's head with another seed's tail
      const Bytes& other = seeds[random.Below(seeds.size())];
      const std::size_t keep = random.Below(data.size() + 1);
      const std::size_t from = random.Below(other.size() + 1);
      data.resize(keep);
      data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      break;
    }
    case 9: {  // a token of the text formats
      const char* token = kTokens[random.Below(std::size(kTokens))];
      const std::size_t length = std::max<std::size_t>(std::strlen(token), 1);
      const std::size_t at = random.Below(data.size() + 1);
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), token, token + length);
      break;
    }
    case 10: {  // an interesting integer written out as decimal text
      const std::string text = std::to_string(static_cast<std::int64_t>(InterestingValue(random)));
      const std::size_t at = random.Below(data.size() + 1);
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), text.begin(), text.end());
      break;
    }
  }
  if (data.size() > maxSize) data.resize(maxSize);
}

Bytes Mutate(const std::vector<Bytes>& seeds, Generator& random, std::size_t maxSize) {
  Bytes data = seeds.empty() ? Bytes() : seeds[random.Below(seeds.size())];
  // Mostly a few changes: a damaged file differs from a sound one in a few places.
  const std::size_t changes = random.OneIn(4) ? 1 + random.Below(16) : 1 + random.Below(3);
  for (std::size_t i = 0; i < changes; ++i) MutateOnce(data, seeds, random, maxSize);
  return data;
}

[[noreturn]] void Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--seconds N] [--seed N] [--max-size N] [--timeout N] [--input PATH] "
               "<seed folder or file>...\n",
               program);
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(argv[0]);
      return argv[++i];
    };
    if (argument == "--seconds") {
      options.seconds = std::atof(value());
    } else if (argument == "--seed") {
      options.seed = std::strtoull(value(), nullptr, 10);
    } else if (argument == "--max-size") {
      options.maxSize = std::strtoull(value(), nullptr, 10);
    } else if (argument == "--timeout") {
      options.timeout = static_cast<unsigned>(std::strtoul(value(), nullptr, 10));
    } else if (argument == "--input") {
      options.inputPath = value();
    } else if (argument.starts_with("--")) {
      Usage(argv[0]);
    } else {
      options.seedPaths.push_back(argument);
    }
  }
  if (options.seedPaths.empty()) Usage(argv[0]);
  if (options.timeout == 0) options.timeout = 1;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  const std::string name = std::filesystem::path(argv[0]).filename().string();
  if (options.inputPath.empty()) options.inputPath = (std::filesystem::current_path() / (name + ".input")).string();
  if (options.inputPath.size() >= sizeof gInputPath) {
    std::fprintf(stderr, "fuzz: the scratch path is too long\n");
    return 2;
  }
  std::strcpy(gInputPath, options.inputPath.c_str());
  signal(SIGALRM, OnHang);

  std::vector<std::string> seedNames;
  const std::vector<Bytes> seeds = ReadSeeds(options.seedPaths, seedNames);
  std::size_t largest = 0;
  for (const Bytes& seed : seeds) largest = std::max(largest, seed.size());
  if (options.maxSize == 0) options.maxSize = std::max<std::size_t>(4096, 2 * largest);

  std::printf("%s: %zu seeds, %.0f s of mutations from seed %llu; each input is written to %s first\n", name.c_str(),
              seeds.size(), options.seconds, static_cast<unsigned long long>(options.seed), gInputPath);
  std::fflush(stdout);

  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);

  for (std::size_t i = 0; i < seeds.size(); ++i) RunOne(seeds[i], options.timeout);

  Generator random(options.seed);
  std::uint64_t runs = 0;
  const double start = Now();
  if (options.seconds > 0) {
    while (Now() - start < options.seconds) {
      RunOne(Mutate(seeds, random, options.maxSize), options.timeout);
      ++runs;
    }
  }
  const double elapsed = Now() - start;
  std::printf("%s: %zu seeds and %llu mutated inputs in %.1f s, no crash\n", name.c_str(), seeds.size(),
              static_cast<unsigned long long>(runs), elapsed);
  std::remove(gInputPath);
  return 0;
}
