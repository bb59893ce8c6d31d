#include "world/LGD_Panorama.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/AuroraPng.h"
#include "support/HeadlessForm.h"
#include "world/LGD_Map.h"

namespace zenval {
namespace {

// A picture whose pixel (x, y) has the index 1 + x + y × width, each index its own colour.
Image8 Numbered(int width, int height) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<uint8_t>(1 + i);
  for (int i = 0; i < 256; ++i) {
    image.Palette[i * 4] = static_cast<uint8_t>(i);
    image.Palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(i * 7);
  }
  return image;
}

TLcfgPanorama PanoramaOf(int width, int height) {
  return TLcfgPanorama([width, height](std::string_view) { return Numbered(width, height); });
}

TEST(Panorama, AFollowingPanoramaCrossesItsWidthWhileTheViewCrossesTheMap) {
  // 40 × 30 tiles and a 480 × 240 picture: 160 pixels of panorama to 320 of map.
  TLcfgPanorama panorama = PanoramaOf(480, 240);
  panorama.Setup({.Used = true, .Name = "sky"}, false, false, 40, 30, 0, 0);
  EXPECT_EQ(panorama.OffsetX(), 0);
  panorama.Follow(320 * 16, 0);
  EXPECT_EQ(panorama.OffsetX(), 160 * 32);
  panorama.Follow(160 * 16, 15 * 256);
  EXPECT_EQ(panorama.OffsetX(), 80 * 32);
  EXPECT_EQ(panorama.OffsetY(), 0) << "a picture no taller than the screen stays put";
  // A map no wider than the view never moves it.
  panorama.Setup({.Used = true, .Name = "sky"}, false, false, 20, 15, 0, 0);
  panorama.Follow(99999, 99999);
  EXPECT_EQ(panorama.OffsetX(), 0);
}

TEST(Panorama, ALoopingPanoramaScrollsAtHalfTheMapsSpeedOrByItselfAndWraps) {
  TLcfgPanorama panorama = PanoramaOf(64, 48);
  panorama.Setup({.Used = true, .Name = "sky", .LoopX = true, .LoopY = true}, false, false, 40, 30,
                 0, 0);
  panorama.Scroll(256, 0, 256, 0);  // one tile right: 8 pixels
  EXPECT_EQ(panorama.OffsetX(), 8 * 32);
  panorama.Scroll(-512, -16, 0, 0);
  EXPECT_EQ(panorama.OffsetX(), 64 * 32 - 8 * 32) << "wrapped below 0";
  EXPECT_EQ(panorama.OffsetY(), 48 * 32 - 16);

  panorama.Setup({.Used = true,
                  .Name = "sky",
                  .LoopX = true,
                  .LoopY = true,
                  .AutoX = true,
                  .AutoY = true,
                  .SpeedX = 3,
                  .SpeedY = -2},
                 false, false, 40, 30, 0, 0);
  panorama.Update();
  EXPECT_EQ(panorama.OffsetX(), 64 * 32 - 9) << "a positive speed moves it left by its square";
  EXPECT_EQ(panorama.OffsetY(), 4);
  // Speeds from a file may be anything: the square is taken in 64 bits and wrapped.
  panorama.Setup({.Used = true, .Name = "sky", .LoopX = true, .AutoX = true, .SpeedX = INT32_MIN},
                 false, false, 40, 30, 0, 0);
  panorama.Update();
  EXPECT_GE(panorama.OffsetX(), 0);
  EXPECT_LT(panorama.OffsetX(), 64 * 32);
}

TEST(Panorama, TheBoardShowsThePictureRepeatedFromItsOffset) {
  TLcfgPanorama panorama = PanoramaOf(7, 5);  // smaller than a tile
  panorama.Setup({.Used = true, .Name = "tiny", .LoopX = true, .LoopY = true}, false, false, 40, 30,
                 0, 0);
  panorama.SetOffsetX(3 * 32 + 31);  // pixel 3 and a fraction
  panorama.SetOffsetY(-32);          // pixel 4, wrapped
  TAuroraBoard board;
  board.SetSize(320, 240);
  panorama.Draw(board);
  const Image8 picture = Numbered(7, 5);
  TAuroraSheet expected;
  expected.SetSize(7, 5);
  expected.LoadFromBitmap(picture, Point{0, 0});
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 1}, {319, 239}}) {
    const int sourceX = (3 + x) % 7, sourceY = (4 + y) % 5;
    const uint8_t index = picture.Pixels[static_cast<size_t>(sourceY * 7 + sourceX)];
    EXPECT_EQ(board.ScanLine(y)[x], expected.ColorTable()[index]) << x << ", " << y;
  }
}

TEST(Panorama, UnusedDrawsNothingAndUsedWithoutAPictureIsAnEmptySquare) {
  TLcfgPanorama panorama([](std::string_view) -> Image8 { throw std::runtime_error("no file"); });
  TAuroraBoard board;
  board.SetSize(32, 32);
  board.FillRect(Rect(0, 0, 32, 32), 0xFFFFFF);
  panorama.Setup({}, false, false, 40, 30, 0, 0);
  panorama.Draw(board);
  EXPECT_EQ(board.ScanLine(5)[5], 0xFFFF);
  panorama.Setup({.Used = true, .Name = ""}, false, false, 40, 30, 0, 0);
  panorama.Draw(board);
  EXPECT_EQ(board.ScanLine(5)[5], 0);
  EXPECT_THROW(panorama.Setup({.Used = true, .Name = "gone"}, false, false, 40, 30, 0, 0),
               std::runtime_error);
}

// On the run-time map: the map file's panorama, the saved override over it, and the view's
// scrolling moving it.
TEST(Panorama, TheMapSetsItUpFromItsFileOrTheOverrideAndDragsItAlong) {
  TempFolder game;
  WriteGameFile(game, "Panorama", "hills.png", WritePng(Numbered(480, 240)));
  WriteGameFile(game, "Panorama", "sea.png", WritePng(Numbered(32, 32)));
  TResourceLookup resources{game.Path(), game.Path()};
  TLcfDataBase dataBase;
  dataBase.ChipSets.ItemById(1);
  TLcfMapTree tree;
  TLcfMap file;
  file.Width = 40;
  file.Height = 30;
  file.ChipSet = 1;
  file.UsePanorama = true;
  file.PanoramaName = "hills";
  file.SaveToFile(game.File(MapFileName(1)));
  TLcfgMap map(dataBase, tree, resources);
  TPcg32 random(1);
  map.Load(true, {1, 9, 7}, random);
  EXPECT_TRUE(map.Panorama().Used());
  EXPECT_EQ(map.Panorama().OffsetX(), 0);
  map.ScrollRight(320 * 16);
  EXPECT_EQ(map.Panorama().OffsetX(), 160 * 32);
  map.ScrollRight(16);
  EXPECT_EQ(map.Panorama().OffsetX(), 160 * 32) << "the view stopped at the edge";

  map.PanoramaName = "sea";
  map.PanoramaLoopX = true;
  map.Reopen({1, 9, 7}, random);
  EXPECT_EQ(map.PanoramaSettings().Name, "sea");
  map.ScrollLeft(256);
  EXPECT_EQ(map.Panorama().OffsetX(), 32 * 32 - 256);
}

}  // namespace
}  // namespace zenval
