#include "graphics/GR_CharSet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/ChipSetFixture.h"

namespace zenval {
namespace {

// A 288 × 256 picture: index 1 everywhere, palette entry 1 white, or with frameCoded each frame
// filled with 1 + its column (0 … 11) + 12 × its row (0 … 7), drawn as that board word.
Image8 CharacterPicture(bool frameCoded) {
  Image8 image;
  image.Width = 288;
  image.Height = 256;
  image.Pixels.assign(288 * 256, 1);
  if (frameCoded) {
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 288; ++x)
        image.Pixels[y * 288 + x] = static_cast<uint8_t>(1 + x / 24 + 12 * (y / 32));
    SetWordPalette(image);
  } else {
    image.Palette[4] = image.Palette[5] = image.Palette[6] = 255;
  }
  return image;
}

class CharSetGraphicTest : public ::testing::Test {
 protected:
  CharSetGraphicTest()
      : CharSets([this](std::string_view name) -> Image8 {
          ++Loads;
          if (name == "missing") throw std::runtime_error("no such character set");
          return CharacterPicture(name == "coded");
        }) {
    Board.SetSize(100, 120);
  }

  std::vector<uint16_t> Column(int x) const {
    std::vector<uint16_t> column;
    for (int y = 0; y < Board.Height(); ++y) column.push_back(Board.ScanLine(y)[x]);
    return column;
  }

  int Loads = 0;
  TLcfCharSetGraphic CharSets;
  TAuroraBoard Board;
};

// A white sprite on black at (50, 100): rows 68 … 99, with `full` rows at the full opacity's
// word and the rest at the half opacity's.
TEST_F(CharSetGraphicTest, BushModesThinTheLowerRows) {
  const struct {
    int BushMode, Level, FullRows;
    uint16_t Full, Half;
  } cases[] = {
      {0, 0, 32, 0xFFFF, 0},      {1, 0, 21, 0xFFFF, 0x7BEF},
      {2, 0, 16, 0xFFFF, 0x7BEF}, {3, 0, 0, 0, 0x7BEF},
      {1, 7, 21, 0x2965, 0x10A2}, {0, 9, 32, 0x2965, 0},
      {0, -2, 32, 0xFFFF, 0},     {4, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0},
  };
  const int index = CharSets.Acquire("white");
  for (const auto& c : cases) {
    Board.Clear();
    CharSets.TransparencyLevel = c.Level;
    CharSets.DrawCharacter(Board, 50, 100, index, 0, 0, 0, c.BushMode);
    std::vector<uint16_t> expected(120, 0);
    const bool drawn = c.BushMode >= 0 && c.BushMode <= 3;
    for (int row = 0; row < 32 && drawn; ++row)
      expected[68 + row] = row < c.FullRows ? c.Full : c.Half;
    EXPECT_EQ(Column(38), expected) << "bush mode " << c.BushMode << ", level " << c.Level;
    EXPECT_EQ(Column(61), expected) << "bush mode " << c.BushMode << ", level " << c.Level;
    EXPECT_EQ(Column(37), std::vector<uint16_t>(120, 0));
    EXPECT_EQ(Column(62), std::vector<uint16_t>(120, 0));
  }
}

// The frame's code: 1 + (character mod 4) × 3 + frame + 12 × ((character div 4) × 4 + direction).
TEST_F(CharSetGraphicTest, EachCharacterDirectionAndPatternDrawsItsFrame) {
  const struct {
    int Character, Direction, Pattern, Code;
  } cases[] = {
      {0, 0, 0, 1},  {0, 0, 1, 2},  {0, 0, 2, 3},  {0, 0, 3, 2},  {1, 0, 0, 4},    {3, 1, 2, 24},
      {4, 0, 0, 49}, {5, 2, 2, 78}, {7, 3, 1, 95}, {9, 5, 7, 95}, {-3, -1, -1, 1},
  };
  const int index = CharSets.Acquire("coded");
  for (const auto& c : cases) {
    CharSets.DrawCharacter(Board, 12, 32, index, c.Character, c.Direction, c.Pattern, 0);
    EXPECT_EQ(Board.ScanLine(0)[0], c.Code)
        << c.Character << " " << c.Direction << " " << c.Pattern;
    EXPECT_EQ(Board.ScanLine(31)[23], c.Code);
  }
}

TEST_F(CharSetGraphicTest, PatternThreeIsPatternOneByteForByte) {
  const int index = CharSets.Acquire("coded");
  TAuroraBoard other;
  other.SetSize(100, 120);
  CharSets.DrawCharacter(Board, 40, 60, index, 6, 2, 1, 1);
  CharSets.DrawCharacter(other, 40, 60, index, 6, 2, 3, 1);
  EXPECT_EQ(std::vector<uint16_t>(Board.Pixels(), Board.Pixels() + 100 * 120),
            std::vector<uint16_t>(other.Pixels(), other.Pixels() + 100 * 120));
  CharSets.DrawCharacter(other, 40, 60, index, 6, 2, 2, 1);
  EXPECT_NE(Board.ScanLine(40)[40], other.ScanLine(40)[40]);
}

TEST_F(CharSetGraphicTest, GreyOnlyChangesTheToneOfTheFirstControl) {
  const int index = CharSets.Acquire("white");
  TAuroraSheet& sheet = *CharSets.SheetAt(index);
  sheet.SetPaletteEntry(1, 255, 0, 0);
  sheet.ColorControl1().SetFlash(31, 31, 31, 0, false);
  sheet.ColorControl1().SetFlash(10, 20, 30, 0, true);
  CharSets.Grayscale = true;
  CharSets.DrawCharacter(Board, 50, 100, index, 0, 0, 0, 0);
  EXPECT_EQ(Board.ScanLine(80)[50], 0x4A49);
  EXPECT_EQ(sheet.ColorControl1().FlashRed(), 10);
  EXPECT_EQ(sheet.ColorControl1().FlashBlue(), 30);
  CharSets.Grayscale = false;
  CharSets.DrawCharacter(Board, 50, 100, index, 0, 0, 0, 0);
  EXPECT_EQ(Board.ScanLine(80)[50], 0xF800);
}

TEST_F(CharSetGraphicTest, IndexZeroShowsOnlyWithoutTransparency) {
  const int index = CharSets.Acquire("white");
  CharSets.SheetAt(index)->ScanLine(5)[5] = 0;
  Board.FillRect(Rect(0, 0, 100, 120), 0x0000FF);
  CharSets.Transparent = true;
  CharSets.DrawCharacter(Board, 12, 32, index, 0, 0, 0, 0);
  EXPECT_EQ(Board.ScanLine(5)[5], 0x001F);
  EXPECT_EQ(Board.ScanLine(5)[6], 0xFFFF);
  CharSets.Transparent = false;
  CharSets.DrawCharacter(Board, 12, 32, index, 0, 0, 0, 0);
  EXPECT_EQ(Board.ScanLine(5)[5], 0x0000);
}

TEST_F(CharSetGraphicTest, NamesMatchWhateverTheCaseOfTheirAsciiLetters) {
  EXPECT_EQ(CharSets.Acquire("Hero"), 0);
  EXPECT_EQ(CharSets.Acquire("HERO"), 0);
  EXPECT_EQ(CharSets.IndexOf("hero"), 0);
  EXPECT_EQ(CharSets.NameAt(0), "Hero");
  EXPECT_EQ(CharSets.Acquire("\x83\x41"), 1);  // ア
  EXPECT_EQ(CharSets.Acquire("\x83\x61"), 2);  // ャ: its trail byte is a lower-case letter
  EXPECT_EQ(CharSets.Acquire("\x83\x41"
                             "A"),
            3);
  EXPECT_EQ(CharSets.IndexOf("\x83\x41"
                             "a"),
            3);
  EXPECT_EQ(CharSets.IndexOf("Heroes"), -1);
  EXPECT_EQ(Loads, 4);
}

TEST(CharSetGraphicNames, InASingleByteCodePageEveryAsciiLetterFolds) {
  TLcfCharSetGraphic western([](std::string_view) { return CharacterPicture(false); },
                             *TTextEncoding::Named("1252"));
  EXPECT_EQ(western.Acquire("\x83\x41"), 0);  // ƒA
  EXPECT_EQ(western.IndexOf("\x83\x61"), 0);  // ƒa is the same name
}

TEST_F(CharSetGraphicTest, AFailedLoadKeepsAClearedEntry) {
  EXPECT_THROW(CharSets.Acquire("missing"), std::runtime_error);
  ASSERT_EQ(CharSets.IndexOf("missing"), 0);
  EXPECT_TRUE(CharSets.SheetAt(0)->IsBlank(CharSets.SheetAt(0)->GetBounds()));
  EXPECT_EQ(CharSets.SheetAt(0)->Width(), 288);
  EXPECT_EQ(CharSets.SheetAt(1), nullptr);
  EXPECT_EQ(CharSets.SheetAt(-1), nullptr);
  CharSets.DrawCharacter(Board, 50, 100, 5, 0, 0, 0, 0);  // outside the cache: nothing
  EXPECT_EQ(Column(50), std::vector<uint16_t>(120, 0));
}

// Names "0" … "n-1", all unused except those listed.
void Fill(TLcfCharSetGraphic& charSets, int count, std::vector<int> used) {
  for (int i = 0; i < count; ++i) charSets.Acquire(std::to_string(i));
  charSets.ClearUsed();
  for (const int i : used) charSets.Acquire(std::to_string(i));
}

std::vector<std::string> Names(const TLcfCharSetGraphic& charSets) {
  std::vector<std::string> names;
  for (int i = 0; i < charSets.Count(); ++i) names.push_back(charSets.NameAt(i));
  return names;
}

std::vector<std::string> Numbers(std::vector<int> numbers) {
  std::vector<std::string> names;
  for (const int n : numbers) names.push_back(std::to_string(n));
  return names;
}

TEST(CharSetGraphicPurge, FreesUnusedSetsFromTheFrontOnlyFromTwentyNames) {
  const struct {
    const char* What;
    int Count;
    std::vector<int> Used;
    std::vector<std::string> Kept;
  } cases[] = {
      {"19 names: nothing",
       19,
       {},
       Numbers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})},
      {"20 names: the first unused one",
       20,
       {0, 3},
       Numbers({0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})},
      {"25 names: unused ones until 19 are left",
       25,
       {0, 1, 5},
       Numbers({0, 1, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})},
      {"the last entry stays",
       20,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       Numbers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})},
      {"one name", 1, {}, Numbers({0})},
  };
  for (const auto& c : cases) {
    TLcfCharSetGraphic charSets([](std::string_view) { return CharacterPicture(false); });
    Fill(charSets, c.Count, c.Used);
    charSets.Purge();
    EXPECT_EQ(Names(charSets), c.Kept) << c.What;
  }
}

// Positions move in a purge; the name finds the sheet again.
TEST(CharSetGraphicPurge, ANameFindsItsSheetAfterAPurge) {
  TLcfCharSetGraphic charSets([](std::string_view) { return CharacterPicture(false); });
  Fill(charSets, 22, {21});
  TAuroraSheet* sheet = charSets.SheetAt(21);
  charSets.Purge();
  EXPECT_EQ(charSets.Count(), 19);
  EXPECT_EQ(charSets.SheetAt(charSets.Acquire("21")), sheet);
}

}  // namespace
}  // namespace zenval
