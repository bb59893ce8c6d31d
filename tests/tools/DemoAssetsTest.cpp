// The demo game's generated pictures, music and sounds, and the game built from demo/*.json.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>

#include "audio/MidiFile.h"
#include "audio/WaveFile.h"
#include "data/DataBaseObj.h"
#include "graphics/AuroraPng.h"
#include "support/PlayerRun.h"
#include "tools/DataCheck.h"
#include "tools/DemoAssets.h"
#include "tools/DemoIcon.h"
#include "tools/DemoPalette.h"
#include "tools/JsonRecords.h"

namespace zenval {
namespace {

// Generated once, at the first call, and shared by the tests below; the reference stays valid
// until the program ends.
const std::map<std::string, std::vector<uint8_t>>& Assets() {
  static const std::map<std::string, std::vector<uint8_t>> assets = [] {
    std::map<std::string, std::vector<uint8_t>> byPath;
    // Of two assets with the same path the later would replace the earlier. The count in
    // TwoRunsGiveTheSameBytes would then differ and show it.
    for (TDemoAsset& asset : MakeDemoAssets()) byPath[asset.Path] = std::move(asset.Bytes);
    return byPath;
  }();
  return assets;
}

// Decodes the picture anew at each call. A path that was not generated makes at() throw, which
// fails the test.
Image8 Picture(const std::string& path) {
  return ReadPng(Assets().at(path));
}

// One byte per pixel, row after row. Nothing checks the range, so callers must stay inside the
// picture.
uint8_t PixelAt(const Image8& image, int x, int y) {
  return image.Pixels[y * image.Width + x];
}

// The sum of red, green and blue, from 0 to 765; the fourth byte of the palette entry is not
// counted.
int Brightness(const Image8& image, uint8_t index) {
  return image.Palette[index * 4] + image.Palette[index * 4 + 1] + image.Palette[index * 4 + 2];
}

// How many pixels of the rectangle are not index 0.
int DrawnPixels(const Image8& image, int x, int y, int width, int height) {
  // Index 0 stands for a clear pixel, so a full rectangle gives width × height and an empty one 0.
  int drawn = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i) drawn += PixelAt(image, i, j) != 0;
  return drawn;
}

TEST(DemoAssetsTest, PicturesHaveTheSizesThePlayerReadsAndShareThePalette) {
  const struct {
    const char* Path;
    int Width, Height;
  } kPictures[] = {{"Title/title.png", 320, 240},    {"GameOver/gameover.png", 320, 240},
                   {"System/system.png", 160, 80},   {"ChipSet/world.png", 480, 256},
                   {"CharSet/people.png", 288, 256}, {"FaceSet/faces.png", 192, 192},
                   {"Monster/slime.png", 64, 48},    {"Monster/bat.png", 80, 48},
                   {"Battle/spark.png", 480, 96}};
  for (const auto& picture : kPictures) {
    SCOPED_TRACE(picture.Path);
    const Image8 image = Picture(picture.Path);
    EXPECT_EQ(image.Width, picture.Width);
    EXPECT_EQ(image.Height, picture.Height);
    EXPECT_EQ(image.BitsPerPixel, 8);
    EXPECT_EQ(image.Palette, DemoPalette());
  }
}

TEST(DemoAssetsTest, TheIconIsOnePictureAtEveryScaleAndHoldsTheHerosFace) {
  const Image8 small = DrawIcon(1);
  ASSERT_EQ(small.Width, kIconSize);
  ASSERT_EQ(small.Height, kIconSize);
  EXPECT_EQ(small.Palette, DemoPalette());
  for (const int scale : {2, 4}) {
    const Image8 large = DrawIcon(scale);
    ASSERT_EQ(large.Width, kIconSize * scale);
    int mismatches = 0;
    for (int y = 0; y < large.Height; ++y)
      for (int x = 0; x < large.Width; ++x)
        mismatches +=
            large.Pixels[y * large.Width + x] != small.Pixels[(y / scale) * kIconSize + x / scale];
    EXPECT_EQ(mismatches, 0) << "scale " << scale;
  }
  // Opaque, and the face's skin in the middle.
  EXPECT_EQ(std::count(small.Pixels.begin(), small.Pixels.end(), 0), 0);
  const std::set<uint8_t> middle(small.Pixels.begin() + 32 * kIconSize,
                                 small.Pixels.begin() + 33 * kIconSize);
  EXPECT_TRUE(middle.count(kSkin(2)) || middle.count(kSkin(1)) || middle.count(kSkin(3)));
}

TEST(DemoAssetsTest, FullScreenPicturesAreOpaque) {
  for (const char* path : {"Title/title.png", "GameOver/gameover.png"}) {
    SCOPED_TRACE(path);
    // Not one of the 76800 pixels may be index 0.
    EXPECT_EQ(DrawnPixels(Picture(path), 0, 0, 320, 240), 320 * 240);
  }
}

TEST(DemoAssetsTest, SkinHasBackgroundShadowAndTwentyDistinctReadableTextColours) {
  const Image8 skin = Picture("System/system.png");
  // One pixel stands for each area: the corner of the background cell, and that of the shadow cell
  // 16 pixels to its right.
  const uint8_t background = PixelAt(skin, 0, 32);
  const uint8_t shadow = PixelAt(skin, 16, 32);
  EXPECT_NE(background, 0);
  EXPECT_NE(shadow, 0);
  // Of at most 765, so the background must be dark.
  EXPECT_LT(Brightness(skin, background), 200);

  int wallpaper = 0;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) wallpaper += Brightness(skin, PixelAt(skin, i, j));
  // The sum over 1024 pixels becomes the mean brightness, against which text colour 0 is measured
  // below.
  wallpaper /= 32 * 32;

  std::set<uint8_t> middles;
  for (int color = 0; color < 20; ++color) {
    SCOPED_TRACE(color);
    // Ten cells of 16 pixels to a row, starting at y = 48: colour 13 lies at x = 48, y = 64.
    const int x = 16 * (color % 10), y = 48 + 16 * (color / 10);
    // Glyph pixels come from columns 2–13 and rows 4–15 of the cell.
    EXPECT_EQ(DrawnPixels(skin, x + 2, y + 4, 12, 12), 144);
    // A single pixel near the middle of the cell stands for its colour.
    middles.insert(PixelAt(skin, x + 8, y + 9));
    if (color == 0) {
      // Only colour 0 has to stand out from the wallpaper, by 300 of the 765 steps.
      EXPECT_GT(Brightness(skin, PixelAt(skin, x + 8, y + 9)), wallpaper + 300);
    }
  }
  // A set drops repeats, so twenty entries mean that no two colours share an index.
  EXPECT_EQ(middles.size(), 20u);
}

TEST(DemoAssetsTest, SkinFrameCursorAndArrowsSitWhereTheRendererCopiesThem) {
  const Image8 skin = Picture("System/system.png");
  EXPECT_EQ(DrawnPixels(skin, 0, 0, 32, 32), 32 * 32);  // the wallpaper is copied raw
  // The frame's edge pieces are drawn along the outside and clear inside.
  for (const auto& [x, y] : {std::pair{40, 0}, {48, 0}, {32, 8}, {56, 16}}) {
    EXPECT_GT(DrawnPixels(skin, x, y, 8, 8), 0) << x << "," << y;
  }
  // Both points lie a few pixels inside the top and bottom edges, where the frame must be clear.
  EXPECT_EQ(PixelAt(skin, 44, 4), 0);
  EXPECT_EQ(PixelAt(skin, 44, 27), 0);
  EXPECT_GT(DrawnPixels(skin, 40, 8, 16, 8), 0);   // up arrow
  EXPECT_GT(DrawnPixels(skin, 40, 16, 16, 8), 0);  // down arrow
  // Two cursor frames that differ, so the blink shows.
  EXPECT_EQ(DrawnPixels(skin, 72, 8, 16, 16), 256);
  // Compares the pixel in the middle of the first cursor square with the one 32 pixels to the
  // right, in the second frame.
  EXPECT_NE(PixelAt(skin, 80, 16), PixelAt(skin, 112, 16));
  // The digits are 8 × 16 each and stand side by side from x = 32, so 9 begins at x = 104.
  for (int digit = 0; digit < 10; ++digit)
    EXPECT_GT(DrawnPixels(skin, 32 + 8 * digit, 32, 8, 16), 0) << digit;
}

TEST(DemoAssetsTest, ChipSetFillsEveryBlockTheMapDrawsAndLeavesUpperChipZeroEmpty) {
  const Image8 chips = Picture("ChipSet/world.png");
  EXPECT_EQ(DrawnPixels(chips, 0, 0, 96, 64), 96 * 64);      // water borders
  EXPECT_EQ(DrawnPixels(chips, 0, 64, 96, 64), 96 * 64);     // shared water, animated tiles
  EXPECT_EQ(DrawnPixels(chips, 0, 128, 96, 128), 96 * 128);  // autotile blocks 0–3
  EXPECT_EQ(DrawnPixels(chips, 96, 0, 96, 256), 96 * 256);   // autotile blocks 4–11
  for (int k = 0; k <= 28; ++k) {
    // Lower chips stand six to a row from x = 192: chip 28 is in column 4 of row 4, at x = 256, y
    // = 64.
    const int x = 192 + 16 * (k % 6), y = 16 * (k / 6);
    EXPECT_EQ(DrawnPixels(chips, x, y, 16, 16), 256) << "lower chip " << k;
  }
  EXPECT_EQ(DrawnPixels(chips, 288, 128, 16, 16), 0);  // upper chip 0, the map's empty tile
  for (int u = 1; u <= 17; ++u) {
    // Upper chips go on counting from 144, and each 96 chips fill a block 96 pixels wide. Chip 17
    // is k = 161: second block, column 5, row 10, so x = 368 and y = 160. Chip 0 gives x = 288, y
    // = 128, the empty tile checked above.
    const int k = 144 + u, x = 192 + 96 * (k / 96) + 16 * (k % 6), y = 16 * ((k % 96) / 6);
    const int drawn = DrawnPixels(chips, x, y, 16, 16);
    EXPECT_GT(drawn, 0) << "upper chip " << u;
    // Some pixels must stay clear, so that the lower tile shows around the upper one.
    EXPECT_LT(drawn, 256) << "upper chip " << u;
  }
}

TEST(DemoAssetsTest, EveryCharacterWalksInFourDirectionsAndLeftMirrorsRight) {
  const Image8 sheet = Picture("CharSet/people.png");
  for (int c = 0; c < 8; ++c)
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(testing::Message() << "character " << c << " frame " << frame);
      // Four characters to a row, each 72 × 128 pixels: three frames across and four directions
      // down. Character 5 starts at x = 72, y = 128.
      const int x = (c % 4) * 72 + 24 * frame, y = (c / 4) * 128;
      // More than 100 of the 768 pixels, so that no frame is blank or nearly so.
      for (int d = 0; d < 4; ++d) EXPECT_GT(DrawnPixels(sheet, x, y + 32 * d, 24, 32), 100);
      // The fourth row must be the second one mirrored: column i equals column 23 − i, so 0 pairs
      // with 23. The assertion ends the test at the first difference instead of reporting
      // hundreds.
      for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 24; ++i)
          ASSERT_EQ(PixelAt(sheet, x + i, y + 96 + j), PixelAt(sheet, x + 23 - i, y + 32 + j));
    }
  // The hero's walking frames differ from the standing one (frame 1).
  const auto sameFrames = [&sheet](int frameA, int frameB) {
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 24; ++i)
        if (PixelAt(sheet, 24 * frameA + i, 64 + j) != PixelAt(sheet, 24 * frameB + i, 64 + j))
          return false;
    return true;
  };
  EXPECT_FALSE(sameFrames(0, 1));
  EXPECT_FALSE(sameFrames(2, 1));
  // The two steps must differ from each other as well, or both feet would move alike.
  EXPECT_FALSE(sameFrames(0, 2));
}

TEST(DemoAssetsTest, FaceSheetHasSixteenPortraits) {
  const Image8 faces = Picture("FaceSet/faces.png");
  // Each 48 × 48 portrait must cover more than half of its cell, that is over 1152 pixels.
  for (int n = 0; n < 16; ++n)
    EXPECT_GT(DrawnPixels(faces, (n % 4) * 48, (n / 4) * 48, 48, 48), 48 * 48 / 2) << n;
}

TEST(DemoAssetsTest, MusicParsesAndLoopsFromTheSecondBar) {
  for (const char* path : {"Music/title.mid", "Music/field.mid", "Music/house.mid"}) {
    SCOPED_TRACE(path);
    const TMidiSong song = ReadMidiSong(Assets().at(path));
    ASSERT_FALSE(song.Events.empty());
    EXPECT_TRUE(std::any_of(song.Events.begin(), song.Events.end(), IsLoopMarker));
    EXPECT_EQ(song.LoopTick, 4u * song.Division);
    EXPECT_LT(song.LoopTick, song.SongLength);
    // The song ends on a bar line, so the loop keeps the beat.
    EXPECT_EQ(song.SongLength % (4u * song.Division), 0u);

    uint32_t tempo = 0;
    std::set<int> melodicChannels;
    for (const TMidiEvent& event : song.Events) {
      if (event.Kind == TMidiEventKind::Tempo) tempo = event.Tempo;
      if (event.Kind == TMidiEventKind::Channel && (event.ShortMessage & 0xF0) == 0x90)
        melodicChannels.insert(event.ShortMessage & 0x0F);
    }
    ASSERT_GT(tempo, 0u);
    const double seconds = static_cast<double>(song.SongLength) / song.Division * tempo / 1e6;
    EXPECT_GE(seconds, 20);
    EXPECT_LE(seconds, 40);
    EXPECT_GE(melodicChannels.size(), 4u);  // melody, chords, bass and one more
  }
}

TEST(DemoAssetsTest, SoundsAreShortMonoBlips) {
  for (const char* path :
       {"Sound/cursor.wav", "Sound/decide.wav", "Sound/cancel.wav", "Sound/buzzer.wav"}) {
    SCOPED_TRACE(path);
    const TPcm pcm = ReadWave(Assets().at(path));
    EXPECT_EQ(pcm.Rate, 22050);
    EXPECT_EQ(pcm.Channels, 1);
    // At 22050 frames a second the limits below mean more than 441 and fewer than 11025 frames.
    const double seconds = static_cast<double>(pcm.Frames()) / pcm.Rate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 0.5);
    float peak = 0;
    for (const float sample : pcm.Samples) peak = std::max(peak, std::abs(sample));
    // The sound must be loud enough to be heard; silence of the right length would pass the other
    // checks.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.9f);                           // headroom: no clipping
    EXPECT_LT(std::abs(pcm.Samples.back()), 0.01f);  // faded out, no click at the end
  }
}

TEST(DemoAssetsTest, TwoRunsGiveTheSameBytes) {
  const std::vector<TDemoAsset> again = MakeDemoAssets();
  // Comes first because the loop looks up only what the second run made; an asset made by the
  // first run alone shows only in the count.
  ASSERT_EQ(again.size(), Assets().size());
  for (const TDemoAsset& asset : again)
    EXPECT_EQ(asset.Bytes, Assets().at(asset.Path)) << asset.Path;
}

// A warning counts as a failure of the calling test, yet the bytes are still returned, so the
// later checks run and may tell more.
std::vector<uint8_t> BuiltFromJson(const std::filesystem::path& json) {
  std::ifstream in(json);
  std::vector<std::string> warnings;
  std::vector<uint8_t> bytes = BuildDataFile(Json::parse(in), warnings);
  for (const std::string& warning : warnings) ADD_FAILURE() << json << ": " << warning;
  return bytes;
}

TEST(DemoAssetsTest, DemoBuiltFromItsJsonAndAssetsPassesTheCheck) {
  TempFolder game;
  int dataFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZENVAL_DEMO_SOURCE)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == ".json") {
      const std::vector<uint8_t> bytes = BuiltFromJson(path);
      std::ofstream(game.File(path.stem().string()), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      ++dataFiles;
    } else {
      std::filesystem::copy_file(path, game.File(path.filename().string()));
    }
  }
  EXPECT_EQ(dataFiles, 4);  // database, map tree, two maps
  WriteDemoAssets(game.Path());

  std::ostringstream report;
  EXPECT_EQ(CheckGame(game.Path(), report), 0);
  EXPECT_EQ(report.str(), "text: code page 932 (detected)\n");

  // The check passes over names left empty, so the database must name the generated files.
  TLcfDataBase db;
  db.LoadFromFile(game.File(kDataBaseFileName));
  const TLcfSystem& system = db.System;
  for (const auto& [file, name] : std::initializer_list<std::pair<std::string, std::string>>{
           {"System/system.png", system.SystemName},
           {"Title/title.png", system.TitleName},
           {"GameOver/gameover.png", system.GameOverName},
           {"Music/title.mid", system.TitleMusic.Name},
           {"Sound/cursor.wav", system.CursorSound.Name},
           {"Sound/decide.wav", system.DecisionSound.Name},
           {"Sound/cancel.wav", system.CancelSound.Name},
           {"Sound/buzzer.wav", system.BuzzerSound.Name}}) {
    EXPECT_EQ(std::filesystem::path(file).stem().string(), name) << file;
  }
  EXPECT_EQ(db.ChipSets.ItemById(1).GraphicName, "world");
  EXPECT_EQ(db.Vocabulary.Text(114), "New Game");
  EXPECT_EQ(db.Vocabulary.Text(115), "Continue");
  EXPECT_EQ(db.Vocabulary.Text(117), "End");
}

}  // namespace
}  // namespace zenval
