#pragma once

// Draws a whole map of a game with its chipset as the field draws it, one pixel per pixel:
// authors preview their maps, tests check how tiles compose without a running field.

#include <string>

namespace zenval {

struct TRenderMapOptions {
  std::string GameFolder;
  std::string Map;      // a map number, or a map file (as given, else in the game folder)
  std::string Output;   // a PNG file
  int Frame = 0;        // the frame counter that animates water and animated tiles
  bool Events = false;  // also each event's first page graphic
};

// Throws the player's error for a file or picture that cannot be read (a missing chipset
// picture names the file it looked for), and std::runtime_error for a map too large to draw.
void RenderMap(const TRenderMapOptions& options);

}  // namespace zenval
