// Blitters over a full 320 × 240 board, each beside a memcpy of the board's 153 600 bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/AuroraSheet.h"

namespace zenval {
namespace {

// Times drawing operations on a 320 × 240 board against a plain memcpy. The sheet blitters share
// RunBlit, which builds the sheet and the board before the timed loop and then hands both to a
// lambda on each pass, so setup stays out of the figures. Throughput is computed from kBoardBytes
// per pass in each benchmark, whatever area an operation really touches, so the rates can be
// compared directly.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int64_t kBoardBytes = int64_t{kWidth} * kHeight * sizeof(uint16_t);

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint16_t> from(kWidth * kHeight, 0x1234), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBoardBytes);
    // Makes the compiler assume the copied bytes are read; without this pair it could drop a copy
    // whose result nothing uses.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBoardBytes);
}
BENCHMARK(BM_Memcpy);

// A sheet of varied indices, about one in sixteen of them 0, with a full palette.
void FillSheet(TAuroraSheet& sheet) {
  sheet.SetSize(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // The cast keeps the low byte, so the pattern wraps: x = 40, y = 0 gives 280, stored as 24.
    for (int x = 0; x < kWidth; ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>(x * 7 + y * 13);
  }
  for (int i = 0; i < 256; ++i) {
    // Blue wraps as well: entry 100 becomes 100, 155, 44, since 300 - 256 = 44.
    sheet.SetPaletteEntry(static_cast<uint8_t>(i), static_cast<uint8_t>(i),
                          static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3));
  }
  sheet.UpdateColors();
}

// Arguments: opacity, transparent.
template <typename Blit>
void RunBlit(benchmark::State& state, Blit blit) {
  TAuroraSheet sheet;
  FillSheet(sheet);
  // Args({128, 0}) arrives here as opacity 128 with transparency off; the flag travels as an
  // integer because benchmark arguments are integers.
  sheet.SetOpacity(static_cast<int>(state.range(0)));
  sheet.SetTransparent(state.range(1) != 0);
  TAuroraBoard board;
  board.SetSize(kWidth, kHeight);
  board.FillRect(Rect(0, 0, kWidth, kHeight), 0x336699);
  for (auto _ : state) {
    // The board is not refilled between passes, so each blit after the first draws over the
    // previous one's result.
    blit(board, sheet);
    benchmark::DoNotOptimize(board.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBoardBytes);
}

void BM_Draw(benchmark::State& state) {
  RunBlit(state, [](TAuroraBoard& board, TAuroraSheet& sheet) {
    board.Draw(0, 0, sheet, sheet.GetBounds());
  });
}
BENCHMARK(BM_Draw)
    ->ArgNames({"opacity", "transparent"})
    ->Args({255, 0})
    ->Args({255, 1})
    ->Args({128, 0})
    ->Args({128, 1});

// Slightly enlarged so the board clips it on every side.
void BM_StretchDraw(benchmark::State& state) {
  RunBlit(state, [](TAuroraBoard& board, TAuroraSheet& sheet) {
    // The corners become -10, -10 and 330, 250, so the 320 × 240 sheet is stretched to 340 × 260.
    board.StretchDraw(Rect(-10, -10, kWidth + 10, kHeight + 10), sheet, sheet.GetBounds());
  });
}
BENCHMARK(BM_StretchDraw)->ArgNames({"opacity", "transparent"})->Args({255, 1})->Args({128, 1});

void BM_DrawZoomed(benchmark::State& state) {
  RunBlit(state, [](TAuroraBoard& board, TAuroraSheet& sheet) {
    board.DrawZoomed(kWidth / 2, kHeight / 2, sheet, sheet.GetBounds(), kWidth / 2, kHeight / 2,
                     1.25);
  });
}
BENCHMARK(BM_DrawZoomed)->ArgNames({"opacity", "transparent"})->Args({255, 1})->Args({128, 1});

void BM_FillRect(benchmark::State& state) {
  TAuroraBoard board;
  board.SetSize(kWidth, kHeight);
  board.SetBrightness(80);
  for (auto _ : state) {
    board.FillRect(Rect(0, 0, kWidth, kHeight), 0xC86432);
    benchmark::DoNotOptimize(board.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBoardBytes);
}
BENCHMARK(BM_FillRect);

}  // namespace
}  // namespace zenval
