#pragma once

// The window skin and the text renderer: window wallpaper, frames, cursors and text are written
// as palette indices into window sheets; arrows, the timer, icons, gauges, battle cursors, digits
// and the screen frame are drawn onto a board.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/Rect.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraSheet.h"
#include "graphics/Image8.h"
#include "platform/GlyphSource.h"

namespace zenval {

// Finds the picture `name` in a resource folder and decodes it; errors pass through.
using TPictureLoader = std::function<Image8(TResourceFolder folder, std::string_view name)>;

// The game's pictures through its resource look-up. A name that is not found fails opening its
// file in the game's folder, so that the error names it.
TPictureLoader ResourcePictureLoader(TResourceLookup& lookup);

class TLcfSystemGraphic {
 public:
  // `exFont` is the 156 × 48 sheet of the 52 "$" glyphs. The glyph source and the loader must
  // outlive this object.
  TLcfSystemGraphic(IGlyphSource& glyphs, TPictureLoader loader, const Image8& exFont);

  // An empty name leaves its sheet cleared. The names of the last load, given again, read
  // nothing: the sheets still hold those pictures.
  void LoadGraphics(std::string_view skinName, std::string_view skin2Name,
                    std::string_view frameName);
  void SetFont(bool mincho) { Mincho = mincho; }
  // The code page of the texts drawn: that of the glyph source.
  TTextEncoding Encoding() const { return glyphs_.Encoding(); }
  uint32_t BackgroundColor() const;  // 0xRRGGBB

  // Into a window sheet.
  void DrawWindow(TAuroraSheet& sheet, int x, int y, int width, int height);
  void DrawWallpaper(TAuroraSheet& sheet, int x, int y, int width, int height);
  void DrawFrame(TAuroraSheet& sheet, int x, int y, int width, int height);
  void DrawCursor(TAuroraSheet& sheet, const Rect& rect, int frame);
  void DrawText(TAuroraSheet& sheet, int x, int y, std::string_view text, int color);

  // Onto the board.
  void DrawUpArrow(TAuroraBoard& board, int x, int y);
  void DrawDownArrow(TAuroraBoard& board, int x, int y);
  void DrawTimer(TAuroraBoard& board, int x, int y, int frames);  // sixtieths of a second
  void DrawIcon(TAuroraBoard& board, int x, int y, int column, int row);
  void DrawShadow(TAuroraBoard& board, int x, int y, int alpha);
  void DrawGauge(TAuroraBoard& board, int x, int y, int style, int fill);
  void DrawGaugeTranslucent(TAuroraBoard& board, int x, int y, int fill);
  void DrawBattleCursor(TAuroraBoard& board, int x, int y, int tick);
  void DrawBattleCursor2(TAuroraBoard& board, int x, int y, int tick);
  void DrawNumber(TAuroraBoard& board, int x, int y, int value);
  void DrawScreenFrame(TAuroraBoard& board);

  TAuroraSheet Skin;
  TAuroraSheet ExFont;
  TAuroraSheet Skin2;
  TAuroraSheet Skin2Gauge;
  TAuroraSheet FrameSheet;
  int WallpaperMode = 0;  // 0 stretch, 1 tile
  bool Mincho = false;

 private:
  // Spreads the 32 × 32 frame-like piece at `origin` over the rectangle; with `fill` its middle
  // pieces cover the inside too.
  void SpreadPieces(TAuroraSheet& sheet, const Rect& rect, Point origin, bool fill);
  // The glyph of the character at text[p], its byte count for layout and the bytes it consumes.
  struct TCharacter {
    TGlyph Glyph;
    int Bytes = 1;
    int Consumed = 1;
    uint16_t Code = 0;
  };
  TCharacter CharacterAt(std::string_view text, std::size_t p);
  TGlyph ExFontGlyph(char letter) const;
  void Composite(TAuroraSheet& sheet, int x, int y, const TGlyph& glyph, Point cell);
  void LoadInto(TAuroraSheet& sheet, TResourceFolder folder, std::string_view name, Point origin);
  void DrawGaugeFrom(TAuroraBoard& board, TAuroraSheet& sheet, int row, int x, int y, int fill);

  IGlyphSource& glyphs_;
  TPictureLoader loader_;
  // The skin, second skin and frame names the sheets hold; nothing before a load and after one
  // that failed.
  std::optional<std::array<std::string, 3>> loadedNames_;
};

}  // namespace zenval
