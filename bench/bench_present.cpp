// What presenting a frame costs: the display's copy of the board, and the widening to
// 24 bits that every screenshot does, each beside a memcpy of the board's bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/AuroraDraw.h"
#include "graphics/BoardImage.h"
#include "platform/HeadlessPlatform.h"

namespace zenval {
namespace {

constexpr size_t kBoardBytes = kBoardWidth * kBoardHeight * sizeof(uint16_t);

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint16_t> from(kBoardWidth * kBoardHeight, 0x1234), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBoardBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBoardBytes));
}
BENCHMARK(BM_Memcpy);

void BM_Present(benchmark::State& state) {
  THeadlessPlatform platform;
  TAuroraDraw display(platform);
  display.Board().FillRect(Rect(0, 0, kBoardWidth, kBoardHeight), 0x336699);
  for (auto _ : state) {
    display.Present();
    benchmark::DoNotOptimize(display.LastPresented().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBoardBytes));
}
BENCHMARK(BM_Present);

void BM_BoardToImage(benchmark::State& state) {
  std::vector<uint16_t> board(kBoardWidth * kBoardHeight);
  for (size_t i = 0; i < board.size(); ++i) board[i] = static_cast<uint16_t>(i * 2654435761u);
  for (auto _ : state) {
    Image8 image = BoardToImage(board.data(), kBoardWidth, kBoardHeight);
    benchmark::DoNotOptimize(image.Pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBoardBytes));
}
BENCHMARK(BM_BoardToImage);

}  // namespace
}  // namespace zenval
