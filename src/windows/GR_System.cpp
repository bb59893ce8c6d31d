#include "windows/GR_System.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "common/Numerics.h"

namespace zenval {
namespace {

constexpr Point kFrameOrigin{32, 0};
constexpr int kGaugeMiddleWidth = 25;

// Clips to the sheet, so text, shadows and wallpaper may run over its edges.
void PutPixel(TAuroraSheet& sheet, int x, int y, uint8_t index) {
  if (x < 0 || y < 0 || x >= sheet.Width() || y >= sheet.Height()) return;
  sheet.ScanLine(y)[x] = index;
}

// The leftmost column is the highest of the glyph's Width bits: bit 5 in a glyph 6 wide, bit 11 in
// one 12 wide. Columns past the width are blank, which also keeps the shift from going negative.
bool Ink(const TGlyph& glyph, int column, int row) {
  const int width = std::min(glyph.Width, 16);
  if (column >= std::min(width, 12)) return false;
  return (glyph.Rows[row] >> (width - 1 - column)) & 1;
}

// The closing marks 、。，． may sit one step further right than other characters.
bool IsClosingMark(uint16_t code) {
  return code >= 0x8141 && code <= 0x8144;
}

bool IsLetter(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The 16 × 16 cell of a text colour in the skin; colours wrap over the twenty cells.
Point ColorCell(int color) {
  // Colour 13 gives the cell at (48, 64); -1 wraps to 19, at (144, 64).
  const int wrapped = FloorMod(color, 20);
  return Point{16 * (wrapped % 10), 48 + 16 * (wrapped / 10)};
}

}  // namespace

TLcfSystemGraphic::TLcfSystemGraphic(IGlyphSource& glyphs, TPictureLoader loader,
                                     const Image8& exFont)
    : glyphs_(glyphs), loader_(std::move(loader)) {
  Skin.SetSize(160, 80);
  ExFont.SetSize(156, 48);
  ExFont.LoadFromBitmap(exFont, Point{0, 0});
  Skin2.SetSize(80, 96);
  Skin2.SetTransparent(true);
  // A sheet of its own, because opacity belongs to a whole sheet and the rest of Skin2 is drawn
  // without this setting.
  Skin2Gauge.SetSize(80, 16);
  Skin2Gauge.SetTransparent(true);
  Skin2Gauge.SetOpacity(96);
  FrameSheet.SetSize(320, 240);
  FrameSheet.SetTransparent(true);
}

TPictureLoader ResourcePictureLoader(TResourceLookup& lookup) {
  return [&lookup](TResourceFolder folder, std::string_view name) {
    const std::string path = lookup.FindResource(name, folder);
    // A picture found nowhere is not opened under its bare name: a name that would leave the
    // game's folders is found nowhere.
    if (path.empty())
      throw std::runtime_error("Cannot open \"" + WithDelimiter(lookup.GameFolder()) +
                               std::string(ResourceFolderName(folder)) + "/" + std::string(name) +
                               "\": " + std::strerror(ENOENT));
    return LoadGraphic(path);
  };
}

// A database may leave any of the names empty (no skin yet, no battle skin, no frame).
void TLcfSystemGraphic::LoadInto(TAuroraSheet& sheet, TResourceFolder folder, std::string_view name,
                                 Point origin) {
  if (name.empty())
    sheet.Clear();
  else
    sheet.LoadFromBitmap(loader_(folder, name), origin);
}

void TLcfSystemGraphic::LoadGraphics(std::string_view skinName, std::string_view skin2Name,
                                     std::string_view frameName) {
  std::array<std::string, 3> names = {std::string(skinName), std::string(skin2Name),
                                      std::string(frameName)};
  if (loadedNames_ == names) return;
  loadedNames_.reset();
  LoadInto(Skin, TResourceFolder::System, skinName, Point{0, 0});
  LoadInto(Skin2, TResourceFolder::System2, skin2Name, Point{0, 0});
  LoadInto(Skin2Gauge, TResourceFolder::System2, skin2Name, Point{0, 64});
  LoadInto(FrameSheet, TResourceFolder::Frame, frameName, Point{0, 0});
  loadedNames_ = std::move(names);
}

uint32_t TLcfSystemGraphic::BackgroundColor() const {
  // The pixel at (0, 32) names a palette entry of four bytes, whose first three become red, green
  // and blue.
  const uint8_t* entry = &Skin.Palette()[Skin.ScanLine(32)[0] * 4];
  return uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
}

void TLcfSystemGraphic::DrawWindow(TAuroraSheet& sheet, int x, int y, int width, int height) {
  DrawWallpaper(sheet, x, y, width, height);
  DrawFrame(sheet, x, y, width, height);
}

void TLcfSystemGraphic::DrawWallpaper(TAuroraSheet& sheet, int x, int y, int width, int height) {
  Skin.SetTransparent(true);
  if (width <= 0 || height <= 0) return;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      // Stretching scales the position down: at width 320, j = 15 reads column 15 * 32 / 320 = 1.
      // As j stays below width, the column stays below 32.
      const int column = WallpaperMode == 0 ? j * 32 / width : j % 32;
      const int row = WallpaperMode == 0 ? i * 32 / height : i % 32;
      PutPixel(sheet, x + j, y + i, Skin.ScanLine(row)[column]);
    }
  }
}

void TLcfSystemGraphic::SpreadPieces(TAuroraSheet& sheet, const Rect& rect, Point origin,
                                     bool fill) {
  const int x = rect.Left, y = rect.Top, width = rect.Width(), height = rect.Height();
  const auto piece = [&](int dx, int dy, int atX, int atY) {
    sheet.CopyFrom(atX, atY, Skin, Rect::Sized(origin.X + dx, origin.Y + dy, 8, 8));
  };
  // The 8-pixel steps between the two corners, rounded up: a width of 100 gives 107 / 8 - 2 = 11,
  // so the steps reach 96 while the right corner starts at 92. At 16 or less the count is 0 or
  // negative and the loops do nothing.
  const int columns = (width + 7) / 8 - 2;
  const int rows = (height + 7) / 8 - 2;
  if (fill) {
    for (int m = 1; m <= rows; ++m) {
      for (int k = 1; k <= columns; ++k)
        piece(k % 2 ? 16 : 8, m % 2 ? 16 : 8, x + 8 * k, y + 8 * m);
    }
  }
  for (int k = 1; k <= columns; ++k) {
    piece(k % 2 ? 16 : 8, 0, x + 8 * k, y);
    piece(k % 2 ? 16 : 8, 24, x + 8 * k, y + height - 8);
  }
  for (int k = 1; k <= rows; ++k) {
    piece(0, k % 2 ? 16 : 8, x, y + 8 * k);
    piece(24, k % 2 ? 16 : 8, x + width - 8, y + 8 * k);
  }
  // The corners go last, to cover the ends of the edges, which overshoot when a side is no
  // multiple of 8.
  piece(0, 0, x, y);
  piece(24, 0, x + width - 8, y);
  piece(0, 24, x, y + height - 8);
  piece(24, 24, x + width - 8, y + height - 8);
}

void TLcfSystemGraphic::DrawFrame(TAuroraSheet& sheet, int x, int y, int width, int height) {
  Skin.SetTransparent(true);
  if (width < 8 || height < 8) return;
  SpreadPieces(sheet, Rect::Sized(x, y, width, height), kFrameOrigin, false);
}

void TLcfSystemGraphic::DrawCursor(TAuroraSheet& sheet, const Rect& rect, int frame) {
  Skin.SetTransparent(true);
  if (rect.Width() < 8 || rect.Height() < 8) return;
  // The two cursor pictures lie side by side at x 64 and 96, and even and odd frames choose
  // between them.
  SpreadPieces(sheet, rect, Point{64 + 32 * FloorMod(frame, 2), 0}, true);
}

TGlyph TLcfSystemGraphic::ExFontGlyph(char letter) const {
  const bool upper = letter >= 'A' && letter <= 'Z';
  // Each sheet row holds half an alphabet, and the distance from the first letter of that half is
  // the column: 'p' has first 'n', row 3 and left 24. The caller must pass a letter, since other
  // characters can give a place outside the sheet.
  const char first = upper ? (letter < 'N' ? 'A' : 'N') : (letter < 'n' ? 'a' : 'n');
  const int row = (upper ? 0 : 2) + (first == 'N' || first == 'n' ? 1 : 0);
  const int left = 12 * (letter - first);
  TGlyph glyph;
  glyph.Width = 12;
  for (int r = 0; r < 12; ++r) {
    const uint8_t* line = ExFont.ScanLine(12 * row + r) + left;
    for (int c = 0; c < 12; ++c) {
      const uint8_t* entry = &ExFont.Palette()[line[c] * 4];
      // Ink is what does not turn black on the 5-6-5 board.
      const bool ink = (entry[0] >> 3) != 0 || (entry[1] >> 2) != 0 || (entry[2] >> 3) != 0;
      // Column 0 goes to bit 11, the order in which Ink reads a glyph 12 wide.
      if (ink) glyph.Rows[r] |= static_cast<uint16_t>(1u << (11 - c));
    }
  }
  return glyph;
}

TLcfSystemGraphic::TCharacter TLcfSystemGraphic::CharacterAt(std::string_view text, std::size_t p) {
  const int font = Mincho ? 1 : 0;
  const auto byte = [&](std::size_t at) { return static_cast<uint8_t>(text[at]); };
  const bool hasNext = p + 1 < text.size();
  TCharacter character;
  if (glyphs_.Encoding().IsLeadByte(byte(p))) {
    if (!hasNext) {
      character.Code = ' ';
    } else {
      character.Code = static_cast<uint16_t>(byte(p) << 8 | byte(p + 1));
      character.Bytes = character.Consumed = 2;
    }
  } else if (byte(p) == '$' && hasNext && IsLetter(byte(p + 1))) {
    character.Glyph = ExFontGlyph(static_cast<char>(byte(p + 1)));
    character.Bytes = character.Consumed = 2;
    return character;
  } else {
    character.Code = byte(p);
    if (byte(p) == '$' && hasNext && byte(p + 1) == '$') character.Consumed = 2;
  }
  character.Glyph = glyphs_.Glyph(character.Code, font);
  return character;
}

void TLcfSystemGraphic::Composite(TAuroraSheet& sheet, int x, int y, const TGlyph& glyph,
                                  Point cell) {
  // The skin pixel at (16, 32) gives the shadow's index, and 0 there turns shadows off.
  const uint8_t shadow = Skin.ScanLine(32)[16];
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 12; ++c) {
      if (!Ink(glyph, c, r)) continue;
      // The shadow falls one pixel right and down of its ink. That place is visited later in the
      // loops, so ink there overwrites the shadow and never the other way round.
      if (shadow != 0) PutPixel(sheet, x + c + 1, y + r + 3, shadow);
      PutPixel(sheet, x + c, y + r + 2, Skin.ScanLine(cell.Y + 4 + r)[cell.X + 2 + c]);
    }
  }
}

void TLcfSystemGraphic::DrawText(TAuroraSheet& sheet, int x, int y, std::string_view text,
                                 int color) {
  Skin.SetTransparent(true);
  const Point cell = ColorCell(color);
  std::size_t p = 0;
  while (p < text.size()) {
    // Byte 1 stands for a space of 3 pixels, half the usual width; TLcfHelpWindow::SetText puts it
    // in.
    if (text[p] == '\x01') {
      x += 3;
      ++p;
      continue;
    }
    const TCharacter character = CharacterAt(text, p);
    // On a sheet 320 wide a two-byte character has the limit 320 - 12 - 6 = 302: it is drawn left
    // of 302, and a closing mark at 302 as well. A character past the limit is skipped but still
    // moves x.
    const int limit = sheet.Width() - 6 * character.Bytes - 6;
    if (x < limit || (x == limit && IsClosingMark(character.Code))) {
      Composite(sheet, x, y, character.Glyph, cell);
    }
    p += character.Consumed;
    x += 6 * character.Bytes;
  }
}

void TLcfSystemGraphic::DrawUpArrow(TAuroraBoard& board, int x, int y) {
  Skin.SetTransparent(true);
  board.Draw(x, y, Skin, Rect::Sized(40, 8, 16, 8));
}

void TLcfSystemGraphic::DrawDownArrow(TAuroraBoard& board, int x, int y) {
  Skin.SetTransparent(true);
  board.Draw(x, y, Skin, Rect::Sized(40, 16, 16, 8));
}

void TLcfSystemGraphic::DrawTimer(TAuroraBoard& board, int x, int y, int frames) {
  Skin.SetTransparent(true);
  char text[32];
  // 5400 frames are 90 seconds and give "01:30". The colon at position 2 is left to the last line,
  // which shows it for half of each second.
  std::snprintf(text, sizeof text, "%.2d:%.2d", frames / 3600, frames / 60 % 60);
  for (int position : {0, 1, 3, 4}) {
    const char digit = text[position];
    if (digit < '0' || digit > '9') continue;
    board.Draw(x + 8 * position, y, Skin, Rect::Sized(32 + 8 * (digit - '0'), 32, 8, 16));
  }
  if (frames % 60 >= 30) board.Draw(x + 16, y, Skin, Rect::Sized(112, 32, 8, 16));
}

void TLcfSystemGraphic::DrawIcon(TAuroraBoard& board, int x, int y, int column, int row) {
  Skin.SetTransparent(true);
  board.Draw(x, y, Skin, Rect::Sized(128 + 8 * column, 8 * row, 8, 8));
}

void TLcfSystemGraphic::DrawShadow(TAuroraBoard& board, int x, int y, int alpha) {
  Skin.SetTransparent(true);
  // Two cells are laid over each other, each at a quarter of alpha (255 gives 63). Skin must
  // return to 255 afterwards, or whatever is drawn from it next would be faint too.
  Skin.SetOpacity(alpha / 4);
  board.Draw(x, y, Skin, Rect::Sized(128, 32, 16, 16));
  board.Draw(x, y, Skin, Rect::Sized(144, 32, 16, 16));
  Skin.SetOpacity(255);
}

// x is the left edge of the 25-pixel middle, so the left cap starts 16 pixels before it. fill is a
// width in pixels: 10 draws a bar 10 wide from the cell at 48, and from 25 on the cell at 64 marks
// a full gauge.
void TLcfSystemGraphic::DrawGaugeFrom(TAuroraBoard& board, TAuroraSheet& sheet, int row, int x,
                                      int y, int fill) {
  Skin.SetTransparent(true);
  board.Draw(x - 16, y, sheet, Rect::Sized(0, row, 16, 16));
  board.StretchDraw(Rect::Sized(x, y, kGaugeMiddleWidth, 16), sheet, Rect::Sized(16, row, 16, 16));
  board.Draw(x + kGaugeMiddleWidth, y, sheet, Rect::Sized(32, row, 16, 16));
  if (fill <= 0) return;
  const int piece = fill < kGaugeMiddleWidth ? 48 : 64;
  board.StretchDraw(Rect::Sized(x, y, fill, 16), sheet, Rect::Sized(piece, row, 16, 16));
}

void TLcfSystemGraphic::DrawGauge(TAuroraBoard& board, int x, int y, int style, int fill) {
  DrawGaugeFrom(board, Skin2, 32 + 16 * style, x, y, fill);
}

void TLcfSystemGraphic::DrawGaugeTranslucent(TAuroraBoard& board, int x, int y, int fill) {
  DrawGaugeFrom(board, Skin2Gauge, 0, x, y, fill);
}

namespace {
// Frames 0, 1, 2, 1, each shown for 20 ticks.
int BattleCursorFrame(int tick) {
  // Tick 65 is in slot 3, which shows frame 1 again on the way back to 0.
  const int frame = FloorMod(tick / 20, 4);
  return frame == 3 ? 1 : frame;
}
}  // namespace

void TLcfSystemGraphic::DrawBattleCursor(TAuroraBoard& board, int x, int y, int tick) {
  Skin.SetTransparent(true);
  board.Draw(x, y, Skin2, Rect::Sized(16 * BattleCursorFrame(tick), 0, 16, 16));
}

void TLcfSystemGraphic::DrawBattleCursor2(TAuroraBoard& board, int x, int y, int tick) {
  Skin.SetTransparent(true);
  board.Draw(x, y, Skin2, Rect::Sized(16 * BattleCursorFrame(tick), 16, 16, 16));
}

void TLcfSystemGraphic::DrawNumber(TAuroraBoard& board, int x, int y, int value) {
  Skin.SetTransparent(true);
  char text[16];
  std::snprintf(text, sizeof text, "%.1d", value);
  for (int i = 0; text[i] != '\0'; ++i) {
    // A minus sign is not drawn but keeps its place, so the 5 of -5 appears at x + 8.
    if (text[i] < '0' || text[i] > '9') continue;
    board.Draw(x + 8 * i, y, Skin2, Rect::Sized(8 * (text[i] - '0'), 80, 8, 16));
  }
}

void TLcfSystemGraphic::DrawScreenFrame(TAuroraBoard& board) {
  Skin.SetTransparent(true);
  board.Draw(0, 0, FrameSheet, FrameSheet.GetBounds());
}

}  // namespace zenval
