// Runs the fuzz entry over a corpus: the files named on the command line, or else a generated one
// (valid streams, every truncation, byte changes, huge lengths and seeded random mutations).
// `--write-seeds DIR` writes the valid seed streams to DIR, as a starting corpus for nrbf_fuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/nrbf.h"
#include "tests/engine/io/nrbf_fixtures.h"
#include "tests/engine/io/nrbf_samples.h"

// The entry defined next to the checks in nrbf_fuzz.cpp, with the signature that libFuzzer calls.
// A failed check there aborts the process, so a call that returns has passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// Raised after the entry returns, so it counts finished inputs.
size_t runs = 0;

void Run(const Bytes& b) {
  LLVMFuzzerTestOneInput(b.data(), b.size());
  ++runs;
}

// A xorshift generator with a fixed start value, so each run of the program makes the same
// mutations. The state must not be zero, because shifts and XOR would keep it there.
struct Rng {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  uint64_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  // Gives 0 to n - 1, and 0 for n = 0, where the remainder would divide by zero.
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
};

std::vector<Bytes> Seeds() {
  using namespace nrbf_fixtures;
  std::vector<Bytes> seeds = {Stream(kBox), Stream(kPair), Stream(kArr), Stream(kRefs)};
  engine::nrbf::Record sample = nrbf_samples::SampleRecord();
  seeds.push_back(engine::nrbf::Write(sample, nrbf_samples::SampleSchema()));
  // A run of 600 nulls exceeds what a one-byte count can hold, so the second sample exercises
  // longer null runs.
  sample.members[15] = std::vector<engine::nrbf::Value>(600, engine::nrbf::Null{});
  seeds.push_back(engine::nrbf::Write(sample, nrbf_samples::SampleSchema()));
  return seeds;
}

void Generated() {
  std::vector<Bytes> seeds = Seeds();
  const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  for (const Bytes& seed : seeds) {
    Run(seed);
    // Cuts from the empty input up to one byte short; the whole seed has just run.
    for (size_t n = 0; n < seed.size(); ++n) Run(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(n)));
    for (size_t i = 0; i < seed.size(); ++i) {
      for (uint8_t v : values) {
        Bytes b = seed;
        b[i] = v;
        Run(b);
        // Starts from the seed's byte again, not from the value just written: 0x80 flips the top
        // bit and 0xFF flips all eight.
        b[i] = static_cast<uint8_t>(seed[i] ^ v);
        Run(b);
      }
      // A huge little-endian length or count at every position.
      for (uint32_t big : {0x7FFFFFFFu, 0x80000000u, 0x00FFFFFFu}) {
        // Larger positions leave even less room for four bytes, so the remaining values are
        // skipped too.
        if (i + 4 > seed.size()) break;
        Bytes b = seed;
        // Low byte first: 0x00FFFFFF is written as FF FF FF 00.
        for (int k = 0; k < 4; ++k) b[i + static_cast<size_t>(k)] = static_cast<uint8_t>(big >> (8 * k));
        Run(b);
      }
    }
  }
  Rng rng;
  for (int round = 0; round < 30000; ++round) {
    Bytes b = seeds[rng.Below(seeds.size())];
    int edits = 1 + static_cast<int>(rng.Below(6));
    // Erasing can empty the input, and the edits need a byte to work at.
    for (int e = 0; e < edits && !b.empty(); ++e) {
      size_t at = rng.Below(b.size());
      switch (rng.Below(5)) {
        case 0: b[at] = static_cast<uint8_t>(rng.Next()); break;
        case 1: b.erase(b.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 2: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng.Next())); break;
        case 3: {  // repeat a chunk: duplicated records and ids
          size_t len = std::min(b.size() - at, 1 + rng.Below(32));
          // Copied out first, because inserting into a vector from its own range is not allowed.
          Bytes chunk(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + len));
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng.Below(b.size())), chunk.begin(), chunk.end());
          break;
        }
        default: {  // splice in a piece of another seed
          const Bytes& other = seeds[rng.Below(seeds.size())];
          size_t from = rng.Below(other.size());
          size_t len = std::min(other.size() - from, 1 + rng.Below(64));
          // No copy is needed here: b is separate from the seeds, even when the same seed is
          // drawn.
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                   other.begin() + static_cast<std::ptrdiff_t>(from + len));
          break;
        }
      }
    }
    Run(b);
  }
}

void FromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  Run(Bytes(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--write-seeds") {
    std::vector<Bytes> seeds = Seeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::ofstream out(std::filesystem::path(argv[2]) / ("seed_" + std::to_string(i)), std::ios::binary);
      out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    }
    return 0;
  }
  if (argc <= 1) {
    Generated();
  } else {
    for (int i = 1; i < argc; ++i) {
      std::filesystem::path p(argv[i]);
      if (std::filesystem::is_directory(p)) {
        // Looks at the folder's own entries and does not descend into subfolders.
        for (auto& entry : std::filesystem::directory_iterator(p))
          if (entry.is_regular_file()) FromFile(entry.path());
      } else {
        FromFile(p);
      }
    }
  }
  std::printf("%zu inputs, all ended cleanly\n", runs);
  return 0;
}
