/*
 * Checks FindFileNoCase, which looks for a single file directly in one folder and returns its path
 * as spelled on disk, or no value. An exact match is preferred, then the lowest name by bytes;
 * names with a separator and ".." find nothing.
 */
#include "shell/FindFileNoCase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PlayerRun.h"

namespace zenval {
namespace {

TEST(FindFileNoCase, FindsOneFileWhateverTheCaseOfItsLetters) {
  // For "ZENVAL_RT.ldb" the file "Zenval_rt.ldb" wins over "zenval_RT.ldb", because 'Z' (0x5A) is
  // below 'z' (0x7A).
  const struct {
    const char* What;
    std::vector<std::string> Files;
    std::string Name;
    std::string Found;  // empty: none
  } cases[] = {
      {"the exact name", {"ZENVAL_RT.ldb"}, "ZENVAL_RT.ldb", "ZENVAL_RT.ldb"},
      {"another case", {"zenval_rt.LDB"}, "ZENVAL_RT.ldb", "zenval_rt.LDB"},
      {"the exact name first",
       {"ZENVAL_rt.ldb", "Zenval_RT.ldb"},
       "Zenval_RT.ldb",
       "Zenval_RT.ldb"},
      {"else the lowest name",
       {"zenval_RT.ldb", "Zenval_rt.ldb"},
       "ZENVAL_RT.ldb",
       "Zenval_rt.ldb"},
      {"no such file", {"ZENVAL_RT.ldb.bak", "ZENVAL_RT.ld"}, "ZENVAL_RT.ldb", ""},
      {"letters after a two-byte character", {"\x83\x61x"}, "\x83\x61X", "\x83\x61x"},
      {"a second byte is no letter", {"\x83\x61"}, "\x83\x41", ""},
      {"a separator", {"x"}, "sub/x", ""},
      {"a backslash", {"x"}, "sub\\x", ""},
      {"the parent", {"x"}, "..", ""},
      {"nothing", {"x"}, "", ""},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("sub"));
    for (const std::string& file : c.Files) folder.Write(file, "data");
    const std::optional<std::string> found = FindFileNoCase(folder.Path() + "/", c.Name);
    // value_or keeps a failing row readable: it prints the path found or "none" without throwing
    // on an empty optional.
    if (c.Found.empty())
      EXPECT_FALSE(found) << c.What << ": " << found.value_or("");
    else
      EXPECT_EQ(found.value_or("none"), folder.File(c.Found)) << c.What;
  }
}

TEST(FindFileNoCase, SkipsFoldersAndMissingFolders) {
  TempFolder folder;
  // The folder's name matches but for case, so just its kind can rule it out.
  std::filesystem::create_directory(folder.File("zenval_rt.ldb"));
  EXPECT_FALSE(FindFileNoCase(folder.Path(), "ZENVAL_RT.ldb"));
  EXPECT_FALSE(FindFileNoCase(folder.File("nowhere"), "ZENVAL_RT.ldb"));
}

}  // namespace
}  // namespace zenval
