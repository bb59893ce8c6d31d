#include "common/Sjis.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

TEST(SjisToUtf8Test, ConvertsCodePage932AndReplacesWhatDoesNotConvert) {
  struct Case {
    const char* Name;
    std::string_view Input;
    std::string_view Expected;
  };
  // The literal after \xFF is split because B would be read as another hex digit. The NUL case
  // gives its length, as a plain literal would end at the NUL. In 81 20 only the lead byte is
  // replaced, since 20 is no trail byte but a valid space.
  const Case cases[] = {
      {"empty", "", ""},
      {"ASCII", "Hero 01!", "Hero 01!"},
      {"katakana", "\x83\x65\x83\x58\x83\x67", "テスト"},
      {"half-width katakana", "\xB1\xB2", "\uFF71\uFF72"},
      {"0x5C is a backslash, not a yen sign", "a\\b", "a\\b"},
      {"wave dash maps as Windows does", "\x81\x60", "\uFF5E"},
      {"NEC extension", "\x87\x40", "\u2460"},
      {"invalid byte, conversion goes on",
       "A\xFF"
       "B",
       "A\uFFFD"
       "B"},
      {"lead byte with a bad trail keeps the trail", "\x81\x20x", "\uFFFD x"},
      {"lead byte at the end", "ok\x83", "ok\uFFFD"},
      {"embedded NUL", std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(SjisToUtf8(c.Input), c.Expected) << c.Name;
}

TEST(Utf8ToSjisTest, ConvertsToCodePage932AndMarksWhatItLacks) {
  const struct {
    const char* What;
    std::string Utf8;
    std::string Cp932;
  } cases[] = {
      {"ASCII", "Display error (x)", "Display error (x)"},
      {"kana and kanji", "無効なシグネチャです。",
       "\x96\xb3\x8c\xf8\x82\xc8\x83\x56\x83\x4f\x83\x6c\x83\x60\x83\x83\x82\xc5\x82\xb7\x81\x42"},
      {"a character the code page lacks",
       "a\xF0\x9F\x98\x80"
       "b",
       "a?b"},
      {"bytes that are not UTF-8",
       "a\xFF\xFE"
       "b",
       "a??b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToSjis(c.Utf8), c.Cp932) << c.What;
}

TEST(IsSjisLeadByteTest, AcceptsExactlyTheTwoLeadRanges) {
  struct Case {
    uint8_t Byte;
    bool Lead;
  };
  // Tests both sides of each edge: the ranges are 81 to 9F and E0 to FC.
  const Case cases[] = {{0x00, false}, {0x41, false}, {0x5C, false}, {0x80, false}, {0x81, true},
                        {0x9F, true},  {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true},
                        {0xFC, true},  {0xFD, false}, {0xFF, false}};
  // The byte is widened to int so that it prints as a number, not as a character.
  for (const Case& c : cases) EXPECT_EQ(IsSjisLeadByte(c.Byte), c.Lead) << std::hex << int{c.Byte};
}

}  // namespace
}  // namespace zenval
