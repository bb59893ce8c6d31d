#include "windows/GR_System.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "graphics/AuroraPng.h"
#include "support/NamedCase.h"
#include "support/PlayerRun.h"
#include "support/TestGlyphSource.h"
#include "windows/SkinSample.h"

namespace zenval {
namespace {

class SystemGraphicTest : public ::testing::Test {
 protected:
  // The skin is put in the map before LoadGraphics, which is what makes the loader look it up.
  SystemGraphicTest() : System(Glyphs, Loader(), ExFontImage) {
    Pictures["System/skin"] = SampleSkin();
    System.LoadGraphics("skin", "", "");
  }

  // Keys have the form "System/skin". The request is recorded before the lookup, and at() throws
  // for a picture the test did not supply, so an unexpected request cannot pass as an empty
  // picture.
  TPictureLoader Loader() {
    return [this](TResourceFolder folder, std::string_view name) {
      Requests.push_back(std::string(ResourceFolderName(folder)) + "/" + std::string(name));
      return Pictures.at(Requests.back());
    };
  }

  TTestGlyphSource Glyphs;
  Image8 ExFontImage = SampleExFont();
  std::map<std::string, Image8> Pictures;
  std::vector<std::string> Requests;
  // Members are constructed in the order they are declared. System has to stay below the glyph
  // source, the EXFONT picture, the map and the request list, since its constructor takes the
  // first two and a loader that uses the others.
  TLcfSystemGraphic System;
  TAuroraSheet Window;
};

// A character the test expects: a glyph code (or an EXFONT letter) at a pen position.
struct TPlaced {
  // Used when ExFontLetter is 0; otherwise the letter decides the glyph. Two-byte characters hold
  // the lead byte in the high half, as in 0x82A0.
  uint16_t Code = 0;
  char ExFontLetter = 0;
  // Offset from the start of the text; the test adds the pen's starting x of 4.
  int X = 0;
};

struct TextCase {
  const char* Name;
  std::string Text;
  std::vector<TPlaced> Expected;
};

class DrawTextTest : public SystemGraphicTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DrawTextTest, CompositesEachCharacterAtItsPen) {
  const Image8 skin = SampleSkin();
  Window.SetSize(80, 20);
  System.DrawText(Window, 4, 1, GetParam().Text, 0);
  TExpected expected(80, 20);
  // Glyphs are composited in text order, so where a shadow reaches into the next character's area,
  // the later glyph wins here as it must in DrawText.
  for (const TPlaced& placed : GetParam().Expected) {
    const TGlyph glyph = placed.ExFontLetter ? SampleExFontGlyph(ExFontImage, placed.ExFontLetter)
                                             : Glyphs.Glyph(placed.Code, 0);
    expected.Glyph(skin, glyph, 4 + placed.X, 1, 0, 48);
  }
  EXPECT_EQ(SheetPixels(Window), expected.Pixels);
}

// The pen moves 6 pixels for a one-byte character, 12 for a two-byte or EXFONT one and 3 for \x01:
// in ThinSpace, A stands at 3 and B at 3 + 6 + 3 + 3 = 15. A dollar sign before a letter selects
// EXFONT, a doubled one draws a single dollar, and one before a digit or at the end draws itself.
// A lead byte joins whatever byte follows, so 0x82 and 'B' give 0x8242, but draws nothing at the
// end. The literals are split because a hex escape would swallow a following A or B.
INSTANTIATE_TEST_SUITE_P(
    Texts, DrawTextTest,
    ::testing::Values(
        TextCase{"HalfWidth", "AB", {{'A', 0, 0}, {'B', 0, 6}}},
        TextCase{"ThinSpace",
                 "\x01"
                 "A\x01\x01"
                 "B",
                 {{'A', 0, 3}, {'B', 0, 15}}},
        TextCase{"TwoByte",
                 "\x82\xA0"
                 "A",
                 {{0x82A0, 0, 0}, {'A', 0, 12}}},
        TextCase{"TrailByteBackslash",
                 "\x83\x5C"
                 "A",
                 {{0x835C, 0, 0}, {'A', 0, 12}}},
        TextCase{"ExFontLetters", "$Ab$z", {{0, 'A', 0}, {'b', 0, 12}, {0, 'z', 18}}},
        TextCase{"DoubleDollar", "$$1", {{'$', 0, 0}, {'1', 0, 6}}},
        TextCase{"DollarDigit", "$1", {{'$', 0, 0}, {'1', 0, 6}}},
        TextCase{"TrailingDollar", "A$", {{'A', 0, 0}, {'$', 0, 6}}},
        TextCase{"StrayLeadByteAtEnd", "A\x82", {{'A', 0, 0}}},
        TextCase{"LeadTakesAnyNextByte",
                 "A\x82"
                 "B",
                 {{'A', 0, 0}, {0x8242, 0, 6}}},
        TextCase{"LaterTextCoversShadow", "\x88\x9F\x88\x9F", {{0x889F, 0, 0}, {0x889F, 0, 12}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SystemGraphicTest, TextIsSplitIntoCharactersAsTheGlyphSourcesCodePageReadsIt) {
  const Image8 skin = SampleSkin();
  const struct {
    const char* Page;
    std::string Text;
    std::vector<TPlaced> Expected;
  } cases[] = {
      {"1252",
       "Caf\xE9\x82"
       "A",
       {{'C', 0, 0}, {'a', 0, 6}, {'f', 0, 12}, {0xE9, 0, 18}, {0x82, 0, 24}, {'A', 0, 30}}},
      {"932", "\xC7\xD1", {{0xC7, 0, 0}, {0xD1, 0, 6}}},
      {"949", "\xC7\xD1", {{0xC7D1, 0, 0}}},
      {"949", "A\xC7", {{'A', 0, 0}}},  // a lead byte at the end
  };
  for (const auto& c : cases) {
    Glyphs.Page = *TTextEncoding::Named(c.Page);
    TAuroraSheet window;
    window.SetSize(80, 20);
    System.DrawText(window, 4, 1, c.Text, 0);
    TExpected expected(80, 20);
    for (const TPlaced& placed : c.Expected)
      expected.Glyph(skin, Glyphs.Glyph(placed.Code, 0), 4 + placed.X, 1, 0, 48);
    EXPECT_EQ(SheetPixels(window), expected.Pixels) << c.Page << " " << c.Text;
  }
}

struct ColorCase : TNamedCase {
  int Color;
  int CellX;
  int CellY;
};

class TextColorTest : public SystemGraphicTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(TextColorTest, SamplesTheColourCell) {
  const Image8 skin = SampleSkin();
  Window.SetSize(40, 20);
  System.DrawText(Window, 2, 0, "\x82\xA0", GetParam().Color);
  TExpected expected(40, 20);
  expected.Glyph(skin, Glyphs.Glyph(0x82A0, 0), 2, 0, GetParam().CellX, GetParam().CellY);
  EXPECT_EQ(SheetPixels(Window), expected.Pixels);
}

INSTANTIATE_TEST_SUITE_P(Colors, TextColorTest,
                         ::testing::Values(ColorCase{{"Color0"}, 0, 0, 48},
                                           ColorCase{{"Color7"}, 7, 112, 48},
                                           ColorCase{{"Color13OnTheSecondRow"}, 13, 48, 64},
                                           ColorCase{{"Color25WrapsToColor5"}, 25, 80, 48},
                                           ColorCase{{"ColorMinus1IsColor19"}, -1, 144, 64},
                                           ColorCase{{"ColorMinus12IsColor8"}, -12, 128, 48}),
                         TCaseName());

// Loading a second skin replaces the one from the fixture, so the glyph must be composited with
// the new skin's pixels and without a shadow.
TEST_F(SystemGraphicTest, AShadowIndexOfZeroDrawsNoShadow) {
  Pictures["System/plain"] = SampleSkin(0);
  System.LoadGraphics("plain", "", "");
  Window.SetSize(40, 20);
  System.DrawText(Window, 0, 0, "\x82\xA0", 0);
  TExpected expected(40, 20);
  expected.Glyph(SampleSkin(0), Glyphs.Glyph(0x82A0, 0), 0, 0, 0, 48);
  EXPECT_EQ(SheetPixels(Window), expected.Pixels);
}

TEST_F(SystemGraphicTest, MinchoAsksTheSourceForTheSecondFont) {
  System.SetFont(true);
  Window.SetSize(40, 20);
  System.DrawText(Window, 0, 0, "\x82\xA0", 0);
  TExpected expected(40, 20);
  // The glyph source's second argument is the font: 1 here, where the other tests expect 0.
  expected.Glyph(SampleSkin(), Glyphs.Glyph(0x82A0, 1), 0, 0, 0, 48);
  EXPECT_EQ(SheetPixels(Window), expected.Pixels);
}

struct FitCase {
  const char* Name;
  std::string Text;
  int X;
  bool Drawn;
};

class TextFitTest : public SystemGraphicTest, public ::testing::WithParamInterface<FitCase> {};

// On a 320-wide sheet a character of n bytes fits while x < 320 - 6n - 6; the closing marks
// also at exactly that x.
TEST_P(TextFitTest, DrawsOnlyWhatFits) {
  Window.SetSize(320, 20);
  System.DrawText(Window, GetParam().X, 0, GetParam().Text, 0);
  bool drawn = false;
  // One non-zero index is enough to count as drawn; the sheet holds index 0 where no text has been
  // put.
  for (uint8_t index : SheetPixels(Window)) drawn = drawn || index != 0;
  EXPECT_EQ(drawn, GetParam().Drawn);
}

// A two-byte character has its limit at 320 - 12 - 6 = 302, so 301 fits and 302 does not, except
// for the two closing marks. A one-byte character has its limit at 308. The width counted is not
// always the length of the text: "$A" counts as two bytes, while "$$" counts as one.
INSTANTIATE_TEST_SUITE_P(Fits, TextFitTest,
                         ::testing::Values(FitCase{"FullWidthAt301", "\x82\xA0", 301, true},
                                           FitCase{"FullWidthAt302", "\x82\xA0", 302, false},
                                           FitCase{"FullStopAt302", "\x81\x42", 302, true},
                                           FitCase{"CommaAt302", "\x81\x41", 302, true},
                                           FitCase{"FullStopAt303", "\x81\x42", 303, false},
                                           FitCase{"HalfWidthAt307", "A", 307, true},
                                           FitCase{"HalfWidthAt308", "A", 308, false},
                                           FitCase{"ExFontCountsTwoBytes", "$A", 302, false},
                                           FitCase{"DoubleDollarCountsOne", "$$", 307, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Text that crosses an edge of the sheet leaves exactly the part inside: the same pixels as
// drawing into a larger sheet and cutting the window out of it.
TEST_F(SystemGraphicTest, TextIsClippedToEverySheetEdge) {
  const std::string text =
      "\x82\xA0"
      "AB";
  TAuroraSheet large;
  large.SetSize(60, 40);
  Window.SetSize(30, 10);
  // On the ten-row sheet, y 6 starts four rows above the bottom edge and y -8 starts eight rows
  // above the top. The x of -5 cuts the first character at the left.
  for (int y : {6, -8}) {
    // The large sheet is drawn with an offset of (20, 10), so its pixel (20 + x, 10 + y)
    // corresponds to (x, y) of the small one, and the text starts well inside it.
    System.DrawText(large, 20 - 5, 10 + y, text, 3);
    System.DrawText(Window, -5, y, text, 3);
  }
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 30; ++x) {
      ASSERT_EQ(Window.ScanLine(y)[x], large.ScanLine(10 + y)[20 + x]) << x << "," << y;
    }
  }
}

// PieceX and PieceY locate the 8x8 piece in the skin; AtX and AtY are relative to the corner of
// the frame or cursor being drawn.
struct PlacedPiece {
  int PieceX, PieceY, AtX, AtY;
};

struct FrameCase {
  const char* Name;
  int Width;
  int Height;
  std::vector<PlacedPiece> Pieces;
};

class DrawFrameTest : public SystemGraphicTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DrawFrameTest, LaysThePiecesInOrder) {
  const FrameCase& frame = GetParam();
  Window.SetSize(40, 40);
  System.DrawFrame(Window, 2, 3, frame.Width, frame.Height);
  TExpected expected(40, 40);
  // The list is in drawing order, which matters wherever pieces overlap.
  for (const PlacedPiece& p : frame.Pieces) {
    expected.Piece(SampleSkin(), p.PieceX, p.PieceY, 2 + p.AtX, 3 + p.AtY);
  }
  EXPECT_EQ(SheetPixels(Window), expected.Pixels);
}

// Edges come first and corners last. At width 20 the edge piece covers columns 8 to 15 and the
// right corner starts at 12, so the corner must hide the edge's last four columns. At width 32
// there is room for two edge pieces, and they alternate: the one from x 48 first, then the one
// from x 40. A width of 7 cannot hold a corner, and nothing at all is drawn.
INSTANTIATE_TEST_SUITE_P(
    Frames, DrawFrameTest,
    ::testing::Values(FrameCase{"CornersOnly",
                                16,
                                16,
                                {{32, 0, 0, 0}, {56, 0, 8, 0}, {32, 24, 0, 8}, {56, 24, 8, 8}}},
                      FrameCase{"OneEdgeUnderTheCorner",
                                20,
                                16,
                                {{48, 0, 8, 0},
                                 {48, 24, 8, 8},
                                 {32, 0, 0, 0},
                                 {56, 0, 12, 0},
                                 {32, 24, 0, 8},
                                 {56, 24, 12, 8}}},
                      FrameCase{"AlternatingEdges",
                                32,
                                24,
                                {{48, 0, 8, 0},
                                 {48, 24, 8, 16},
                                 {40, 0, 16, 0},
                                 {40, 24, 16, 16},
                                 {32, 16, 0, 8},
                                 {56, 16, 24, 8},
                                 {32, 0, 0, 0},
                                 {56, 0, 24, 0},
                                 {32, 24, 0, 16},
                                 {56, 24, 24, 16}}},
                      FrameCase{"TooNarrow", 7, 16, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The last argument picks the cursor's animation frame; frame 1 is cut from the skin at x 96. A
// 24x24 cursor needs exactly one piece for the middle, each edge and each corner.
TEST_F(SystemGraphicTest, CursorFillsItsMiddleThenEdgesThenCorners) {
  Window.SetSize(40, 40);
  System.DrawCursor(Window, Rect::Sized(1, 2, 24, 24), 1);
  TExpected expected(40, 40);
  const std::vector<PlacedPiece> pieces = {{112, 16, 8, 8}, {112, 0, 8, 0},   {112, 24, 8, 16},
                                           {96, 16, 0, 8},  {120, 16, 16, 8}, {96, 0, 0, 0},
                                           {120, 0, 16, 0}, {96, 24, 0, 16},  {120, 24, 16, 16}};
  for (const PlacedPiece& p : pieces)
    expected.Piece(SampleSkin(), p.PieceX, p.PieceY, 1 + p.AtX, 2 + p.AtY);
  EXPECT_EQ(SheetPixels(Window), expected.Pixels);
}

TEST_F(SystemGraphicTest, WallpaperStretchesOrTilesIncludingIndexZero) {
  const Image8 skin = SampleSkin();
  for (int mode : {0, 1}) {
    System.WallpaperMode = mode;
    Window.SetSize(70, 40);
    // Filling with 255 first shows whether index 0 is really written: a draw that treated it as
    // transparent would leave 255 behind.
    Window.FillRect(Window.GetBounds(), 255);
    System.DrawWallpaper(Window, 1, 2, 64, 36);
    for (int i = 0; i < 36; ++i) {
      for (int j = 0; j < 64; ++j) {
        // Mode 0 stretches the 32x32 tile over 64x36, so column 63 reads 31 and row 35 reads 35 *
        // 32 / 36 = 31. Mode 1 repeats the tile, so column 33 reads 1.
        const uint8_t want = mode == 0 ? At(skin, j / 2, i * 32 / 36) : At(skin, j % 32, i % 32);
        ASSERT_EQ(Window.ScanLine(2 + i)[1 + j], want) << mode << ":" << j << "," << i;
      }
    }
    // The row above the wallpaper's top edge must keep the fill.
    EXPECT_EQ(Window.ScanLine(1)[1], 255);
  }
}

TEST_F(SystemGraphicTest, EmptySecondSkinAndFrameNamesGiveClearedSheets) {
  Pictures["System2/battle"] = Blank8(80, 96);
  // Column 3 holds its own row number plus one, so a copied pixel tells which row it came from and
  // is never 0.
  for (int y = 0; y < 96; ++y) At(Pictures["System2/battle"], 3, y) = static_cast<uint8_t>(y + 1);
  Pictures["Frame/frame"] = Blank8(320, 240);
  At(Pictures["Frame/frame"], 5, 6) = 9;
  System.LoadGraphics("skin", "battle", "frame");
  // 65 marks row 64 and 80 marks row 79, so the gauge sheet is the 16-row strip of the second skin
  // that starts at row 64.
  EXPECT_EQ(System.Skin2Gauge.ScanLine(0)[3], 65);
  EXPECT_EQ(System.Skin2Gauge.ScanLine(15)[3], 80);
  EXPECT_EQ(System.FrameSheet.ScanLine(6)[5], 9);

  // Clearing the list leaves just the second load's requests. Empty names must not reach the
  // loader, and the sheets filled by the first load must be blanked rather than keep the old
  // battle skin and frame.
  Requests.clear();
  System.LoadGraphics("skin", "", "");
  EXPECT_EQ(Requests, std::vector<std::string>{"System/skin"});
  EXPECT_TRUE(System.Skin2.IsBlank(System.Skin2.GetBounds()));
  EXPECT_TRUE(System.Skin2Gauge.IsBlank(System.Skin2Gauge.GetBounds()));
  EXPECT_TRUE(System.FrameSheet.IsBlank(System.FrameSheet.GetBounds()));
}

TEST(ResourcePictureLoaderTest, LoadsTheGamesSkinAndFailsForAMissingOne) {
  TempFolder game;
  std::filesystem::create_directories(game.File("System"));
  const std::vector<uint8_t> png = WritePng(SampleSkin());
  std::ofstream(game.File("System/skin.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  TResourceLookup lookup(game.Path() + "/", game.File("package/"));
  TTestGlyphSource glyphs;
  TLcfSystemGraphic system(glyphs, ResourcePictureLoader(lookup), SampleExFont());
  system.LoadGraphics("skin", "", "");
  const Image8 skin = SampleSkin();
  for (int y = 0; y < 80; ++y) {
    ASSERT_TRUE(std::equal(system.Skin.ScanLine(y), system.Skin.ScanLine(y) + 160,
                           skin.Pixels.begin() + 160 * y));
  }
  EXPECT_ANY_THROW(system.LoadGraphics("missing", "", ""));
  // Names that would leave the folder are found nowhere and opened nowhere: not as
  // System/../System/skin.png under the bare name, nor as the absolute path.
  for (const std::string& name :
       {std::string("../System/skin.png"), game.File("System/skin.png")}) {
    try {
      system.LoadGraphics(name, "", "");
      ADD_FAILURE() << name << " loaded";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("Cannot open"), std::string::npos) << error.what();
    }
  }
}

TEST_F(SystemGraphicTest, BackgroundColorIsThePaletteColourOfPixelZeroThirtyTwo) {
  const uint8_t index = At(SampleSkin(), 0, 32);
  // The sample palette is computed from the index, and the result is packed as 0xRRGGBB. Index 10
  // would give red 10, green 245 and blue 370 - 256 = 114, which is 0x0AF572; the uint8_t cast
  // does that wrapping.
  const uint32_t want =
      uint32_t{index} << 16 | uint32_t{uint8_t(255 - index)} << 8 | uint8_t(index * 37);
  EXPECT_EQ(System.BackgroundColor(), want);
}

// Board drawing: the pixels a sheet piece leaves on a board cleared to a marker colour.
class BoardDrawTest : public SystemGraphicTest {
 protected:
  static constexpr uint16_t kMarker = 0x1234;
  // Both boards start out identical. System draws on Board while ExpectPiece draws on Expected, so
  // a stray or missing pixel shows against the marker colour.
  BoardDrawTest() {
    Board.SetSize(80, 40);
    Expected.SetSize(80, 40);
    for (TAuroraBoard* board : {&Board, &Expected}) {
      for (int y = 0; y < 40; ++y) std::fill(board->ScanLine(y), board->ScanLine(y) + 80, kMarker);
    }
    Pictures["System2/battle"] = Blank8(80, 96);
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 80; ++x)
        At(Pictures["System2/battle"], x, y) = static_cast<uint8_t>(x + 3 * y);
    }
    Pictures["System2/battle"].Palette = SampleSkin().Palette;
    System.LoadGraphics("skin", "battle", "");
  }
  // Sheet piece `piece` at (x, y), index 0 left out.
  void ExpectPiece(const TAuroraSheet& sheet, const Rect& piece, int x, int y) {
    for (int i = 0; i < piece.Height(); ++i) {
      for (int j = 0; j < piece.Width(); ++j) {
        const uint8_t index = sheet.ScanLine(piece.Top + i)[piece.Left + j];
        if (index != 0) Expected.ScanLine(y + i)[x + j] = sheet.ColorTable()[index];
      }
    }
  }
  // Reads a board as one run of 80 * 40 pixels, the size set in the constructor.
  std::vector<uint16_t> Pixels(const TAuroraBoard& board) {
    return std::vector<uint16_t>(board.Pixels(), board.Pixels() + 80 * 40);
  }
  TAuroraBoard Board;
  TAuroraBoard Expected;
};

TEST_F(BoardDrawTest, TimerShowsMinutesAndSecondsAndBlinksTheColon) {
  // At 60 frames a second, 3900 frames are 65 seconds, shown as 01 05. The colon is absent at the
  // start of a second and present at its half, frame 3930. The boards are not cleared between the
  // rounds, so the round without the colon has to come first.
  for (int frames : {3900, 3930}) {
    System.DrawTimer(Board, 2, 3, frames);
    // Position 2 is left out because it belongs to the colon, at x 2 + 8 * 2 = 18.
    for (auto [position, digit] : {std::pair{0, 0}, {1, 1}, {3, 0}, {4, 5}}) {
      ExpectPiece(System.Skin, Rect::Sized(32 + 8 * digit, 32, 8, 16), 2 + 8 * position, 3);
    }
    if (frames == 3930) ExpectPiece(System.Skin, Rect::Sized(112, 32, 8, 16), 18, 3);
    EXPECT_EQ(Pixels(Board), Pixels(Expected)) << frames;
  }
}

TEST_F(BoardDrawTest, ArrowsIconsAndDigits) {
  System.DrawUpArrow(Board, 0, 0);
  System.DrawDownArrow(Board, 16, 0);
  System.DrawIcon(Board, 32, 0, 3, 2);
  System.DrawNumber(Board, 40, 20, 407);
  ExpectPiece(System.Skin, Rect::Sized(40, 8, 16, 8), 0, 0);
  ExpectPiece(System.Skin, Rect::Sized(40, 16, 16, 8), 16, 0);
  // Icon column 3, row 2 lies at x 128 + 3 * 8 = 152, y 2 * 8 = 16 of the skin.
  ExpectPiece(System.Skin, Rect::Sized(152, 16, 8, 8), 32, 0);
  // The zero inside 407 has to be drawn as a digit, not skipped.
  for (auto [i, digit] : {std::pair{0, 4}, {1, 0}, {2, 7}}) {
    ExpectPiece(System.Skin2, Rect::Sized(8 * digit, 80, 8, 16), 40 + 8 * i, 20);
  }
  EXPECT_EQ(Pixels(Board), Pixels(Expected));
}

TEST_F(BoardDrawTest, ScreenFrameCoversTheBoardButItsIndexZero) {
  Pictures["Frame/frame"] = Blank8(320, 240);
  At(Pictures["Frame/frame"], 5, 6) = 9;
  // The bottom right pixel of the board: the 320x240 frame is larger than the board, and its
  // visible part must reach the last row and column.
  At(Pictures["Frame/frame"], 79, 39) = 10;
  Pictures["Frame/frame"].Palette = SampleSkin().Palette;
  System.LoadGraphics("skin", "battle", "frame");
  System.DrawScreenFrame(Board);
  ExpectPiece(System.FrameSheet, Rect(0, 0, 80, 40), 0, 0);
  EXPECT_EQ(Pixels(Board), Pixels(Expected));
}

TEST_F(BoardDrawTest, AirshipShadowTakesAQuarterOfAlphaAsOpacity) {
  // 3 / 4 is 0 in whole numbers, so the board must stay untouched.
  System.DrawShadow(Board, 10, 5, 3);  // opacity 0
  EXPECT_EQ(Pixels(Board), Pixels(Expected));
  // 1023 / 4 is 255, full opacity, so both shadow pieces appear as plain copies, the second laid
  // over the first.
  System.DrawShadow(Board, 10, 5, 1023);
  ExpectPiece(System.Skin, Rect::Sized(128, 32, 16, 16), 10, 5);
  ExpectPiece(System.Skin, Rect::Sized(144, 32, 16, 16), 10, 5);
  EXPECT_EQ(Pixels(Board), Pixels(Expected));
  // The opacity is set on the shared skin sheet. It must be back at 255 afterwards, or later
  // drawing from that sheet would be faded.
  EXPECT_EQ(System.Skin.Opacity(), 255);
}

struct CursorCase : TNamedCase {
  int Tick;
  int Frame;
};

class BattleCursorTest : public BoardDrawTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(BattleCursorTest, RunsFramesZeroOneTwoOne) {
  System.DrawBattleCursor(Board, 0, 0, GetParam().Tick);
  // The second cursor runs through the same frames, taken from the row of pieces 16 pixels lower.
  System.DrawBattleCursor2(Board, 20, 0, GetParam().Tick);
  ExpectPiece(System.Skin2, Rect::Sized(16 * GetParam().Frame, 0, 16, 16), 0, 0);
  ExpectPiece(System.Skin2, Rect::Sized(16 * GetParam().Frame, 16, 16, 16), 20, 0);
  EXPECT_EQ(Pixels(Board), Pixels(Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, BattleCursorTest,
    ::testing::Values(CursorCase{{"Tick0"}, 0, 0}, CursorCase{{"Tick19"}, 19, 0},
                      CursorCase{{"Tick20"}, 20, 1}, CursorCase{{"Tick40"}, 40, 2},
                      CursorCase{{"Tick60"}, 60, 1}, CursorCase{{"Tick79"}, 79, 1},
                      CursorCase{{"Tick80StartsOver"}, 80, 0}),
    TCaseName());

// A gauge of fill 16 shows the charging piece unstretched over the first 16 columns; a full one
// draws the full piece's first column at the left and its last at column 24.
TEST_F(BoardDrawTest, GaugeChoosesTheFillPieceByFill) {
  // Gauge pieces start at y 32 with 16 rows for each kind, so kind 2 is at row 64.
  const int row = 32 + 16 * 2;
  System.DrawGauge(Board, 20, 0, 2, 16);
  System.DrawGauge(Board, 20, 20, 2, 25);
  // The end pieces sit outside the 25-column bar: the left one at 20 - 16 = 4, the right one at 20
  // + 25 = 45.
  ExpectPiece(System.Skin2, Rect::Sized(0, row, 16, 16), 4, 0);
  ExpectPiece(System.Skin2, Rect::Sized(32, row, 16, 16), 45, 0);
  ExpectPiece(System.Skin2, Rect::Sized(48, row, 16, 16), 20, 0);
  // Selected columns are compared instead of whole boards: the last of the 16 filled ones and the
  // first of each end piece.
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(Board.ScanLine(y)[20 + 15], Expected.ScanLine(y)[20 + 15]);
    EXPECT_EQ(Board.ScanLine(y)[4], Expected.ScanLine(y)[4]);
    EXPECT_EQ(Board.ScanLine(y)[45], Expected.ScanLine(y)[45]);
    // The full piece starts at column 64 of the second skin. Stretched from 16 to 25 columns, its
    // column 0 lands on x 20 and its column 15 on x 44, since 24 * 16 / 25 is 15.
    const uint8_t first = System.Skin2.ScanLine(row + y)[64];
    const uint8_t last = System.Skin2.ScanLine(row + y)[79];
    // Index 0 is transparent and would show what lies beneath, so such rows say nothing about the
    // piece.
    if (first != 0) {
      EXPECT_EQ(Board.ScanLine(20 + y)[20], System.Skin2.ColorTable()[first]);
    }
    if (last != 0) {
      EXPECT_EQ(Board.ScanLine(20 + y)[44], System.Skin2.ColorTable()[last]);
    }
  }
}

}  // namespace
}  // namespace zenval
