#include "graphics/AuroraSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/ByteReader.h"
#include "common/ErrorPlace.h"
#include "common/Numerics.h"
#include "graphics/AuroraBmp.h"
#include "graphics/AuroraPng.h"
#include "graphics/AuroraXyz.h"
#include "graphics/ImageFile.h"

namespace zenval {

namespace {

// One full turn in 256 steps, so a uint8_t angle wraps round by itself; entry 64 is a quarter
// turn, where the sine is 1.
std::array<double, 256> MakeTable(double (*function)(double)) {
  std::array<double, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = function(i * std::numbers::pi / 128);
  return table;
}

}  // namespace

// Filled during static initialisation, so a static initialiser in another source file must not
// rely on the values.
const std::array<double, 256> SinTable = MakeTable(std::sin);
const std::array<double, 256> CosTable = MakeTable(std::cos);

namespace {

// ---- Colour arithmetic ----

// Percent scaling toward black (below 100) or toward `max` (above 100), as tone and brightness do.
int ScalePercent(int channel, int percent, int max) {
  // With max 31, channel 10 becomes 10 + 50 * 21 / 100 = 20 at 150 percent and 5 at 50 percent. 0
  // gives black and 200 gives exactly max; callers keep the percentage within 0 to 200.
  if (percent > 100) return channel + (percent - 100) * (max - channel) / 100;
  if (percent < 100) return percent * channel / 100;
  return channel;
}

// The clamps keep an out-of-range channel from spilling into the neighbouring bit field.
uint16_t Pack565(int r, int g, int b) {
  return static_cast<uint16_t>(Clamp(r, 0, 31) << 11 | Clamp(g, 0, 63) << 5 | Clamp(b, 0, 31));
}

// Two controls' percentages combine around the neutral 100.
int CombinePercent(int a, int b) {
  // 150 and 120 give 170. The sum is taken in 64 bits because the controls store tone percentages
  // unclamped.
  return static_cast<int>(Clamp<int64_t>(int64_t{a} + b - 100, 0, 200));
}

// Blends toward gray below 100 and away from it above. Gray is on the five-bit scale, hence
// doubled for green. For (20, 20, 10) gray is 13: saturation 0 gives (13, 26, 13), and 200 gives
// (34, 8, 4), whose red is clamped to 31. Only the upper branch can leave the range, so only it
// clamps.
void ApplySaturation(int& r, int& g, int& b, int saturation) {
  const int gray = (3 * r + 3 * g + b) / 10;  // green counts double: it has six bits
  const int s = saturation;
  if (s < 100) {
    r = ((100 - s) * gray + s * r) / 100;
    g = ((100 - s) * 2 * gray + s * g) / 100;
    b = ((100 - s) * gray + s * b) / 100;
  } else if (s > 100) {
    r = Clamp(((200 - s) * r + (s - 100) * (3 * r - 2 * gray)) / 100, 0, 31);
    g = Clamp(((200 - s) * g + (s - 100) * (3 * g - 4 * gray)) / 100, 0, 63);
    b = Clamp(((200 - s) * b + (s - 100) * (3 * b - 2 * gray)) / 100, 0, 31);
  }
}

// The level is a weight out of 32: 0 leaves the colour alone and 32 replaces it. Flash channels
// run from 0 to 31, so green is doubled to reach its six-bit scale. At level 16, red 10 under
// flash red 31 gives (496 + 160) >> 5 = 20.
void ApplyFlash(int& r, int& g, int& b, const TAuroraColorControl& control) {
  const int level = control.FlashLevel();
  if (level <= 0) return;
  r = (level * control.FlashRed() + (32 - level) * r) >> 5;
  g = (level * 2 * control.FlashGreen() + (32 - level) * g) >> 5;
  b = (level * control.FlashBlue() + (32 - level) * b) >> 5;
}

uint8_t RoundToByte(double value) {
  return static_cast<uint8_t>(Clamp<int64_t>(RoundHalfEven(value), 0, 255));
}

// Rotates the hue of one palette entry (red, green, blue, flags) through HSV.
void ShiftHue(uint8_t* entry, int degrees) {
  const int red = entry[0], green = entry[1], blue = entry[2];
  const int value = std::max({red, green, blue});
  const int delta = value - std::min({red, green, blue});
  const int saturation = value == 0 ? 0 : delta * 255 / value;
  double hue = 0;
  // Saturation is 0 exactly when delta is 0, since delta of at least 1 times 255 over a value of
  // at most 255 is at least 1. The test therefore also guards the divisions by delta.
  if (saturation != 0) {
    if (red == value) {
      hue = static_cast<double>(green - blue) / delta * 60;
    } else if (green == value) {
      hue = (static_cast<double>(blue - red) / delta + 2) * 60;
    } else {
      hue = (static_cast<double>(red - green) / delta + 4) * 60;
    }
    if (hue < 0) hue += 360;
  }
  // HueShift passes 1 to 359 degrees and hue is not negative, so the remainder lies in 0 to 359
  // and the sector below in 0 to 5.
  const int shifted = static_cast<int>(RoundHalfEven(hue + degrees) % 360);
  entry[3] = 0;
  if (saturation == 0) {
    entry[0] = entry[1] = entry[2] = static_cast<uint8_t>(value);
    return;
  }
  const double v = value;
  const double k = v * saturation / 255;
  const double low = v - k;
  const double sector = shifted / 60.0;
  const int whole = static_cast<int>(sector);
  const double f = static_cast<double>(RoundHalfEven((sector - whole) * k));
  // One channel holds the maximum, one the minimum, and the third moves between them by f. Pure
  // red (255, 0, 0) shifted by 120 degrees falls at the start of sector 2 and becomes (0, 255, 0).
  const std::array<double, 3> rgb = [&]() -> std::array<double, 3> {
    switch (whole) {
      case 0:
        return {v, low + f, low};
      case 1:
        return {v - f, v, low};
      case 2:
        return {low, v, low + f};
      case 3:
        return {low, v - f, v};
      case 4:
        return {low + f, low, v};
      default:
        return {v, low, v - f};
    }
  }();
  for (int i = 0; i < 3; ++i) entry[i] = RoundToByte(rgb[i]);
}

// ---- Sizes ----

// Width × height after checking both against the caps; sizes come from files and scripts.
std::size_t CheckedArea(int width, int height, int maxSide, std::size_t maxArea, const char* what) {
  // Negative sides count as 0 here, because converting them to an unsigned type would give a huge
  // product; the test below then rejects them. A side of 0 is accepted and gives no pixels.
  const std::size_t area = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
  if (width < 0 || height < 0 || width > maxSide || height > maxSide || area > maxArea) {
    throw std::runtime_error(std::string(what) + " size " + std::to_string(width) + "x" +
                             std::to_string(height) + " is out of range (at most " +
                             std::to_string(maxSide) + " per side, " + std::to_string(maxArea) +
                             " pixels)");
  }
  return area;
}

// ---- Clipping ----

// A one-to-one block: source corner, destination corner and size, all inside their images.
struct CopyArea {
  int sx, sy, dx, dy, w, h;
};

// Clips `source` against a sourceWidth × sourceHeight image, then the block placed at (x, y)
// against a destWidth × destHeight image. In 64 bits: the rectangles may hold any int.
std::optional<CopyArea> ClipCopy(const Rect& source, int sourceWidth, int sourceHeight, int x,
                                 int y, int destWidth, int destHeight) {
  // The source is clipped first, and the destination moves by the same amount so that the
  // remaining pixels keep their places. A 16-pixel-wide source placed at x = -4 starts at source
  // column 4, destination 0, width 12; at x = 310 on a 320-wide board its width is 10.
  int64_t left = std::max(source.Left, 0), top = std::max(source.Top, 0);
  int64_t right = std::min(source.Right, sourceWidth);
  int64_t bottom = std::min(source.Bottom, sourceHeight);
  int64_t dx = int64_t{x} + (left - source.Left), dy = int64_t{y} + (top - source.Top);
  if (dx < 0) left -= dx, dx = 0;
  if (dy < 0) top -= dy, dy = 0;
  right = std::min(right, left + (destWidth - dx));
  bottom = std::min(bottom, top + (destHeight - dy));
  // Past this test the values lie inside both images, so the casts to int lose nothing.
  if (right <= left || bottom <= top) return std::nullopt;
  return CopyArea{static_cast<int>(left),         static_cast<int>(top),
                  static_cast<int>(dx),           static_cast<int>(dy),
                  static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

// Copies a clipped block row by row. Within one image the block may overlap itself, so the walk
// goes away from the overlap, as memmove does.
template <typename T>
void CopyBlock(T* dest, int destStride, const T* source, int sourceStride, const CopyArea& area,
               bool skipZero) {
  const T* from = source + static_cast<std::size_t>(area.sy) * sourceStride + area.sx;
  T* to = dest + static_cast<std::size_t>(area.dy) * destStride + area.dx;
  // std::less orders pointers into unrelated arrays too, where a plain < is not guaranteed to. For
  // two separate images either direction gives the same result.
  const bool backward = std::less<const T*>()(from, to);
  for (int n = 0; n < area.h; ++n) {
    const int j = backward ? area.h - 1 - n : n;
    const T* s = from + static_cast<std::size_t>(j) * sourceStride;
    T* d = to + static_cast<std::size_t>(j) * destStride;
    if (!skipZero) {
      std::memmove(d, s, sizeof(T) * area.w);
      continue;
    }
    // The columns must follow the same direction as the rows: moving columns 0 to 3 one place
    // right from the front would overwrite column 1 before it is read and smear column 0 across
    // the block.
    for (int m = 0; m < area.w; ++m) {
      const int i = backward ? area.w - 1 - m : m;
      if (s[i] != 0) d[i] = s[i];
    }
  }
}

// The destinations of a stretched span that are drawn: `count` entries from `first`.
struct Span {
  int first = 0;
  int count = 0;
};

// Maps the destination span [destStart, destStart + destSize) onto the source span
// [sourceStart, sourceStart + sourceSize) by nearest neighbour, keeping destinations inside
// [0, destLimit) whose source lies inside [0, sourceLimit). The mapping uses the unclipped spans,
// so clipping never shifts a sample; it is monotone, so the kept entries are contiguous.
// `table` needs destLimit entries.
Span MapSpan(int64_t destStart, int64_t destSize, int64_t sourceStart, int64_t sourceSize,
             int destLimit, int sourceLimit, int32_t* table) {
  // Stretching 2 source pixels over 4 destinations reads offsets 0, 0, 1, 1. With the destination
  // starting at -2, the loop begins at the third of them and reads 1, 1. The loop body runs only
  // when destSize is positive, so the division has a valid divisor.
  const int64_t low = std::max<int64_t>(destStart, 0);
  const int64_t high = std::min<int64_t>(destStart + destSize, destLimit);
  Span span{static_cast<int>(std::min<int64_t>(low, destLimit)), 0};
  for (int64_t d = low; d < high; ++d) {
    // Both factors are below 2^32, so the product fits 64 unsigned bits.
    const uint64_t offset = static_cast<uint64_t>(d - destStart) *
                            static_cast<uint64_t>(sourceSize) / static_cast<uint64_t>(destSize);
    const int64_t s = sourceStart + static_cast<int64_t>(offset);
    // Source positions do not decrease with d, so once one is past the limit the rest are too.
    if (s >= sourceLimit) break;
    if (s < 0) {
      span.first = static_cast<int>(d + 1);
      continue;
    }
    table[span.count++] = static_cast<int32_t>(s);
  }
  return span;
}

// ---- The pixel write ----

template <bool kTransparent, bool kOpaque>
struct PixelWriter {
  const uint16_t* table;
  int t;

  void operator()(uint16_t& dest, uint8_t index) const {
    if constexpr (kTransparent) {
      if (index == 0) return;
    }
    // Index 0 has already returned in the transparent variants, leaving the board pixel untouched;
    // in the others it is drawn like the rest.
    const unsigned s = table[index];
    if constexpr (kOpaque) {
      dest = static_cast<uint16_t>(s);
    } else {
      // Each field on its own, as (t·s + (257 − t)·d) >> 8 = (257·d + t·(s − d)) >> 8 with one
      // multiply; the weights sum to 257, so no field overflows its width.
      const int d = dest;
      // t is the opacity plus 1. At opacity 127, source 31 over destination 0 gives 128 * 31 >> 8
      // = 15. At opacity 0 the sum is 256 * d + s with s below 256, so the shift returns d
      // unchanged.
      const int r = (257 * (d >> 11) + t * (static_cast<int>(s >> 11) - (d >> 11))) >> 8;
      const int g =
          (257 * (d >> 5 & 63) + t * (static_cast<int>(s >> 5 & 63) - (d >> 5 & 63))) >> 8;
      const int b = (257 * (d & 31) + t * (static_cast<int>(s & 31) - (d & 31))) >> 8;
      dest = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
  }

  // One row of a one-to-one draw. With transparency eight indices are tested at once: eight
  // without index 0 are written without a test each, eight of index 0 are passed over.
  void Row(uint16_t* dest, const uint8_t* source, int count) const {
    int i = 0;
    if constexpr (kTransparent) {
      constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
      const PixelWriter<false, kOpaque> every{table, t};
      for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, source + i, sizeof word);
        if (word == 0) continue;
        const bool anyZero = ((word - kOnes) & ~word & kHighs) != 0;
        for (int k = i; k < i + 8; ++k) {
          if (anyZero) {
            (*this)(dest[k], source[k]);
          } else {
            every(dest[k], source[k]);
          }
        }
      }
    }
    for (; i < count; ++i) (*this)(dest[i], source[i]);
  }
};

// A sheet's drawing state for one call: its colours and its weights. Run hands the row loop
// the writer specialised for transparency and opacity. The colours are read where the sheet
// keeps them: a copy per call costs more than a tile's draw.
class Pen {
 public:
  explicit Pen(const TAuroraSheet& sheet)
      : table_(sheet.ColorTable().data()),
        transparent_(sheet.Transparent()),
        opaque_(sheet.Opacity() >= 255),
        t_(sheet.Opacity() + 1) {}

  // The two flags are tested once per call instead of once per pixel. `loop` is instantiated for
  // four writer types, so it has to be a generic callable.
  template <typename Loop>
  void Run(Loop&& loop) const {
    if (transparent_) {
      opaque_ ? loop(Writer<true, true>()) : loop(Writer<true, false>());
    } else {
      opaque_ ? loop(Writer<false, true>()) : loop(Writer<false, false>());
    }
  }

 private:
  template <bool kTransparent, bool kOpaque>
  PixelWriter<kTransparent, kOpaque> Writer() const {
    return {table_, t_};
  }

  const uint16_t* table_;
  bool transparent_;
  bool opaque_;
  int t_;
};

int64_t TruncToInt(double value) {
  return SaturateToInt(Trunc(value));
}

// 16.16 coordinates and steps stay within ±2^50, so a row of at most 4096 steps cannot overflow.
int64_t ToFixed(double value) {
  // A start of 2^50 plus 4096 steps of 2^50 stays just above 2^62, below the signed 64-bit limit.
  constexpr double kLimit = 1125899906842624.0;  // 2^50
  return Trunc(Clamp(ClampToInt64Range(value), -kLimit, kLimit));
}

}  // namespace

// ---- TAuroraColorControl ----

TAuroraColorControl::TAuroraColorControl(TAuroraSheet& sheet) : sheet_(sheet) {}

void TAuroraColorControl::Reset(bool update) {
  SetAll(100, 100, 100, 100, 0, 0, 0, 0, update);
}

void TAuroraColorControl::SetTone(int red, int green, int blue, int saturation, bool update) {
  SetAll(red, green, blue, saturation, flashRed_, flashGreen_, flashBlue_, flashLevel_, update);
}

void TAuroraColorControl::SetFlash(int flashRed, int flashGreen, int flashBlue, int flashLevel,
                                   bool update) {
  SetAll(red_, green_, blue_, saturation_, flashRed, flashGreen, flashBlue, flashLevel, update);
}

void TAuroraColorControl::SetAll(int red, int green, int blue, int saturation, int flashRed,
                                 int flashGreen, int flashBlue, int flashLevel, bool update) {
  // Flash values are clamped here, before the comparison, so an out-of-range request equal to the
  // stored limit counts as no change. Tone percentages are stored as given and limited later by
  // CombinePercent.
  flashRed = Clamp(flashRed, 0, 31);
  flashGreen = Clamp(flashGreen, 0, 31);
  flashBlue = Clamp(flashBlue, 0, 31);
  flashLevel = Clamp(flashLevel, 0, 32);
  if (red == red_ && green == green_ && blue == blue_ && saturation == saturation_ &&
      flashRed == flashRed_ && flashGreen == flashGreen_ && flashBlue == flashBlue_ &&
      flashLevel == flashLevel_) {
    return;
  }
  red_ = red;
  green_ = green;
  blue_ = blue;
  saturation_ = saturation;
  flashRed_ = flashRed;
  flashGreen_ = flashGreen;
  flashBlue_ = flashBlue;
  flashLevel_ = flashLevel;
  // With update false the new values wait for the next UpdateColors, which lets several changes
  // share one rebuild of the table.
  if (update) sheet_.UpdateColors();
}

// ---- TAuroraSheet ----

TAuroraSheet::TAuroraSheet() : control1_(*this), control2_(*this) {}

void TAuroraSheet::SetOpacity(int opacity) {
  opacity_ = Clamp(opacity, 0, 255);
}

void TAuroraSheet::SetBrightness(int percent) {
  percent = Clamp(percent, 0, 200);
  // The board calls this on every draw, so this early return keeps an unchanged brightness from
  // rebuilding 256 colours each time.
  if (percent == brightness_) return;
  brightness_ = percent;
  UpdateColors();
}

void TAuroraSheet::SetSize(int width, int height) {
  // An unchanged size keeps the pixels, while a changed one starts with every index 0. The size
  // check and the allocation come before the size members change, so if either throws the sheet
  // stays as it was.
  if (width == width_ && height == height_) return;
  const std::size_t area = CheckedArea(width, height, kMaxSide, kMaxArea, "sheet");
  pixels_ = std::vector<uint8_t>(area);
  width_ = width;
  height_ = height;
}

// Blanks the pixels and colours but keeps the size, the opacity, the brightness and the tone
// controls.
void TAuroraSheet::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  palette_.fill(0);
  colorTable_.fill(0);
}

void TAuroraSheet::FreePixels() {
  // Assigning a new vector gives the memory back, which clear() would not. With a size of 0 by 0,
  // later draws clip to nothing.
  pixels_ = std::vector<uint8_t>();
  width_ = 0;
  height_ = 0;
}

// Changes the palette only; drawing keeps the old colour until UpdateColors rebuilds the table.
void TAuroraSheet::SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t* entry = &palette_[index * 4];
  entry[0] = red;
  entry[1] = green;
  entry[2] = blue;
}

void TAuroraSheet::UpdateColors() {
  const int red = CombinePercent(control1_.Red(), control2_.Red());
  const int green = CombinePercent(control1_.Green(), control2_.Green());
  const int blue = CombinePercent(control1_.Blue(), control2_.Blue());
  const int saturation = CombinePercent(control1_.Saturation(), control2_.Saturation());
  for (int i = 0; i < 256; ++i) {
    // The palette's eight-bit channels are cut to 5, 6 and 5 bits before the arithmetic: (200,
    // 100, 50) becomes (25, 25, 6).
    int r = palette_[i * 4] >> 3;
    int g = palette_[i * 4 + 1] >> 2;
    int b = palette_[i * 4 + 2] >> 3;
    ApplySaturation(r, g, b, saturation);
    r = ScalePercent(r, red, 31);
    g = ScalePercent(g, green, 63);
    b = ScalePercent(b, blue, 31);
    // The second flash is laid over the first, so at level 32 it hides it. Brightness follows
    // both, so brightness 0 turns even a full flash black.
    ApplyFlash(r, g, b, control1_);
    ApplyFlash(r, g, b, control2_);
    r = ScalePercent(r, brightness_, 31);
    g = ScalePercent(g, brightness_, 63);
    b = ScalePercent(b, brightness_, 31);
    colorTable_[i] = Pack565(r, g, b);
  }
}

void TAuroraSheet::HueShift(int degrees) {
  // Brings negative angles into range: -30 becomes 330.
  degrees = (degrees % 360 + 360) % 360;
  if (degrees != 0) {
    // Entry 0 keeps its colour. The palette itself is rewritten, so successive shifts add up and
    // each starts from the rounded colours of the last.
    for (int i = 1; i < 256; ++i) ShiftHue(&palette_[i * 4], degrees);
  }
  UpdateColors();
}

void TAuroraSheet::LoadFromBitmap(const Image8& image, Point origin) {
  // Negative sizes are rejected before the casts to size_t. More pixels than the size needs are
  // accepted, fewer are not.
  if (image.BitsPerPixel != 8 || image.Width < 0 || image.Height < 0 ||
      image.Pixels.size() <
          static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
    throw EInvalidGraphic("画像フォーマットが不正です");
  }
  // The sheet takes the whole image's size whatever the origin is, so an origin other than (0, 0)
  // leaves part of the sheet without new pixels.
  if (autoSize_) SetSize(image.Width, image.Height);
  // Sheet pixel (j, i) takes image pixel (origin.X + j, origin.Y + i) where that exists.
  const int64_t columnFirst = std::max<int64_t>(0, -int64_t{origin.X});
  // For a 100-wide sheet, an 80-wide image and origin.X -10, columns 10 to 89 are filled and
  // column 10 takes image column 0.
  const int64_t columnEnd = std::min<int64_t>(width_, int64_t{image.Width} - origin.X);
  const int64_t rowFirst = std::max<int64_t>(0, -int64_t{origin.Y});
  const int64_t rowEnd = std::min<int64_t>(height_, int64_t{image.Height} - origin.Y);
  for (int64_t i = rowFirst; i < rowEnd && columnFirst < columnEnd; ++i) {
    const std::size_t from =
        static_cast<std::size_t>(origin.Y + i) * image.Width + (origin.X + columnFirst);
    std::memcpy(ScanLine(static_cast<int>(i)) + columnFirst, image.Pixels.data() + from,
                static_cast<std::size_t>(columnEnd - columnFirst));
  }
  // The palette is taken whole, even when the origin leaves no pixel to copy.
  palette_ = image.Palette;
  UpdateColors();
}

// The picture the file holds, by its content.
static Image8 ReadGraphic(const std::string& path) {
  const std::vector<uint8_t> file = ReadFileBytes(path, kMaxImageFileBytes);
  const auto startsWith = [&](std::initializer_list<uint8_t> prefix) {
    return file.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), file.begin());
  };
  Image8 image;
  if (startsWith({137, 'P', 'N', 'G'})) {
    image = ReadPng(file);
  } else if (startsWith({'X', 'Y', 'Z', '1'})) {
    image = ReadXyz(file);
  } else {
    image = ReadBmp(file);
  }
  if (image.IsEmpty()) throw EInvalidGraphic("ビットマップが空です");
  return image;
}

Image8 LoadGraphic(const std::string& path) {
  return InErrorFile(path, [&path] { return ReadGraphic(path); });
}

void TAuroraSheet::LoadFromFile(const std::string& path, Point origin, bool raiseErrors) {
  // A failed load leaves no old picture behind: the sheet is already blank when the error is
  // rethrown, and it is blanked again when the error is swallowed.
  Clear();
  try {
    LoadFromBitmap(LoadGraphic(path), origin);
  } catch (const std::exception&) {
    if (raiseErrors) throw;
    Clear();
  }
}

void TAuroraSheet::MirrorHorizontal() {
  for (int y = 0; y < height_; ++y) std::reverse(ScanLine(y), ScanLine(y) + width_);
}

bool TAuroraSheet::SameImage(const Rect& a, const Rect& b) const {
  const int64_t width = int64_t{a.Right} - a.Left, height = int64_t{a.Bottom} - a.Top;
  // Rectangles of different size differ at once. Otherwise palette indices are compared, and
  // offsets where either rectangle leaves the sheet are ignored.
  if (width != int64_t{b.Right} - b.Left || height != int64_t{b.Bottom} - b.Top) return false;
  // The offsets at which both pixels lie inside the sheet.
  const int64_t columnFirst = std::max<int64_t>({0, -int64_t{a.Left}, -int64_t{b.Left}});
  // With a 100-wide sheet, width 16, a.Left -4 and b.Left 90, offsets 4 to 9 are compared. If no
  // offset is left, the images count as the same.
  const int64_t columnEnd =
      std::min<int64_t>({width, int64_t{width_} - a.Left, int64_t{width_} - b.Left});
  const int64_t rowFirst = std::max<int64_t>({0, -int64_t{a.Top}, -int64_t{b.Top}});
  const int64_t rowEnd =
      std::min<int64_t>({height, int64_t{height_} - a.Top, int64_t{height_} - b.Top});
  if (columnFirst >= columnEnd) return true;
  for (int64_t j = rowFirst; j < rowEnd; ++j) {
    const uint8_t* rowA = ScanLine(static_cast<int>(a.Top + j)) + (a.Left + columnFirst);
    const uint8_t* rowB = ScanLine(static_cast<int>(b.Top + j)) + (b.Left + columnFirst);
    if (std::memcmp(rowA, rowB, static_cast<std::size_t>(columnEnd - columnFirst)) != 0) {
      return false;
    }
  }
  return true;
}

bool TAuroraSheet::IsBlank(const Rect& rect) const {
  const Rect area = rect.Intersect(GetBounds());
  // A rectangle wholly outside the sheet is blank here and also solid in IsSolid, so a caller that
  // asks both has to choose which answer comes first.
  if (area.IsEmpty()) return true;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const uint8_t* row = ScanLine(y);
    if (std::any_of(row + area.Left, row + area.Right, [](uint8_t c) { return c != 0; })) {
      return false;
    }
  }
  return true;
}

bool TAuroraSheet::IsSolid(const Rect& rect) const {
  const Rect area = rect.Intersect(GetBounds());
  if (area.IsEmpty()) return true;
  for (int y = area.Top; y < area.Bottom; ++y) {
    // Looks for index 0 whether or not the sheet is set to transparent.
    if (std::memchr(ScanLine(y) + area.Left, 0, area.Width()) != nullptr) return false;
  }
  return true;
}

void TAuroraSheet::FillRect(const Rect& rect, uint8_t index) {
  const Rect area = rect.Intersect(GetBounds());
  if (area.IsEmpty()) return;
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::memset(ScanLine(y) + area.Left, index, area.Width());
  }
}

// Copies indices, not colours, so the copied pixels take on this sheet's palette. The source's
// transparency decides whether index 0 is skipped. The source may be this sheet, as CopyBlock
// handles overlap.
void TAuroraSheet::CopyFrom(int x, int y, const TAuroraSheet& source, const Rect& sourceRect) {
  const auto area = ClipCopy(sourceRect, source.width_, source.height_, x, y, width_, height_);
  if (area) {
    CopyBlock(pixels_.data(), width_, source.pixels_.data(), source.width_, *area,
              source.transparent_);
  }
}

// ---- TAuroraBoard ----

void TAuroraBoard::SetSize(int width, int height) {
  // The board comes out black either way, unlike TAuroraSheet::SetSize, which keeps its pixels
  // when the size is unchanged.
  if (width == width_ && height == height_) {
    Clear();
    return;
  }
  const std::size_t area =
      CheckedArea(width, height, kMaxSide, std::size_t{kMaxSide} * kMaxSide, "board");
  pixels_ = std::vector<uint16_t>(area);
  width_ = width;
  height_ = height;
}

void TAuroraBoard::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
}

void TAuroraBoard::SetBrightness(int percent) {
  // Affects later fills and draws; pixels already on the board keep their colour.
  brightness_ = Clamp(percent, 0, 200);
}

void TAuroraBoard::FillRect(const Rect& rect, uint32_t rgb) {
  const Rect area = rect.Intersect(Rect(0, 0, width_, height_));
  if (area.IsEmpty()) return;
  const int r = ScalePercent(rgb >> 16 & 0xFF, brightness_, 255);
  const int g = ScalePercent(rgb >> 8 & 0xFF, brightness_, 255);
  const int b = ScalePercent(rgb & 0xFF, brightness_, 255);
  const uint16_t word = Pack565(r >> 3, g >> 2, b >> 3);
  // One row filled, the others copies of it: the compiler does not vectorise the fill at -O2,
  // but memcpy is.
  uint16_t* const first = ScanLine(area.Top) + area.Left;
  std::fill_n(first, area.Width(), word);
  for (int y = area.Top + 1; y < area.Bottom; ++y)
    std::memcpy(ScanLine(y) + area.Left, first, sizeof(uint16_t) * area.Width());
}

void TAuroraBoard::CopyFrom(int x, int y, const TAuroraBoard& source, const Rect& sourceRect) {
  const auto area = ClipCopy(sourceRect, source.width_, source.height_, x, y, width_, height_);
  // Word 0 is copied like the others, because board pixels have no transparent value.
  if (area) CopyBlock(pixels_.data(), width_, source.pixels_.data(), source.width_, *area, false);
}

void TAuroraBoard::Draw(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect) {
  sheet.SetBrightness(brightness_);
  const auto area = ClipCopy(sourceRect, sheet.Width(), sheet.Height(), x, y, width_, height_);
  if (!area) return;
  Pen(sheet).Run([&](auto put) {
    for (int j = 0; j < area->h; ++j)
      put.Row(ScanLine(area->dy + j) + area->dx, sheet.ScanLine(area->sy + j) + area->sx, area->w);
  });
}

void TAuroraBoard::StretchDraw(const Rect& dest, TAuroraSheet& sheet, const Rect& sourceRect) {
  const int64_t destWidth = int64_t{dest.Right} - dest.Left;
  const int64_t destHeight = int64_t{dest.Bottom} - dest.Top;
  const int64_t sourceWidth = int64_t{sourceRect.Right} - sourceRect.Left;
  const int64_t sourceHeight = int64_t{sourceRect.Bottom} - sourceRect.Top;
  // Empty and reversed rectangles draw nothing; there is no mirroring.
  if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  if (destWidth == sourceWidth && destHeight == sourceHeight) {
    Draw(dest.Left, dest.Top, sheet, sourceRect);
    return;
  }
  sheet.SetBrightness(brightness_);
  // MapSpan may write one entry per board column or row. The board's SetSize limits both sides to
  // kMaxSide, so the arrays are large enough. Just the first `count` entries are filled.
  std::array<int32_t, kMaxSide> columns;
  std::array<int32_t, kMaxSide> rows;
  const Span across = MapSpan(dest.Left, destWidth, sourceRect.Left, sourceWidth, width_,
                              sheet.Width(), columns.data());
  const Span down = MapSpan(dest.Top, destHeight, sourceRect.Top, sourceHeight, height_,
                            sheet.Height(), rows.data());
  if (across.count == 0 || down.count == 0) return;
  Pen(sheet).Run([&](auto put) {
    for (int j = 0; j < down.count; ++j) {
      const uint8_t* source = sheet.ScanLine(rows[j]);
      uint16_t* row = ScanLine(down.first + j) + across.first;
      for (int i = 0; i < across.count; ++i) put(row[i], source[columns[i]]);
    }
  });
}

void TAuroraBoard::DrawZoomed(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect,
                              int halfWidth, int halfHeight, double zoom) {
  if (zoom == 1.0) {
    Draw(SaturateToInt(int64_t{x} - halfWidth), SaturateToInt(int64_t{y} - halfHeight), sheet,
         sourceRect);
    return;
  }
  const auto round = [](double value) { return SaturateToInt(RoundHalfEven(value)); };
  // The rectangle is centred on (x, y): x 160, halfWidth 8 and zoom 1.5 give 148 to 172. The
  // source is stretched to fit it, so the half sizes, not the source size, set the extent. Zoom 0
  // gives an empty rectangle, which StretchDraw ignores.
  const Rect dest(round(x - zoom * halfWidth), round(y - zoom * halfHeight),
                  round(x + zoom * halfWidth), round(y + zoom * halfHeight));
  StretchDraw(dest, sheet, sourceRect);
}

void TAuroraBoard::DrawRotated(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect,
                               int pivotX, int pivotY, uint8_t angle, double zoom) {
  sheet.SetBrightness(brightness_);
  if (!(zoom > 0)) return;
  // Samples are taken only from the part of the source rectangle inside the sheet.
  const Rect sample = sourceRect.Intersect(sheet.GetBounds());
  if (sample.IsEmpty()) return;
  const double s = SinTable[angle], c = CosTable[angle];
  const double w = static_cast<double>(int64_t{sourceRect.Right} - sourceRect.Left);
  const double h = static_cast<double>(int64_t{sourceRect.Bottom} - sourceRect.Top);

  const int64_t x1 = Trunc(x - zoom * (pivotX * c - pivotY * s));
  const int64_t y1 = Trunc(y - zoom * (pivotX * s + pivotY * c));
  const int64_t x2 = Trunc(zoom * w * c + x1), y2 = Trunc(zoom * w * s + y1);
  const int64_t x3 = Trunc(x1 - zoom * h * s), y3 = Trunc(zoom * h * c + y1);
  const int64_t x4 = Trunc(zoom * w * c + x3), y4 = Trunc(zoom * w * s + y3);
  // The box is clipped to the board before it is narrowed: a picture far off the board draws
  // nothing instead of walking a wrapped-round range.
  const int64_t boxLeft = std::max<int64_t>(std::min({x1, x2, x3, x4}), 0);
  const int64_t boxRight = std::min<int64_t>(std::max({x1, x2, x3, x4}), width_);
  const int64_t boxTop = std::max<int64_t>(std::min({y1, y2, y3, y4}), 0);
  const int64_t boxBottom = std::min<int64_t>(std::max({y1, y2, y3, y4}), height_);
  if (boxLeft >= boxRight || boxTop >= boxBottom) return;
  const int left = static_cast<int>(boxLeft), right = static_cast<int>(boxRight);
  const int top = static_cast<int>(boxTop), bottom = static_cast<int>(boxBottom);

  const int64_t du = ToFixed(c * 65536 / zoom), dv = ToFixed(-s * 65536 / zoom);
  const double bx = left - static_cast<double>(x);
  Pen(sheet).Run([&](auto put) {
    for (int row = top; row < bottom; ++row) {
      const double by = row - static_cast<double>(y);
      int64_t u = ToFixed(((bx * c + by * s) / zoom + pivotX + sourceRect.Left) * 65536);
      int64_t v = ToFixed(((-bx * s + by * c) / zoom + pivotY + sourceRect.Top) * 65536);
      uint16_t* dest = ScanLine(row);
      for (int column = left; column < right; ++column, u += du, v += dv) {
        // Floor of the 16.16 value: where a 32-bit coordinate exists this matches its high 16
        // bits taken as unsigned (negatives land at 32768 or more, outside any sheet); beyond
        // that it does not wrap round onto real columns.
        const int64_t sx = u >> 16, sy = v >> 16;
        if (sx >= sample.Left && sx < sample.Right && sy >= sample.Top && sy < sample.Bottom) {
          put(dest[column], sheet.ScanLine(static_cast<int>(sy))[sx]);
        }
      }
    }
  });
}

void TAuroraBoard::DrawWave(int x, int y, TAuroraSheet& sheet, const Rect& sourceRect,
                            int halfWidth, int halfHeight, int amplitude, int period, uint8_t phase,
                            double zoom) {
  sheet.SetBrightness(brightness_);
  const Rect source = sourceRect.Intersect(sheet.GetBounds());
  if (source.IsEmpty() || period <= 0) return;
  const int64_t w = source.Width(), h = source.Height();
  const int64_t x0 = x - TruncToInt(halfWidth * zoom), x1 = x + TruncToInt(halfWidth * zoom);
  const int64_t y0 = y - TruncToInt(halfHeight * zoom), y1 = y + TruncToInt(halfHeight * zoom);
  const int64_t outWidth = TruncToInt(zoom * w), outHeight = TruncToInt(zoom * h);
  if (x0 >= x1 || y0 >= y1) return;

  // Rows: the unclipped mapping, iterated over the destination rows on the board.
  const int64_t top = std::max<int64_t>(y0, 0);
  const int64_t bottom = std::min<int64_t>(y0 + outHeight, height_);
  if (top >= bottom) return;
  const auto sourceRow = [&](int64_t destRow) {
    return std::min<int64_t>(source.Bottom - 1, source.Top + h * (destRow - y0) / (y1 - y0));
  };
  // The phase runs over the source height clipped in proportion to the rows cut off the board.
  const int64_t rows = bottom - top;
  const int64_t clippedHeight =
      h - (top - y0) * h / outHeight - (y0 + outHeight - bottom) * h / outHeight;

  // Columns: column i reads Left + min(w - 1, w * i / (x1 - x0)), stepped without division.
  const int64_t divisor = x1 - x0;
  const int64_t wholeStep = w / divisor, partStep = w % divisor;
  Pen(sheet).Run([&](auto put) {
    for (int64_t j = 0; j < rows; ++j) {
      const int index = static_cast<int>((phase + clippedHeight * j * 256 / rows / period) % 256);
      const int64_t start = x0 + TruncToInt(zoom * amplitude * SinTable[index]);
      const int64_t first = std::max<int64_t>(0, -start);
      const int64_t end = std::min<int64_t>(outWidth, width_ - start);
      if (first >= end) continue;
      const uint8_t* from = sheet.ScanLine(static_cast<int>(sourceRow(top + j))) + source.Left;
      uint16_t* dest = ScanLine(static_cast<int>(top + j));
      int64_t whole = w * first / divisor, part = w * first % divisor;
      for (int64_t i = first; i < end; ++i) {
        put(dest[start + i], from[std::min(whole, w - 1)]);
        whole += wholeStep;
        part += partStep;
        if (part >= divisor) part -= divisor, ++whole;
      }
    }
  });
}

}  // namespace zenval
