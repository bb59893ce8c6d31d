// Loading a 50 MB list of event-like records (each with an embedded list of script-like
// lines), beside a memcpy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/Catalog.h"

namespace zenval {
namespace {

// Builds a nested list of generated records, saves it to bytes and times loading it back. Each
// record type describes itself through Fields(), which returns a constant table tying a number and
// a name to each stored member. ListBytes generates the data on its first call and keeps it for
// both benchmarks, and each calls it before its timed loop, so generation is not measured.
constexpr size_t kListBytes = 50'000'000;
constexpr int32_t kLinesPerEvent = 100;

struct TBenchLine final : TCatalogItem {
  // Clear runs in this constructor's body, where the members are initialised and a virtual call to
  // Fields() already reaches this type's override.
  explicit TBenchLine(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  int32_t Code{};
  int32_t Indent{};
  std::vector<uint8_t> Params;
};
// Stands after the struct because the member pointers need the complete type. Name is inherited
// from the base and stored here as field 3, "Text".
constexpr TCatalogVarData kBenchLineFields[] = {
    IntField<&TBenchLine::Code>(1, "Code", 0),
    IntField<&TBenchLine::Indent>(2, "Indent", 0),
    StringField<&TBenchLine::Name>(3, "Text"),
    BlockField<&TBenchLine::Params>(4, "Params"),
};
// Checks the table at compile time, so a table that IsFieldTable rejects stops the build.
static_assert(IsFieldTable(kBenchLineFields));
std::span<const TCatalogVarData> TBenchLine::Fields() const {
  return kBenchLineFields;
}

struct TBenchEvent final : TCatalogItem {
  explicit TBenchEvent(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  int32_t X{};
  int32_t Y{};
  bool Active{};
  TCatalogOf<TBenchLine> Lines;
};
constexpr TCatalogVarData kBenchEventFields[] = {
    StringField<&TBenchEvent::Name>(1, "Name").OmittedWhenEmpty(),
    IntField<&TBenchEvent::X>(2, "X", 0),
    IntField<&TBenchEvent::Y>(3, "Y", 0),
    FlagField<&TBenchEvent::Active>(4, "Active", false),
    ListField<&TBenchEvent::Lines>(5, "Lines"),
};
static_assert(IsFieldTable(kBenchEventFields));
std::span<const TCatalogVarData> TBenchEvent::Fields() const {
  return kBenchEventFields;
}

using TBenchEventList = TCatalogOf<TBenchEvent>;

void FillEvent(TBenchEvent& event) {
  event.Name = "EV" + std::to_string(event.Id());
  // Id 1234 gives X = 234 and Y = 2.
  event.X = event.Id() % 500;
  event.Y = event.Id() / 500;
  event.Active = true;
  for (int32_t i = 0; i < kLinesPerEvent; ++i) {
    TBenchLine& line = event.Lines.AddNew();
    line.Code = 10110 + i % 400;
    line.Indent = i % 4;
    line.Name = "a line of message text";
    line.Params.assign(48, static_cast<uint8_t>(i));
  }
}

std::vector<uint8_t> MakeListBytes() {
  TBenchEvent sample(1);
  FillEvent(sample);
  TByteWriter one;
  sample.SaveToStream(one);
  TBenchEventList list;
  // The size of one saved sample event, plus 3 bytes, estimates what each added event costs, so
  // the list need not be saved repeatedly to measure it. With a sample of 8000 bytes the loop
  // would add 6248 events. The total is approximate, since an event with a longer id has a longer
  // name.
  for (size_t size = 0; size < kListBytes; size += one.Size() + 3) FillEvent(list.AddNew());
  TByteWriter writer;
  list.SaveToStream(writer);
  return writer.Take();
}

const std::vector<uint8_t>& ListBytes() {
  static const std::vector<uint8_t> bytes = MakeListBytes();
  return bytes;
}

void BM_MemcpyListBytes(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = ListBytes();
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyListBytes)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = ListBytes();
  // Kept across passes, so every load after the first runs on a list that has already been loaded.
  TBenchEventList list;
  for (auto _ : state) {
    // A new reader each pass starts again at the first byte.
    TByteReader reader(bytes);
    list.LoadFromStream(reader);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  // Counts each event together with its 100 lines: 6000 events make 606,000 records.
  state.counters["records"] = static_cast<double>(list.Count() * (1 + kLinesPerEvent));
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenval
