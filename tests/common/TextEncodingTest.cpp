#include "common/TextEncoding.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

TTextEncoding Page(std::string_view name) {
  const std::optional<TTextEncoding> encoding = TTextEncoding::Named(name);
  if (!encoding) throw std::invalid_argument("no code page " + std::string(name));
  return *encoding;
}

TEST(TextEncodingTest, NamesAreTheNumberAloneOrAfterCpOrWindowsInAnyCase) {
  const std::pair<std::string_view, int> known[] = {
      {"932", 932},   {"1252", 1252},         {"cp1251", 1251},     {"CP949", 949},
      {"Cp950", 950}, {"windows-1250", 1250}, {"WINDOWS-874", 874}, {"cp936", 936}};
  for (const auto& [name, page] : known) {
    ASSERT_TRUE(TTextEncoding::Named(name)) << name;
    EXPECT_EQ(TTextEncoding::Named(name)->CodePage(), page) << name;
  }
  for (std::string_view name : {"", "cp", "1255", "65001", "utf-8", "shift_jis", " 932", "9320"})
    EXPECT_FALSE(TTextEncoding::Named(name)) << name;
  EXPECT_EQ(TTextEncoding::ShiftJis().CodePage(), 932);
  EXPECT_EQ(TTextEncoding().Name(), "932");
  EXPECT_EQ(TTextEncoding::NameList(),
            "932, 1252, 1251, 1250, 1253, 1254, 1257, 874, 936, 949, 950");
}

TEST(TextEncodingTest, LeadBytesAreThoseOfEachDoubleBytePageAndNoneInSingleBytePages) {
  struct Case {
    std::string_view Page;
    uint8_t Byte;
    bool Lead;
  };
  const Case cases[] = {
      {"932", 0x80, false}, {"932", 0x81, true},   {"932", 0x9F, true},   {"932", 0xA0, false},
      {"932", 0xB1, false}, {"932", 0xDF, false},  {"932", 0xE0, true},   {"932", 0xFC, true},
      {"932", 0xFD, false}, {"932", 0x41, false},  {"936", 0x80, false},  {"936", 0x81, true},
      {"936", 0xFE, true},  {"936", 0xFF, false},  {"949", 0xB0, true},   {"950", 0xA4, true},
      {"950", 0xFF, false}, {"1252", 0x81, false}, {"1252", 0xE9, false}, {"1251", 0xCF, false},
      {"874", 0xA1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Page(c.Page).IsLeadByte(c.Byte), c.Lead) << c.Page << " " << std::hex << int{c.Byte};
  EXPECT_TRUE(Page("932").IsDoubleByte());
  EXPECT_FALSE(Page("1252").IsDoubleByte());
  // "\" ends two-byte characters in Shift-JIS, GBK and Big5, but not in Korean's page.
  EXPECT_TRUE(Page("932").IsTrailByte('\\'));
  EXPECT_TRUE(Page("950").IsTrailByte('\\'));
  EXPECT_FALSE(Page("949").IsTrailByte('\\'));
  EXPECT_FALSE(Page("932").IsTrailByte('/'));
}

TEST(TextEncodingTest, ALeadByteAtTheEndOfATextIsACharacterOfItsOwn) {
  const TTextEncoding sjis = TTextEncoding::ShiftJis();
  const std::string_view text = "a\x82\xA0\x83";
  EXPECT_EQ(sjis.CharacterBytes(text, 0), 1u);
  EXPECT_EQ(sjis.CharacterBytes(text, 1), 2u);
  EXPECT_EQ(sjis.CharacterBytes(text, 3), 1u);
  EXPECT_EQ(Page("1252").CharacterBytes("\x82\xA0", 0), 1u);
}

TEST(TextEncodingTest, ConvertsEachPageToUtf8AndReplacesWhatDoesNotConvert) {
  struct Case {
    const char* Name;
    std::string_view Page;
    std::string_view Input;
    std::string_view Expected;
  };
  const Case cases[] = {
      {"empty", "932", "", ""},
      {"ASCII", "932", "Hero 01!", "Hero 01!"},
      {"katakana", "932", "\x83\x65\x83\x58\x83\x67", "テスト"},
      {"half-width katakana", "932", "\xB1\xB2", "\uFF71\uFF72"},
      {"0x5C is a backslash, not a yen sign", "932", "a\\b", "a\\b"},
      {"wave dash maps as Windows does", "932", "\x81\x60", "\uFF5E"},
      {"NEC extension", "932", "\x87\x40", "\u2460"},
      {"invalid byte, conversion goes on", "932",
       "A\xFF"
       "B",
       "A\uFFFD"
       "B"},
      {"lead byte with a bad trail keeps the trail", "932", "\x81\x20x", "\uFFFD x"},
      {"lead byte at the end", "932", "ok\x83", "ok\uFFFD"},
      {"embedded NUL", "932", std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
      {"Western", "1252", "Caf\xE9 \xC6ther na\xEFve \x80", "Café Æther naïve €"},
      {"a byte that Western lacks", "1252",
       "a\x81"
       "b",
       "a\uFFFD"
       "b"},
      {"Cyrillic", "1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {"Central European", "1250", "\xB3\xF3\x9F", "łóź"},
      {"Greek", "1253", "\xC1\xE8\xDE\xED\xE1", "Αθήνα"},
      {"Turkish", "1254", "K\xFDl\xFD\xE7", "Kılıç"},
      {"Baltic", "1257", "\xE0\xE8", "ąč"},
      {"Thai", "874", "\xA1\xD2", "กา"},
      {"Simplified Chinese", "936", "\xC4\xE3\xBA\xC3", "你好"},
      {"Korean", "949", "\xC7\xD1\xB1\xDB", "한글"},
      {"Traditional Chinese", "950", "\xA4\xA4\xA4\xE5", "中文"},
      {"Korean lead at the end", "949", "a\xC7", "a\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Page(c.Page).ToUtf8(c.Input), c.Expected) << c.Name;
    bool valid = false;
    Page(c.Page).ToCodePoints(c.Input, &valid);
    EXPECT_EQ(valid, c.Expected.find("\uFFFD") == std::string_view::npos) << c.Name;
  }
}

TEST(TextEncodingTest, Utf8ConvertsBackOnlyWhereThePageHoldsEveryCharacter) {
  EXPECT_EQ(Page("1252").FromUtf8("Café Æther"), "Caf\xE9 \xC6ther");
  EXPECT_EQ(Page("1251").FromUtf8("Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
  EXPECT_EQ(TTextEncoding::ShiftJis().FromUtf8("テスト"), "\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(Page("1252").FromUtf8(""), "");
  EXPECT_FALSE(Page("1252").FromUtf8("Привет"));
  EXPECT_FALSE(Page("1251").FromUtf8("テスト"));
  EXPECT_FALSE(TTextEncoding::ShiftJis().FromUtf8("a\xC3"));  // broken UTF-8
}

TEST(TextEncodingTest, LossyConversionMarksWhatThePageLacks) {
  const struct {
    const char* What;
    std::string_view Page;
    std::string Utf8;
    std::string Stored;
  } cases[] = {
      {"ASCII", "932", "Display error (x)", "Display error (x)"},
      {"kana and kanji", "932", "無効なシグネチャです。",
       "\x96\xb3\x8c\xf8\x82\xc8\x83\x56\x83\x4f\x83\x6c\x83\x60\x83\x83\x82\xc5\x82\xb7\x81\x42"},
      {"a character the code page lacks", "932",
       "a\xF0\x9F\x98\x80"
       "b",
       "a?b"},
      {"bytes that are not UTF-8", "932",
       "a\xFF\xFE"
       "b",
       "a??b"},
      {"kana in a Western page", "1252", "Café テ", "Caf\xE9 ?"},
  };
  for (const auto& c : cases) EXPECT_EQ(Page(c.Page).FromUtf8Lossy(c.Utf8), c.Stored) << c.What;
}

TEST(TextEncodingTest, FoldsAsciiLettersButNotTheSecondByteOfATwoByteCharacter) {
  const TTextEncoding sjis = TTextEncoding::ShiftJis();
  EXPECT_EQ(sjis.FoldAsciiCase("ChipSet\\A.PNG"), "chipset\\a.png");
  EXPECT_EQ(sjis.FoldAsciiCase("\x83\x41"
                               "B"),
            "\x83\x41"
            "b");  // ア stays ア
  EXPECT_NE(sjis.FoldAsciiCase("\x83\x41"), sjis.FoldAsciiCase("\x83\x61"));
  EXPECT_EQ(Page("1252").FoldAsciiCase("\x83\x41"
                                       "\xC9"),
            "\x83\x61"
            "\xC9");
}

// A name from a game file must not colour, move or beep the terminal it is printed on.
TEST(MessageTextTest, ControlCharactersAreShownEscapedAndTheRestKept) {
  const struct {
    const char* What;
    std::string Text;
    std::string Shown;
  } cases[] = {
      {"escape and bell", "Cannot open \"\x1b[31mred\a\"", "Cannot open \"\\x1b[31mred\\x07\""},
      {"carriage return, tab, NUL and DEL", std::string("a\rb\tc\0d\x7f", 8),
       "a\\x0db\\x09c\\x00d\\x7f"},
      {"a line break stays", "first\nsecond", "first\nsecond"},
      {"the C1 control CSI",
       "\xc2\x9b"
       "2J",
       "\\u009b2J"},
      {"UTF-8 letters stay", "\xc2\xa9 \xe3\x82\xa2", "\xc2\xa9 \xe3\x82\xa2"},
      {"Shift-JIS is converted first", "\x83\x41\x1b", "\xe3\x82\xa2\\x1b"},
  };
  const TTextEncoding sjis = TTextEncoding::ShiftJis();
  for (const auto& c : cases) EXPECT_EQ(MessageText(c.Text, sjis), c.Shown) << c.What;
}

TEST(AppendUtf8Test, WritesEachLengthAndReplacesWhatIsNoCharacter) {
  const std::pair<char32_t, std::string_view> cases[] = {
      {U'A', "A"},        {0xE9, "é"},         {0x30C6, "テ"}, {0x1F600, "\U0001F600"},
      {0xD800, "\uFFFD"}, {0x110000, "\uFFFD"}};
  for (const auto& [codePoint, utf8] : cases) {
    std::string out;
    AppendUtf8(out, codePoint);
    EXPECT_EQ(out, utf8) << std::hex << static_cast<uint32_t>(codePoint);
  }
}

}  // namespace
}  // namespace zenval
