#include "files/FileLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PlayerRun.h"

namespace zenval {
namespace {

namespace fs = std::filesystem;

// A file at a path below the folder, with the folders it needs.
void MakeFile(const TempFolder& folder, const std::string& path) {
  fs::create_directories(fs::path(folder.File(path)).parent_path());
  folder.Write(path, "data");
}

// "ソ" (0x83 0x5C: its second byte is a backslash) and "あ" (0x82 0xA0) in code page 932 and in
// UTF-8; the UTF-8 "あ" (E3 81 82) read as Shift-JIS would swallow the letter after it.
constexpr const char* kSoSjis = "\x83\x5C";
constexpr const char* kSoUtf8 = "\xE3\x82\xBD";
constexpr const char* kASjis = "\x82\xA0";
constexpr const char* kAUtf8 = "\xE3\x81\x82";

TEST(FileLookup, FindsStoredNamesWhateverTheCaseAndEncodingOnDisk) {
  const struct {
    const char* What;
    std::vector<std::string> Files;  // below the game folder
    std::string Stored;
    std::string Found;  // below the game folder; empty: nothing
  } cases[] = {
      {"the exact name", {"ZENVAL_RT.ldb"}, "ZENVAL_RT.ldb", "ZENVAL_RT.ldb"},
      {"a map copied from Windows", {"MAP0001.LMU"}, "Map0001.lmu", "MAP0001.LMU"},
      {"a folder and an extension in another case",
       {"chipset/Ground.PNG"},
       "ChipSet\\ground.png",
       "chipset/Ground.PNG"},
      {"the exact name before another case", {"a.png", "A.PNG"}, "a.png", "a.png"},
      {"else the lowest name", {"a.PNG", "A.png"}, "A.PNG", "A.png"},
      {"a folder for a folder, a file for a file", {"Sub", "sub/x", "sub/X/y"}, "SUB/X", "sub/x"},
      {"empty and \".\" components",
       {"chipset/Ground.PNG"},
       ".\\chipset//ground.png",
       "chipset/Ground.PNG"},
      {"a raw Shift-JIS name",
       {std::string(kSoSjis) + ".png"},
       std::string(kSoSjis) + ".png",
       std::string(kSoSjis) + ".png"},
      {"the same name in UTF-8",
       {std::string(kSoUtf8) + ".png"},
       std::string(kSoSjis) + ".png",
       std::string(kSoUtf8) + ".png"},
      {"a second byte 0x5C is no separator",
       {std::string(kSoSjis) + "x.png", "\x83/x.png"},
       std::string(kSoSjis) + "x.png",
       std::string(kSoSjis) + "x.png"},
      {"a second byte is no letter", {"\x83\x61.png"}, "\x83\x41.png", ""},
      {"letters after a two-byte character fold",
       {"\x83\x61x.png"},
       "\x83\x61X.PNG",
       "\x83\x61x.png"},
      {"letters after a UTF-8 character fold",
       {std::string(kAUtf8) + "a.png"},
       std::string(kASjis) + "A.PNG",
       std::string(kAUtf8) + "a.png"},
      {"the exact UTF-8 name before another case",
       {std::string(kSoUtf8) + "A.png", std::string(kSoUtf8) + "a.png"},
       std::string(kSoSjis) + "a.png",
       std::string(kSoUtf8) + "a.png"},
      {"a Shift-JIS folder holding a UTF-8 file",
       {std::string(kSoSjis) + "/" + kAUtf8},
       std::string(kSoSjis) + "\\" + kASjis,
       std::string(kSoSjis) + "/" + kAUtf8},
      {"the wave dash as JIS maps it (U+301C, not U+FF5E)",
       {"a\xE3\x80\x9C"
        "b.mid"},
       "a\x81\x60"
       "b.mid",
       "a\xE3\x80\x9C"
       "b.mid"},
      {"the wave dash as code page 932 maps it",
       {"a\xEF\xBD\x9E"
        "b.mid"},
       "a\x81\x60"
       "b.mid",
       "a\xEF\xBD\x9E"
       "b.mid"},
      {"its kin as JIS maps them, in another case",
       {"\xE2\x80\x96\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\xE2\x80\x94X.wav"},
       "\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5Cx.wav",
       "\xE2\x80\x96\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\xE2\x80\x94X.wav"},
      {"no such file", {"a.png.bak", "a.pn"}, "a.png", ""},
      {"a folder is no file", {"a.png/x"}, "a.png", ""},
      {"no such folder", {"a.png"}, "b/a.png", ""},
      {"nothing", {"a"}, "", ""},
      {"only the folder itself", {"a"}, ".", ""},
      {"a NUL byte", {"a.png"}, std::string("a.png\0.bmp", 10), ""},
      {"a name too long", {"a"}, std::string(kMaxStoredNameBytes, 'a'), ""},
  };
  for (const auto& c : cases) {
    TempFolder game;
    for (const std::string& file : c.Files) MakeFile(game, file);
    TFileLookup lookup;
    const std::string found = lookup.FindFile(game.Path() + "/", c.Stored);
    EXPECT_EQ(found, c.Found.empty() ? "" : game.File(c.Found)) << c.What;
  }
}

TEST(FileLookup, FindsNamesStoredInTheGamesCodePage) {
  const struct {
    const char* What;
    int Page;
    std::string File;  // below the game folder
    std::string Stored;
  } cases[] = {
      {"a Western name written as UTF-8", 1252, "Picture/Café.png",
       "Picture\\Caf\xE9"
       ".png"},
      {"a Western name written as it was stored", 1252, "Caf\xE9.png", "Caf\xE9.png"},
      {"a Western name in another case", 1252, "CAFÉ.png", "CAF\xC9.PNG"},
      {"a Cyrillic name written as UTF-8", 1251, "Привет.png", "\xCF\xF0\xE8\xE2\xE5\xF2.png"},
      {"a Shift-JIS lead byte is a letter of its own", 1252, "é/x.png", "\xE9\\x.png"},
      {"a letter after a Shift-JIS lead byte folds", 1252, "ƒa.png",
       "\x83"
       "A.png"},
      {"a Korean name written as UTF-8", 949, "한글.png", "\xC7\xD1\xB1\xDB.png"},
  };
  for (const auto& c : cases) {
    TempFolder game;
    MakeFile(game, c.File);
    TFileLookup lookup;
    lookup.SetEncoding(*TTextEncoding::Named(std::to_string(c.Page)));
    EXPECT_EQ(lookup.FindFile(game.Path() + "/", c.Stored), game.File(c.File)) << c.What;
  }
}

TEST(FileLookup, ANewCodePageFoldsTheFoldersListedBefore) {
  TempFolder game;
  MakeFile(game,
           "\x83"
           "a.png");
  TFileLookup lookup;
  // In Shift-JIS "A" is the second byte of a character and no letter.
  EXPECT_EQ(lookup.FindFile(game.Path(),
                            "\x83"
                            "A.png"),
            "");
  lookup.SetEncoding(*TTextEncoding::Named("1252"));
  EXPECT_EQ(lookup.FindFile(game.Path(),
                            "\x83"
                            "A.png"),
            game.File("\x83"
                      "a.png"));
}

TEST(FileLookup, NamesThatWouldLeaveTheFolderFindNothing) {
  TempFolder outer;
  MakeFile(outer, "secret");
  MakeFile(outer, "game/a.png");
  MakeFile(outer, "game/\x83/a.png");
  // What the absolute names would find if they were taken as relative ones.
  for (const char* inside : {"game/etc/passwd", "game/C:/secret", "game/c:secret"})
    MakeFile(outer, inside);
  const std::string game = outer.File("game") + "/";
  for (const std::string& stored :
       std::vector<std::string>{"../secret", "..\\secret", "a/../../secret", "../game/a.png",
                                "\x83/../a.png", "../../etc/passwd", "/etc/passwd", "\\etc\\passwd",
                                "C:\\secret", "c:secret", outer.File("secret")}) {
    TFileLookup lookup;
    EXPECT_EQ(lookup.FindFile(game, stored), "") << stored;
  }
  TFileLookup lookup;
  EXPECT_EQ(lookup.FindFile("", "etc/passwd"), "") << "no folder is not the root";
}

TEST(FileLookup, FindsFoldersAndFilesWrittenAfterTheirFolderWasListed) {
  TempFolder game;
  MakeFile(game, "rtp/x");
  TFileLookup lookup;
  EXPECT_EQ(lookup.FindFolder(game.Path(), "RTP"), game.File("rtp") + "/");
  EXPECT_EQ(lookup.FindFolder(game.Path(), "rtp/x"), "");
  EXPECT_EQ(lookup.FindFile(game.Path(), "Save01.lsd"), "");
  game.Write("Save01.lsd", "saved");
  EXPECT_EQ(lookup.FindFile(game.Path(), "Save01.lsd"), game.File("Save01.lsd"));
}

}  // namespace
}  // namespace zenval
