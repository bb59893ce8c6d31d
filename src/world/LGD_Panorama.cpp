#include "world/LGD_Panorama.h"

#include <algorithm>

#include "common/Numerics.h"

namespace zenval {

namespace {

// Offsets are in 1/32 pixel.
constexpr int64_t kOffsetUnits = 32;
// A panorama used without a picture shows an empty square of this side.
constexpr int kEmptySide = 16;

int32_t WithinPicture(int64_t value, int side) {
  if (side <= 0) return 0;
  return static_cast<int32_t>(FloorMod<int64_t>(value, side * kOffsetUnits));
}

// The offset that puts the view's place across a map of mapTiles (view viewTiles wide) onto
// the picture's side, which may be narrower than the screen.
int64_t FollowOffset(int32_t mapTiles, int32_t viewTiles, int side, int screen, int32_t display) {
  const int64_t travel = (int64_t{mapTiles} - viewTiles) * 16;
  if (travel <= 0) return 0;
  const int64_t shown = std::min<int64_t>(travel, std::max(0, side - screen));
  return shown * display * 2 / travel;
}

// The speed's square, toward the left or up for a positive speed.
int64_t AutoStep(int32_t speed) {
  const int64_t square = int64_t{speed} * speed;
  return speed < 0 ? square : -square;
}

}  // namespace

void TLcfgPanorama::Setup(const TPanoramaSettings& settings, bool mapLoopsX, bool mapLoopsY,
                          int32_t mapWidth, int32_t mapHeight, int32_t displayX, int32_t displayY) {
  Settings_ = settings;
  MapLoopsX_ = mapLoopsX;
  MapLoopsY_ = mapLoopsY;
  MapWidth_ = mapWidth;
  MapHeight_ = mapHeight;
  LoadImage();
  OffsetX_ = OffsetY_ = 0;
  Follow(displayX, displayY);
}

// A picture the sheet holds already is not read again (maps that share a panorama).
void TLcfgPanorama::LoadImage() {
  Sheet_.SetTransparent(false);
  const std::string& name = Settings_.Name;
  if (Settings_.Used && !name.empty() && name == LoadedName_) return;
  LoadedName_.clear();
  if (!Settings_.Used) {
    Sheet_.SetSize(0, 0);
    return;
  }
  if (name.empty()) {
    Sheet_.SetSize(kEmptySide, kEmptySide);
    Sheet_.Clear();
    return;
  }
  const Image8 image = Picture_(name);
  Sheet_.SetSize(image.Width, image.Height);
  Sheet_.LoadFromBitmap(image, Point{0, 0});
  LoadedName_ = name;
}

void TLcfgPanorama::SetOffsetX(int64_t value) {
  OffsetX_ = WithinPicture(value, Sheet_.Width());
}

void TLcfgPanorama::SetOffsetY(int64_t value) {
  OffsetY_ = WithinPicture(value, Sheet_.Height());
}

void TLcfgPanorama::Update() {
  if (Settings_.LoopX && Settings_.AutoX) SetOffsetX(OffsetX_ + AutoStep(Settings_.SpeedX));
  if (Settings_.LoopY && Settings_.AutoY) SetOffsetY(OffsetY_ + AutoStep(Settings_.SpeedY));
}

void TLcfgPanorama::Follow(int32_t displayX, int32_t displayY) {
  if (!Settings_.LoopX && !MapLoopsX_)
    SetOffsetX(FollowOffset(MapWidth_, 20, Sheet_.Width(), 320, displayX));
  if (!Settings_.LoopY && !MapLoopsY_)
    SetOffsetY(FollowOffset(MapHeight_, 15, Sheet_.Height(), 240, displayY));
}

void TLcfgPanorama::Scroll(int64_t dx, int64_t dy, int32_t displayX, int32_t displayY) {
  if (dx != 0) {
    if (Settings_.LoopX)
      SetOffsetX(int64_t{OffsetX_} + dx);
    else
      Follow(displayX, displayY);
  }
  if (dy != 0) {
    if (Settings_.LoopY)
      SetOffsetY(int64_t{OffsetY_} + dy);
    else
      Follow(displayX, displayY);
  }
}

// Screen pixel (x, y) shows the picture's pixel at the offset plus (x, y), both taken modulo
// the picture's size: each blit runs up to the picture's right or bottom edge.
void TLcfgPanorama::Draw(TAuroraBoard& board) {
  const int width = Sheet_.Width(), height = Sheet_.Height();
  if (!Settings_.Used || width <= 0 || height <= 0) return;
  const int left = static_cast<int>(OffsetX_ / kOffsetUnits);
  const int top = static_cast<int>(OffsetY_ / kOffsetUnits);
  for (int y = 0; y < board.Height();) {
    const int sourceY = FloorMod(top + y, height);
    const int rows = std::min(height - sourceY, board.Height() - y);
    for (int x = 0; x < board.Width();) {
      const int sourceX = FloorMod(left + x, width);
      const int columns = std::min(width - sourceX, board.Width() - x);
      board.Draw(x, y, Sheet_, Rect::Sized(sourceX, sourceY, columns, rows));
      x += columns;
    }
    y += rows;
  }
}

}  // namespace zenval
