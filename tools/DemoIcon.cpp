#include "tools/DemoIcon.h"

#include <stdexcept>

#include "tools/DemoCanvas.h"
#include "tools/DemoPeople.h"

namespace zenval {

namespace {

constexpr int kFace = 48;
constexpr int kSmilingHeroX = 0;  // the hero's smiling portrait on the face sheet
constexpr int kSmilingHeroY = 96;

TDemoCanvas DrawIconCanvas() {
  TDemoCanvas icon(kIconSize, kIconSize);
  icon.VerticalGradient(0, 0, kIconSize, kIconSize, kWindow, 15 * 16, 2 * 16);
  const int at = (kIconSize - kFace) / 2;
  icon.FillRect(at - 3, at - 3, kFace + 6, kFace + 6, kGold(1));
  icon.FillRect(at - 2, at - 2, kFace + 4, kFace + 4, kGold(5));
  icon.FillRect(at - 1, at - 1, kFace + 2, kFace + 2, kGold(2));
  icon.VerticalGradient(at, at, kFace, kFace, kWindow, 6 * 16, 14 * 16);
  const TDemoCanvas faces = DrawFaceSheet();
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x)
      if (const uint8_t color = faces.At(kSmilingHeroX + x, kSmilingHeroY + y); color != 0)
        icon.Put(at + x, at + y, color);
  return icon;
}

}  // namespace

Image8 DrawIcon(int scale) {
  if (scale < 1 || scale > 16) throw std::invalid_argument("DrawIcon: scale 1 to 16");
  const Image8 small = DrawIconCanvas().ToImage();
  Image8 image = small;
  image.Width = image.Height = kIconSize * scale;
  image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      image.Pixels[static_cast<size_t>(y) * image.Width + x] =
          small.Pixels[static_cast<size_t>(y / scale) * kIconSize + x / scale];
  return image;
}

}  // namespace zenval
