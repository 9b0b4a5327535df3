// Cost of writing and reading a save-sized MS-NRBF stream (the sample record with profile-sized arrays).
#include <benchmark/benchmark.h>

#include "engine/io/nrbf.h"
#include "tests/engine/io/nrbf_samples.h"

namespace {

using namespace engine::nrbf;

// Times encoding and decoding of one record. SaveSized replaces five members of the sample record
// by index, so those indexes and value types have to stay in step with the sample schema.
// BM_NrbfWrite encodes the record in every iteration, while BM_NrbfRead encodes it once before its
// loop and times the decoding alone.
Record SaveSized() {
  Record r = nrbf_samples::SampleRecord();
  r.members[13] = std::vector<int32_t>(200, 7);
  std::vector<Value> items;
  for (int i = 0; i < 80; ++i) items.push_back(nrbf_samples::Inner(i, 0.5f));
  r.members[15] = items;
  r.members[16] = std::vector<int32_t>(80, 3);
  std::vector<Value> rows;
  for (int i = 0; i < 17; ++i) rows.push_back(std::vector<bool>(36, true));
  r.members[17] = rows;
  r.members[18] = std::vector<int32_t>(60, 1);
  return r;
}

void BM_NrbfWrite(benchmark::State& state) {
  Schema schema = nrbf_samples::SampleSchema();
  Record record = SaveSized();
  for (auto _ : state) benchmark::DoNotOptimize(Write(record, schema));
}
BENCHMARK(BM_NrbfWrite);

void BM_NrbfRead(benchmark::State& state) {
  Schema schema = nrbf_samples::SampleSchema();
  std::vector<uint8_t> bytes = Write(SaveSized(), schema);
  for (auto _ : state) benchmark::DoNotOptimize(Read(bytes, schema, "Everything"));
  // Total bytes decoded over all iterations, from which the library derives a throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfRead);

}  // namespace
