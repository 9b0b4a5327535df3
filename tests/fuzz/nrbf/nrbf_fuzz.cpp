// Fuzz entry for the MS-NRBF reader: any input must end in a record or a clean error, and a record
// the reader accepts must write and read back to the same stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/io/nrbf.h"
#include "tests/engine/io/nrbf_fixtures.h"
#include "tests/engine/io/nrbf_samples.h"

namespace {

void Check(std::span<const uint8_t> data, const engine::nrbf::Schema& schema, std::string_view root) {
  using namespace engine::nrbf;
  ReadLimits limits;
  limits.max_array_length = 1 << 16;  // keeps each run short; the bound itself is what is tested
  auto first = Read(data, schema, root, limits);
  auto* record = std::get_if<Record>(&first);
  if (!record) {
    if (std::get<std::string>(first).empty()) {
      std::fputs("damaged stream without a reason\n", stderr);
      std::abort();
    }
    return;
  }
  std::vector<uint8_t> written = Write(*record, schema);
  auto again = Read(written, schema, root, limits);
  auto* back = std::get_if<Record>(&again);
  if (written.empty() || !back || Write(*back, schema) != written) {
    std::fputs("accepted record does not write and read back\n", stderr);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::nrbf::Schema sample = nrbf_samples::SampleSchema();
  static const engine::nrbf::Schema fixtures = nrbf_fixtures::FixtureSchema();
  std::span<const uint8_t> bytes(data, size);
  Check(bytes, sample, "Everything");
  Check(bytes, fixtures, "");
  return 0;
}
