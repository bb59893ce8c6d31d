/*
 * Draws block lettering from small tables of text rows in which '#' marks a filled block.
 * DrawLetters looks each character up, enlarges its blocks and copies their colours from a second
 * canvas that holds the shading, then outlines the result. DrawDigit instead paints straight onto
 * the caller's canvas in one flat colour, with no outline.
 */
#include "tools/DemoFont.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zenval {

namespace {

struct TGlyph {
  char Letter;
  std::array<const char*, 7> Rows;
};

// Each row is read at columns 0 to 4, so a new letter needs seven rows of five characters. The
// blank entry lets a text contain spaces.
constexpr TGlyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// The position in the table is the digit's value, so the order matters.
constexpr std::array<const char*, 5> kDigits[] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// The match is exact: a lower-case letter throws even when its capital is in the table.
const TGlyph& GlyphOf(char letter) {
  for (const TGlyph& glyph : kGlyphs)
    if (glyph.Letter == letter) return glyph;
  throw std::invalid_argument(std::string("no demo letter for '") + letter + "'");
}

// Margin on every side of the letters, one pixel for each of the two outline passes in
// DrawLetters.
constexpr int kOutline = 2;

}  // namespace

TDemoCanvas DrawLetters(std::string_view text, int scale, TDemoRamp ramp, int top, int bottom) {
  const int advance = 6 * scale;
  const int height = 7 * scale;
  // The last letter needs no gap after it, hence the subtracted scale: three letters at scale 2
  // give 3 * 12 - 2 + 4 = 38 pixels.
  TDemoCanvas canvas(static_cast<int>(text.size()) * advance - scale + 2 * kOutline,
                     height + 2 * kOutline);
  TDemoCanvas shading(canvas.Width(), canvas.Height());
  shading.VerticalGradient(0, kOutline, canvas.Width(), height, ramp, top * 16, bottom * 16);
  for (size_t n = 0; n < text.size(); ++n) {
    const TGlyph& glyph = GlyphOf(text[n]);
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column) {
        if (glyph.Rows[row][column] != '#') continue;
        const int x = kOutline + static_cast<int>(n) * advance + column * scale;
        const int y = kOutline + row * scale;
        for (int j = y; j < y + scale; ++j)
          for (int i = x; i < x + scale; ++i) canvas.Put(i, j, shading.At(i, j));
      }
  }
  canvas.Outline(0, 0, canvas.Width(), canvas.Height(), kInk);
  // The second pass surrounds the ink of the first, so the two must stay in this order.
  canvas.Outline(0, 0, canvas.Width(), canvas.Height(), kDusk(0));
  return canvas;
}

// The digit indexes the table unchecked, so the caller must keep it within 0–9.
void DrawDigit(TDemoCanvas& canvas, int x, int y, int digit, int scale, uint8_t color) {
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 3; ++column)
      if (kDigits[digit][row][column] == '#')
        canvas.FillRect(x + column * scale, y + row * scale, scale, scale, color);
}

}  // namespace zenval
