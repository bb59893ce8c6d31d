// Loading a large generated database (thousands of switch and variable names, a thousand
// common events with long scripts), beside a memcpy of its bytes and a plain read of its file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/FileIo.h"
#include "support/DataBaseSample.h"

namespace zenval {
namespace {

constexpr TSampleDataBaseSize kSize{.Names = 5000, .CommonEvents = 1000, .LinesPerEvent = 400};

// The database's bytes, also written to a file that goes with the program's end.
struct TBenchFile {
  TBenchFile() {
    TLcfDataBase db;
    FillSampleDataBase(db, kSize);
    TByteWriter writer;
    db.SaveToStream(writer);
    Bytes = writer.Take();
    std::string pattern = (std::filesystem::temp_directory_path() / "zenval-bench-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    Path = pattern;
    WriteFileAtomically(Path, Bytes);
  }
  ~TBenchFile() { std::filesystem::remove(Path); }

  std::vector<uint8_t> Bytes;
  std::string Path;
};

const TBenchFile& File() {
  static const TBenchFile file;
  return file;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().Bytes.size()));
}

void BM_MemcpyDataBaseBytes(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = File().Bytes;
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_MemcpyDataBaseBytes)->Unit(benchmark::kMillisecond);

void BM_ReadDataBaseFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadFileBytes(File().Path, kMaxDataBaseBytes));
  SetBytes(state);
}
BENCHMARK(BM_ReadDataBaseFile)->Unit(benchmark::kMillisecond);

void BM_LoadDataBaseFromBytes(benchmark::State& state) {
  TLcfDataBase db;
  for (auto _ : state) {
    TByteReader reader(File().Bytes);
    db.LoadFromStream(reader);
    benchmark::DoNotOptimize(db.CommonEvents.Count());
  }
  SetBytes(state);
  state.counters["script lines"] = static_cast<double>(kSize.CommonEvents * kSize.LinesPerEvent);
}
BENCHMARK(BM_LoadDataBaseFromBytes)->Unit(benchmark::kMillisecond);

void BM_LoadDataBaseFile(benchmark::State& state) {
  TLcfDataBase db;
  for (auto _ : state) {
    db.LoadFromFile(File().Path);
    benchmark::DoNotOptimize(db.Switches.Count());
  }
  SetBytes(state);
}
BENCHMARK(BM_LoadDataBaseFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenval
