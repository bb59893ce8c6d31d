#pragma once

// 8-bit palette sheets, the 16-bit RGB 5-6-5 board they are drawn onto, and the blitters.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Rect.h"
#include "graphics/Image8.h"

namespace zenval {

// Angles are bytes: 256 steps per full turn. SinTable[i] = sin(i × π / 128).
extern const std::array<double, 256> SinTable;
extern const std::array<double, 256> CosTable;

class TAuroraSheet;

// The picture in the file, read as PNG, XYZ or BMP by its first bytes whatever its name. Throws
// the reader's errors, and EInvalidGraphic "ビットマップが空です" for an empty picture.
Image8 LoadGraphic(const std::string& path);

// Tone (red, green, blue, saturation in percent, neutral 100) and flash (a 5-bit colour and a
// level, 0 none to 32 the flash colour alone) of a sheet. Flash values are clamped on the way in
// because they come from game data and scripts.
class TAuroraColorControl {
 public:
  explicit TAuroraColorControl(TAuroraSheet& sheet);
  TAuroraColorControl(const TAuroraColorControl&) = delete;
  TAuroraColorControl& operator=(const TAuroraColorControl&) = delete;

  // Each setter does nothing when every value it sets is already held; otherwise it stores them
  // and, with `update`, rebuilds the sheet's colour table.
  void Reset(bool update);
  void SetTone(int red, int green, int blue, int saturation, bool update);
  void SetFlash(int flashRed, int flashGreen, int flashBlue, int flashLevel, bool update);
  void SetAll(int red, int green, int blue, int saturation, int flashRed, int flashGreen,
              int flashBlue, int flashLevel, bool update);

  int Red() const { return red_; }
  int Green() const { return green_; }
  int Blue() const { return blue_; }
  int Saturation() const { return saturation_; }
  int FlashRed() const { return flashRed_; }
  int FlashGreen() const { return flashGreen_; }
  int FlashBlue() const { return flashBlue_; }
  int FlashLevel() const { return flashLevel_; }

 private:
  TAuroraSheet& sheet_;
  int red_ = 100;
  int green_ = 100;
  int blue_ = 100;
  int saturation_ = 100;
  int flashRed_ = 0;
  int flashGreen_ = 0;
  int flashBlue_ = 0;
  int flashLevel_ = 0;
};

// An 8-bit palette image. Index 0 is not drawn when Transparent. ColorTable holds the palette
// after tone, flash and brightness as board pixels, rebuilt only when one of those changes.
// The controls point back at the sheet, so a sheet is neither copied nor moved.
class TAuroraSheet {
 public:
  // Sizes come from files and scripts.
  static constexpr int kMaxSide = 16384;
  static constexpr std::size_t kMaxArea = std::size_t{1} << 24;

  TAuroraSheet();
  TAuroraSheet(const TAuroraSheet&) = delete;
  TAuroraSheet& operator=(const TAuroraSheet&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect GetBounds() const { return Rect(0, 0, width_, height_); }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  int Opacity() const { return opacity_; }
  void SetOpacity(int opacity);  // clamped to 0..255
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  // The brightness ColorTable is built for; clamped to 0..200, rebuilds when it changes.
  int Brightness() const { return brightness_; }
  void SetBrightness(int percent);

  TAuroraColorControl& ColorControl1() { return control1_; }
  TAuroraColorControl& ColorControl2() { return control2_; }
  const TAuroraColorControl& ColorControl1() const { return control1_; }
  const TAuroraColorControl& ColorControl2() const { return control2_; }

  const std::array<uint8_t, 256 * 4>& Palette() const { return palette_; }
  const std::array<uint16_t, 256>& ColorTable() const { return colorTable_; }

  // Nothing when the size is unchanged; otherwise width × height zero bytes. Throws
  // std::runtime_error for a negative size or one beyond kMaxSide / kMaxArea.
  void SetSize(int width, int height);
  void Clear();  // zeroes pixels, palette and ColorTable
  void FreePixels();
  // No rebuild: the caller runs UpdateColors after its last entry.
  void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
  void UpdateColors();
  // Rotates the hue of entries 1..255 by `degrees` (taken modulo 360), then rebuilds.
  void HueShift(int degrees);

  uint8_t* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const uint8_t* ScanLine(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }

  // Copies the pixels at `origin` and the palette of an 8-bit image (resizing first with
  // AutoSize), then rebuilds. Throws EInvalidGraphic "画像フォーマットが不正です" otherwise.
  void LoadFromBitmap(const Image8& image, Point origin);
  // Clears, then loads the file through LoadGraphic and LoadFromBitmap. Without raiseErrors a
  // failure leaves the sheet cleared instead of throwing.
  void LoadFromFile(const std::string& path, Point origin, bool raiseErrors);

  void MirrorHorizontal();
  // False when the sizes differ; otherwise whether the pixels agree wherever both lie inside
  // the sheet. Empty rectangles are the same.
  bool SameImage(const Rect& a, const Rect& b) const;
  bool IsBlank(const Rect& rect) const;  // every pixel 0, clipped; true when empty
  bool IsSolid(const Rect& rect) const;  // no pixel 0, clipped; true when empty
  void FillRect(const Rect& rect, uint8_t index);
  // Copies indices, clipped on both sheets; index 0 is skipped when `source` is transparent.
  void CopyFrom(int x, int y, const TAuroraSheet& source, const Rect& sourceRect);

 private:
  std::vector<uint8_t> pixels_;
  std::array<uint8_t, 256 * 4> palette_{};
  std::array<uint16_t, 256> colorTable_{};
  int width_ = 0;
  int height_ = 0;
  bool transparent_ = false;
  int opacity_ = 255;
  bool autoSize_ = false;
  int brightness_ = 100;
  TAuroraColorControl control1_;
  TAuroraColorControl control2_;
};

// A top-down RGB 5-6-5 picture, Width() words per row, with a brightness percentage
// (0 black, 100 unchanged, 200 white) that every sheet drawn onto it follows.
class TAuroraBoard {
 public:
  // Boards are the screen and copies of it; the cap also bounds the blitters' stack tables.
  static constexpr int kMaxSide = 4096;

  TAuroraBoard() = default;  // empty, brightness 100

  // An unchanged size only clears. Throws std::runtime_error for a negative size or one beyond
  // kMaxSide.
  void SetSize(int width, int height);
  void Clear();
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Brightness() const { return brightness_; }
  void SetBrightness(int percent);  // clamped to 0..200

  uint16_t* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const uint16_t* ScanLine(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  const uint16_t* Pixels() const { return pixels_.data(); }

  // rgb = 0xRRGGBB; brightness is applied first, then each channel is truncated to 5-6-5.
  void FillRect(const Rect& rect, uint32_t rgb);
  // Copies words unchanged, clipped on both boards.
  void CopyFrom(int x, int y, const TAuroraBoard& source, const Rect& sourceRect);

  // The sheet blitters. Each first hands the board's brightness to the sheet.
  void Draw(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect);
  // Nearest neighbour; nothing when either rectangle is empty.
  void StretchDraw(const Rect& dest, TAuroraSheet& sheet, const Rect& sourceRect);
  // (x, y) is the centre; corners rounded halves to even.
  void DrawZoomed(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect, int halfWidth,
                  int halfHeight, double zoom);
  // Source pixel (Left + pivotX, Top + pivotY) lands on (x, y), turned clockwise by angle;
  // nothing when zoom <= 0.
  void DrawRotated(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect, int pivotX,
                   int pivotY, uint8_t angle, double zoom);
  // A zoomed draw around (x, y) whose rows shift sideways along a sine, one full wave every
  // `period` source rows; nothing when period <= 0.
  void DrawWave(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect, int halfWidth,
                int halfHeight, int amplitude, int period, uint8_t phase, double zoom);

 private:
  std::vector<uint16_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  int brightness_ = 100;
};

}  // namespace zenval
