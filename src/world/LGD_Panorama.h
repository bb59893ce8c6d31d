#pragma once

// The panorama: the picture behind the map, seen wherever the lower layer leaves its cells
// open. It is set up again from the map's settings whenever a map is loaded or the panorama
// changes, so nothing of it is saved. It either loops (scrolling with the map at half its
// speed, or by itself) or follows the view across the picture's width.

#include <cstdint>
#include <string>

#include "graphics/AuroraSheet.h"
#include "graphics/ResourcePicture.h"

namespace zenval {

// The panorama settings in effect: the map's own or a script's override.
struct TPanoramaSettings {
  bool Used = false;
  std::string Name;
  bool LoopX = false;
  bool LoopY = false;
  bool AutoX = false;
  bool AutoY = false;
  int32_t SpeedX = 0;
  int32_t SpeedY = 0;
};

class TLcfgPanorama {
 public:
  // picture finds the pictures of the "Panorama" folder.
  explicit TLcfgPanorama(TResourcePicture picture) : Picture_(std::move(picture)) {}

  // Takes the settings and the map's looping and size (tiles), loads the picture and follows
  // the view. A picture that is not found or does not read raises its error.
  void Setup(const TPanoramaSettings& settings, bool mapLoopsX, bool mapLoopsY, int32_t mapWidth,
             int32_t mapHeight, int32_t displayX, int32_t displayY);
  // The offsets are in 1/32 pixel, kept within the picture (0 without one).
  void SetOffsetX(int64_t value);
  void SetOffsetY(int64_t value);
  // Once a field frame: a looping panorama that scrolls by itself moves by its speed squared.
  void Update();
  // On an axis where neither the panorama nor the map loops, the offset that shows the part of
  // the picture matching the view's place on the map (display in 1/16 pixel).
  void Follow(int32_t displayX, int32_t displayY);
  // The view moved by dx, dy (1/16 pixel, right and down positive) to displayX, displayY.
  void Scroll(int64_t dx, int64_t dy, int32_t displayX, int32_t displayY);
  // Covers the board with the picture, repeated in both directions.
  void Draw(TAuroraBoard& board);

  // The colour control that takes the screen's tone and flash.
  TAuroraColorControl& ScreenColors() { return Sheet_.ColorControl2(); }
  bool Used() const { return Settings_.Used; }
  int32_t OffsetX() const { return OffsetX_; }
  int32_t OffsetY() const { return OffsetY_; }

 private:
  void LoadImage();

  TResourcePicture Picture_;
  TPanoramaSettings Settings_;
  bool MapLoopsX_ = false;
  bool MapLoopsY_ = false;
  int32_t MapWidth_ = 0;
  int32_t MapHeight_ = 0;
  int32_t OffsetX_ = 0;
  int32_t OffsetY_ = 0;
  TAuroraSheet Sheet_;
  // The picture the sheet holds, empty for none.
  std::string LoadedName_;
};

}  // namespace zenval
