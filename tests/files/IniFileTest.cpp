#include "files/IniFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zenval {
namespace {

TEST(IniFileTest, ReadsStringsWithProfileSemantics) {
  struct Case {
    const char* Name;
    std::string_view Text;
    std::optional<std::string> Expected;  // of GameTitle in [ZENVAL_RT]
  };
  const Case cases[] = {
      {"plain", "[ZENVAL_RT]\nGameTitle=Quest\n", "Quest"},
      {"names ignore case", "[zenval_rt]\ngametitle=Quest\n", "Quest"},
      {"CRLF", "[ZENVAL_RT]\r\nGameTitle=Quest\r\nOther=1\r\n", "Quest"},
      {"CR only", "[ZENVAL_RT]\rGameTitle=Quest\r", "Quest"},
      {"no final line end", "[ZENVAL_RT]\nGameTitle=Quest", "Quest"},
      {"blanks trimmed", "  [ ZENVAL_RT ]  \n\t GameTitle \t=  Two words \t\n", "Two words"},
      {"quotes dropped", "[ZENVAL_RT]\nGameTitle=\" Quest \"\n", " Quest "},
      {"lone quote kept", "[ZENVAL_RT]\nGameTitle=\"Quest\n", "\"Quest"},
      {"empty value", "[ZENVAL_RT]\nGameTitle=\n", ""},
      {"value keeps '=' and ';'", "[ZENVAL_RT]\nGameTitle=a=b ;c\n", "a=b ;c"},
      {"comment line", "[ZENVAL_RT]\n;GameTitle=Old\n  ; note\nGameTitle=New\n", "New"},
      {"first key wins", "[ZENVAL_RT]\nGameTitle=First\nGAMETITLE=Second\n", "First"},
      {"first section wins", "[ZENVAL_RT]\nA=1\n[ZENVAL_RT]\nGameTitle=Late\n", std::nullopt},
      {"other section", "[Other]\nGameTitle=Quest\n", std::nullopt},
      {"key before any section", "GameTitle=Quest\n[ZENVAL_RT]\n", std::nullopt},
      {"line without '='", "[ZENVAL_RT]\nGameTitle\n", std::nullopt},
      {"Shift-JIS bytes raw", "[ZENVAL_RT]\nGameTitle=\x83\x65\x83\x58\x83\x67\n",
       "\x83\x65\x83\x58\x83\x67"},
      {"empty file", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TIniFile::FromString(c.Text).ReadString("ZENVAL_RT", "GameTitle"), c.Expected)
        << c.Name;
  }
}

// A trail byte that looks like an ASCII capital (0x83 0x41 is ア) or like ']' (0x83 0x5D is ゾ)
// is part of its character and is neither folded nor taken for the end of a section name.
TEST(IniFileTest, ShiftJisNamesAreMatchedByTheirBytes) {
  TIniFile ini = TIniFile::FromString("[\x83\x5D]\n\x83\x41=upper\n\x83\x61=lower\n");
  EXPECT_EQ(ini.ReadString("\x83\x5D", "\x83\x41"), "upper");
  EXPECT_EQ(ini.ReadString("\x83\x5D", "\x83\x61"), "lower");
}

TEST(IniFileTest, KeyNamesListTheFirstSectionsKeysFolded) {
  const TIniFile ini =
      TIniFile::FromString("[Keys]\nDecide=Z\nup=W\n[other]\nx=1\n[KEYS]\nlater=1\n");
  EXPECT_EQ(ini.KeyNames("keys"), (std::vector<std::string>{"decide", "up"}));
  EXPECT_TRUE(ini.KeyNames("missing").empty());
}

TEST(IniFileTest, ReadStringWithDefault) {
  TIniFile ini = TIniFile::FromString("[ZENVAL_RT]\nGameTitle=\nOther=x\n");
  EXPECT_EQ(ini.ReadString("ZENVAL_RT", "GameTitle", "Untitled"), "");
  EXPECT_EQ(ini.ReadString("ZENVAL_RT", "Missing", "Untitled"), "Untitled");
  EXPECT_EQ(ini.ReadString("Missing", "Other", "Untitled"), "Untitled");
}

TEST(IniFileTest, ReadBoolIsTrueForNonZeroDecimalIntegers) {
  struct Case {
    std::string_view Value;
    bool Expected;
  };
  const Case cases[] = {
      {"1", true},     {"-1", true},   {"+7", true},
      {" 1 ", true},   {"0010", true}, {"99999999999999999999", true},
      {"\"1\"", true}, {"0", false},   {"+0", false},
      {"-000", false}, {"", false},    {"abc", false},
      {"1x", false},   {"1 2", false}, {"+", false},
      {"--1", false},  {"0x1", false},
  };
  for (const Case& c : cases) {
    const std::string text = "[ZENVAL_RT]\nFullPackageFlag=" + std::string(c.Value) + "\n";
    EXPECT_EQ(TIniFile::FromString(text).ReadBool("ZENVAL_RT", "FullPackageFlag"), c.Expected)
        << '"' << c.Value << '"';
  }
  EXPECT_FALSE(TIniFile::FromString("[ZENVAL_RT]\n").ReadBool("ZENVAL_RT", "FullPackageFlag"));
}

class IniFileFromFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "ini-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::string Write(const std::string& text) {
    const std::string path = Folder / "ZENVAL_RT.ini";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path Folder;
};

TEST_F(IniFileFromFileTest, ReadsTheFile) {
  TIniFile ini = TIniFile::FromFile(Write("[ZENVAL_RT]\r\nFullPackageFlag=1\r\n"));
  EXPECT_TRUE(ini.ReadBool("ZENVAL_RT", "FullPackageFlag"));
}

TEST_F(IniFileFromFileTest, MissingUnreadableOrOversizedFilesAreEmpty) {
  const std::string valid = "[ZENVAL_RT]\nFullPackageFlag=1\n";
  const std::string oversized = Write(valid + std::string((1 << 20) - valid.size() + 1, ' '));
  EXPECT_FALSE(TIniFile::FromFile(oversized).ReadBool("ZENVAL_RT", "FullPackageFlag"));
  const std::string atTheCap = Write(valid + std::string((1 << 20) - valid.size(), ' '));
  EXPECT_TRUE(TIniFile::FromFile(atTheCap).ReadBool("ZENVAL_RT", "FullPackageFlag"));

  EXPECT_FALSE(TIniFile::FromFile(Folder / "missing.ini").ReadString("ZENVAL_RT", "A"));
  EXPECT_FALSE(TIniFile::FromFile(Folder).ReadString("ZENVAL_RT", "A"));  // a folder
}

}  // namespace
}  // namespace zenval
