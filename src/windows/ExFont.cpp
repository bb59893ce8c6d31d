/*
 * Turns a text drawing of 52 letter-labelled cells into a sheet of palette indices while
 * compiling, so that at run time ExFontImage only copies finished pixels into a new image.
 */
#include "windows/ExFont.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zenval {

namespace {

constexpr std::string_view kArt =
#include "windows/ExFontArt.inc"
    ;

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

using TPixels = std::array<uint8_t, kExFontWidth * kExFontHeight>;

// Runs at compile time: a malformed drawing (a cell out of order, a short row, a stray
// character) throws there and so stops the build.
constexpr TPixels ParseArt(std::string_view art) {
  TPixels pixels{};
  // Offset of the next unread character. nextLine moves it past each line break, so every line of
  // the drawing, the last one too, must end in one.
  size_t position = 0;
  const auto nextLine = [&] {
    const size_t end = art.find('\n', position);
    if (end == std::string_view::npos) throw "the drawing ends early";
    const std::string_view line = art.substr(position, end - position);
    position = end + 1;
    return line;
  };
  if (nextLine() != "") throw "the drawing starts with a blank line";
  for (size_t cell = 0; cell < kLetters.size(); ++cell) {
    if (nextLine() != kLetters.substr(cell, 1)) throw "a cell is out of order";
    // Cells run left to right, thirteen a row: 'P' is cell 15, so its corner is at left 12 * 2 =
    // 24 and top 12 * 1 = 12.
    const int left = kExFontCell * static_cast<int>(cell % kExFontColumns);
    const int top = kExFontCell * static_cast<int>(cell / kExFontColumns);
    for (int y = 0; y < kExFontCell; ++y) {
      const std::string_view row = nextLine();
      if (row.size() != kExFontCell) throw "a row is not 12 wide";
      for (int x = 0; x < kExFontCell; ++x) {
        if (row[x] != '#' && row[x] != '.') throw "a pixel is neither # nor .";
        pixels[(top + y) * kExFontWidth + left + x] = row[x] == '#' ? 1 : 0;
      }
    }
  }
  if (position != art.size()) throw "the drawing has more than 52 cells";
  return pixels;
}

constexpr TPixels kPixels = ParseArt(kArt);

}  // namespace

Image8 ExFontImage() {
  Image8 image;
  image.Width = kExFontWidth;
  image.Height = kExFontHeight;
  image.BitsPerPixel = 8;
  // Palette entries are four bytes, so bytes 4 to 6 make index 1 white.
  for (int channel = 0; channel < 3; ++channel) image.Palette[4 + channel] = 0xFF;
  image.Pixels.assign(kPixels.begin(), kPixels.end());
  return image;
}

}  // namespace zenval
