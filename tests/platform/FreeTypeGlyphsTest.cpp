#include "platform/FreeTypeGlyphs.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/TextEncoding.h"
#include "files/Settings.h"

namespace zenval {
namespace {

TEST(SjisToJisTest, ConvertsBothHalvesOfTheTrailRange) {
  struct Case {
    uint16_t Sjis, Jis;
  };
  // Two JIS rows share a lead byte: trails up to 0x9E belong to the first row, those from 0x9F to
  // the second. For 0x889F, lead 0x88 gives row (0x88 - 0x81) * 2 + 0x21 = 0x2F, the high trail
  // moves it to 0x30, and 0x9F - 0x7E = 0x21, hence 0x3021. The pairs sit on the edges: trail 0x7F
  // is skipped, and lead 0xE0 follows directly on 0x9F.
  const Case cases[] = {
      {0x8140, 0x2121}, {0x817E, 0x215F}, {0x8180, 0x2160}, {0x819E, 0x217E},
      {0x819F, 0x2221}, {0x81FC, 0x227E}, {0x82A0, 0x2422}, {0x835C, 0x253D},
      {0x889F, 0x3021}, {0x9FFC, 0x5E7E}, {0xE040, 0x5F21}, {0xEAA4, 0x7426},
  };
  for (const Case& c : cases) EXPECT_EQ(SjisToJis(c.Sjis), c.Jis) << std::hex << c.Sjis;
}

TEST(SjisToJisTest, RejectsCodesThatAreNotTwoByteCharacters) {
  // Three bad trails (below 0x40, the gap at 0x7F, above 0xFC), then three bad leads. Zero marks
  // failure, as no valid JIS code is zero.
  for (const uint16_t sjis : {0x813F, 0x817F, 0x81FD, 0x4141, 0xA0A0, 0xFD40})
    EXPECT_EQ(SjisToJis(sjis), 0) << std::hex << sjis;
}

TEST(FontFilesTest, SettingsNameEachFileAndTheRestKeepTheirDefaults) {
  const TFontFiles defaults = FontFilesFromSettings(TIniFile::FromString(""));
  EXPECT_EQ(defaults.Gothic, "/usr/share/fonts/X11/misc/shnmk12.pcf.gz");
  EXPECT_EQ(defaults.HalfWidth, "/usr/share/fonts/X11/misc/shnm6x12r.pcf.gz");
  EXPECT_EQ(defaults.OutlineFallback, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
  EXPECT_EQ(defaults.HalfWidthFallback, "/usr/share/fonts/X11/misc/h12.pcf.gz");

  const TFontFiles files = FontFilesFromSettings(TIniFile::FromString(
      "[zenval]\nGothicFont=/g\nMinchoFont=/m\nHalfWidthFont=/h\nFallbackFont=\n"
      "OutlineFallbackFont=/o.ttf\nHalfWidthFallbackFont=/f\n"));
  EXPECT_EQ(files.Gothic, "/g");
  EXPECT_EQ(files.Mincho, "/m");
  EXPECT_EQ(files.HalfWidth, "/h");
  EXPECT_EQ(files.Fallback, "");
  EXPECT_EQ(files.OutlineFallback, "/o.ttf");
  EXPECT_EQ(files.HalfWidthFallback, "/f");
  EXPECT_EQ(FontFilesFromSettings(TIniFile::FromString("[zenval]\nMinchoFont=/m\n")).Gothic,
            defaults.Gothic);
}

TEST(FreeTypeGlyphsTest, AMissingFontFileIsAnErrorNamingIt) {
  TFontFiles files = FontFilesFromSettings(TIniFile::FromString(""));
  files.Mincho = "/nonexistent/mincho.pcf.gz";
  try {
    TFreeTypeGlyphs glyphs(files);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(files.Mincho), std::string::npos) << error.what();
  }
}

class ShinonomeTest : public testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running. The fallback font is not required here,
  // because only one test draws from it and checks for it itself.
  void SetUp() override {
    files_ = FontFilesFromSettings(TIniFile::FromString(""));
    for (const std::string& path : {files_.Gothic, files_.Mincho, files_.HalfWidth})
      if (!std::filesystem::exists(path)) GTEST_SKIP() << "xfonts-shinonome is not installed";
  }

  TFontFiles files_;
};

int InkedRows(const TGlyph& glyph) {
  int rows = 0;
  for (const uint16_t row : glyph.Rows) rows += row != 0;
  return rows;
}

// Whether every row reads the same backwards within the columns that hold ink.
bool MirrorSymmetric(const TGlyph& glyph) {
  uint16_t all = 0;
  for (const uint16_t row : glyph.Rows) all |= row;
  // Lowest and highest inked column over all rows. With all = 0x0FF0 they are 4 and 11, so bit 4
  // is compared with bit 11, bit 5 with bit 10. A blank glyph gives low 16 and high -1, skips the
  // loop and counts as symmetric, so callers must check for ink separately.
  const int low = std::countr_zero(all), high = 15 - std::countl_zero(all);
  for (const uint16_t row : glyph.Rows)
    for (int bit = low; bit <= high; ++bit)
      if (((row >> bit) & 1) != ((row >> (low + high - bit)) & 1)) return false;
  return true;
}

TEST_F(ShinonomeTest, KnownGlyphsHaveTheirShape) {
  struct Case {
    uint16_t Code;
    int Font, Width;
  };
  // A, ロ, 田 (Gothic and Mincho): each the same mirrored.
  const Case cases[] = {{0x41, 0, 6}, {0x838D, 0, 12}, {0x9363, 0, 12}, {0x9363, 1, 12}};
  TFreeTypeGlyphs glyphs(files_);
  for (const Case& c : cases) {
    const TGlyph glyph = glyphs.Glyph(c.Code, c.Font);
    EXPECT_EQ(glyph.Width, c.Width) << std::hex << c.Code;
    EXPECT_GE(InkedRows(glyph), 6) << std::hex << c.Code;
    EXPECT_TRUE(MirrorSymmetric(glyph)) << std::hex << c.Code;
    // Ink must stay within the low Width bits: at width 6 a row may be at most 0x3F.
    for (const uint16_t row : glyph.Rows) EXPECT_EQ(row >> c.Width, 0) << std::hex << c.Code;
  }
  EXPECT_EQ(glyphs.Glyph(0x41, 0).Rows[11], 0) << "the half-width A reaches into the descent";
  EXPECT_EQ(InkedRows(glyphs.Glyph(0x88EA, 0)), 1) << "一 is one stroke";
  EXPECT_NE(glyphs.Glyph(0x9363, 0).Rows, glyphs.Glyph(0x9363, 1).Rows) << "田: Mincho is Gothic";
}

TEST_F(ShinonomeTest, InkRunsFromTheLeftOfTheCell) {
  // L's stem is its leftmost column, so every inked row has ink there.
  const TGlyph glyph = TFreeTypeGlyphs(files_).Glyph(0x4C, 0);
  uint16_t all = 0;
  for (const uint16_t row : glyph.Rows) all |= row;
  const uint16_t stem = std::bit_floor(all);
  for (const uint16_t row : glyph.Rows) {
    if (row != 0) {
      EXPECT_TRUE(row & stem) << row;
    }
  }
}

TEST_F(ShinonomeTest, CharactersWithoutGlyphAreEmptyAtTheirWidth) {
  struct Case {
    uint16_t Code;
    int Width;
  };
  // Three single bytes take the half width of 6, two invalid double-byte codes the full 12, so
  // text keeps its spacing even where nothing is drawn.
  const Case cases[] = {{0x80, 6}, {0xA0, 6}, {0xFD, 6}, {0x817F, 12}, {0x81FD, 12}};
  files_.Fallback.clear();
  TFreeTypeGlyphs glyphs(files_);
  for (const Case& c : cases) {
    const TGlyph glyph = glyphs.Glyph(c.Code, 0);
    EXPECT_EQ(glyph.Width, c.Width) << std::hex << c.Code;
    EXPECT_EQ(InkedRows(glyph), 0) << std::hex << c.Code;
  }
}

TEST_F(ShinonomeTest, TheFallbackFacesDrawCodePageExtensions) {
  if (!std::filesystem::exists(files_.Fallback) || !std::filesystem::exists(files_.OutlineFallback))
    GTEST_SKIP() << "xfonts-efont-unicode or fonts-ipafont-gothic is not installed";
  const uint16_t circledOne = 0x8740;  // ①, absent from JIS X 0208, in both fallback faces
  const uint16_t takaLadder = 0xFBFC;  // 髙, in the outline face alone
  const TGlyph withBoth = TFreeTypeGlyphs(files_).Glyph(circledOne, 0);
  EXPECT_EQ(withBoth.Width, 12);
  EXPECT_GE(InkedRows(withBoth), 6);
  EXPECT_GE(InkedRows(TFreeTypeGlyphs(files_).Glyph(takaLadder, 0)), 6);

  TFontFiles outlineOnly = files_;
  outlineOnly.Fallback.clear();
  EXPECT_NE(TFreeTypeGlyphs(outlineOnly).Glyph(circledOne, 0).Rows, withBoth.Rows)
      << "the bitmap face comes first";

  TFontFiles none = files_;
  none.Fallback.clear();
  none.OutlineFallback.clear();
  EXPECT_EQ(InkedRows(TFreeTypeGlyphs(none).Glyph(circledOne, 0)), 0);
}

TEST_F(ShinonomeTest, OtherCodePagesDrawAsciiFromTheHalfWidthFaceAndTheRestFromTheFallback) {
  if (!std::filesystem::exists(files_.Fallback) ||
      !std::filesystem::exists(files_.HalfWidthFallback))
    GTEST_SKIP() << "xfonts-efont-unicode is not installed";
  const TTextEncoding western = *TTextEncoding::Named("1252");
  TFreeTypeGlyphs glyphs(files_, western);
  TFreeTypeGlyphs japanese(files_);
  EXPECT_EQ(glyphs.Encoding(), western);
  EXPECT_EQ(glyphs.Glyph('A', 0).Rows, japanese.Glyph('A', 0).Rows) << "ASCII is Shinonome's";
  // The half-width face has a yen sign at 0x5C; a Western game means a backslash.
  EXPECT_NE(glyphs.Glyph('\\', 0).Rows, japanese.Glyph('\\', 0).Rows);
  struct Case {
    const char* Page;
    uint16_t Code;
    int Width;
  };
  // é, Æ, П, α, 한, 中: each drawn at the width of its bytes.
  const Case cases[] = {{"1252", 0xE9, 6}, {"1252", 0xC6, 6},   {"1251", 0xCF, 6},
                        {"1253", 0xE1, 6}, {"949", 0xC7D1, 12}, {"950", 0xA4A4, 12}};
  for (const Case& c : cases) {
    TFreeTypeGlyphs page(files_, *TTextEncoding::Named(c.Page));
    const TGlyph glyph = page.Glyph(c.Code, 0);
    EXPECT_EQ(glyph.Width, c.Width) << c.Page << " " << std::hex << c.Code;
    EXPECT_GE(InkedRows(glyph), 5) << c.Page << " " << std::hex << c.Code;
    for (const uint16_t row : glyph.Rows) EXPECT_EQ(row >> c.Width, 0) << std::hex << c.Code;
  }
  files_.HalfWidthFallback.clear();
  const TGlyph none = TFreeTypeGlyphs(files_, western).Glyph(0xE9, 0);
  EXPECT_EQ(none.Width, 6);
  EXPECT_EQ(InkedRows(none), 0);
}

TEST_F(ShinonomeTest, AnUnopenableFallbackIsLeftOut) {
  files_.Fallback = "/nonexistent/fallback.pcf.gz";
  files_.OutlineFallback = "/nonexistent/fallback.ttf";
  TFreeTypeGlyphs glyphs(files_);
  EXPECT_EQ(InkedRows(glyphs.Glyph(0x8740, 0)), 0);
  EXPECT_GE(InkedRows(glyphs.Glyph(0x82A0, 0)), 6);  // あ
}

// Whether the code page gives the two-byte code a character of its own: not an invalid
// code, and not one of the user-defined codes F040–F9FC, which map to private use.
bool IsStandardCharacter(uint16_t code) {
  const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::string utf8 = TTextEncoding::ShiftJis().ToUtf8(std::string_view(bytes, 2));
  if (utf8.find("\xEF\xBF\xBD") != std::string::npos) return false;
  const bool privateUse =
      utf8.size() == 3 &&
      (utf8[0] == '\xEE' || (utf8[0] == '\xEF' && static_cast<uint8_t>(utf8[1]) <= 0xA3));
  return !privateUse;
}

TEST_F(ShinonomeTest, EveryCharacterOfTheCodePageDrawsAGlyph) {
  if (!std::filesystem::exists(files_.Fallback) || !std::filesystem::exists(files_.OutlineFallback))
    GTEST_SKIP() << "xfonts-efont-unicode or fonts-ipafont-gothic is not installed";
  TFreeTypeGlyphs glyphs(files_);
  int checked = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!TTextEncoding::ShiftJis().IsLeadByte(static_cast<uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const auto code = static_cast<uint16_t>(lead << 8 | trail);
      if (code == 0x8140 || !IsStandardCharacter(code)) continue;  // 0x8140 is a space
      for (const int font : {0, 1})
        EXPECT_GT(InkedRows(glyphs.Glyph(code, font)), 0) << std::hex << code << " font " << font;
      ++checked;
    }
  }
  EXPECT_GT(checked, 7000);
  for (int code = 0x21; code <= 0xDF; ++code)
    if (code <= 0x7E || code >= 0xA1) {
      EXPECT_GT(InkedRows(glyphs.Glyph(code, 0)), 0) << code;
    }
}

}  // namespace
}  // namespace zenval
