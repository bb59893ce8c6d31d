// Drawing a full message window of two-byte text (four lines of nineteen characters) with the
// Shinonome faces, beside a memcpy of the window sheet's bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/Settings.h"
#include "platform/FreeTypeGlyphs.h"
#include "windows/GR_System.h"

namespace zenval {
namespace {

constexpr int kWidth = 320, kHeight = 80;

Image8 SolidSkin() {
  Image8 skin;
  skin.Width = 160;
  skin.Height = 80;
  skin.Pixels.assign(160 * 80, 7);
  for (int i = 0; i < 256; ++i) skin.Palette[i * 4] = static_cast<uint8_t>(i);
  return skin;
}

// Nineteen different kanji a line, so the glyph cache holds every one after the first pass.
std::string Line(int line) {
  std::string text;
  for (int i = 0; i < 19; ++i) {
    text += static_cast<char>(0x88 + line);
    text += static_cast<char>(0x9F + i);
  }
  return text;
}

void BM_MemcpyWindowSheet(benchmark::State& state) {
  std::vector<uint8_t> from(kWidth * kHeight, 3), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}
BENCHMARK(BM_MemcpyWindowSheet);

void BM_DrawMessageText(benchmark::State& state) {
  std::unique_ptr<TFreeTypeGlyphs> glyphs;
  try {
    glyphs = std::make_unique<TFreeTypeGlyphs>(FontFilesFromSettings(TIniFile::FromString("")));
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
    return;
  }
  const Image8 skin = SolidSkin();
  Image8 exFont;
  exFont.Width = 156;
  exFont.Height = 48;
  exFont.Pixels.assign(156 * 48, 0);
  TLcfSystemGraphic system(
      *glyphs, [&](TResourceFolder, std::string_view) { return skin; }, exFont);
  system.LoadGraphics("skin", "", "");
  TAuroraSheet sheet;
  sheet.SetSize(kWidth, kHeight);
  const std::string lines[4] = {Line(0), Line(1), Line(2), Line(3)};
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) system.DrawText(sheet, 8, 4 + 16 * i, lines[i], 0);
    benchmark::DoNotOptimize(sheet.ScanLine(0));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kWidth * kHeight));
}
BENCHMARK(BM_DrawMessageText);

}  // namespace
}  // namespace zenval
