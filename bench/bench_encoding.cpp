// Finding the code page of a game's texts, as the player does once at start, over the most text
// the detector looks at, beside converting the same bytes to UTF-8 in one page.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/EncodingDetector.h"

namespace zenval {
namespace {

// Short Japanese texts up to the detector's limit.
std::vector<std::string> JapaneseTexts() {
  const std::string text = TTextEncoding::ShiftJis().FromUtf8("ポーションを手に入れた！").value();
  std::vector<std::string> texts;
  for (size_t bytes = 0; bytes + text.size() + 8 <= kMaxDetectedBytes; bytes += texts.back().size())
    texts.push_back(text + std::to_string(texts.size()));
  return texts;
}

size_t Bytes(const std::vector<std::string>& texts) {
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  return bytes;
}

void BM_ConvertTextsToUtf8(benchmark::State& state) {
  const std::vector<std::string> texts = JapaneseTexts();
  for (auto _ : state)
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(TTextEncoding::ShiftJis().ToUtf8(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(texts)));
}
BENCHMARK(BM_ConvertTextsToUtf8)->Unit(benchmark::kMillisecond);

void BM_DetectEncoding(benchmark::State& state) {
  const std::vector<std::string> texts = JapaneseTexts();
  for (auto _ : state) benchmark::DoNotOptimize(DetectEncoding(texts));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(texts)));
}
BENCHMARK(BM_DetectEncoding)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenval
