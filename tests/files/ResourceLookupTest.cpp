#include "files/ResourceLookup.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "files/Settings.h"
#include "support/PlayerRun.h"
#include "support/ScopedEnvironment.h"

namespace zenval {
namespace {

namespace fs = std::filesystem;

// A game folder, a package folder and a settings folder of the test's own.
class ResourceLookupTest : public ::testing::Test {
 protected:
  void Make(const std::string& path) const {
    fs::create_directories(fs::path(Root.File(path)).parent_path());
    Root.Write(path, "data");
  }
  std::string Game() const { return Root.File("game") + "/"; }
  std::string Package() const { return Root.File("package") + "/"; }
  std::string SettingsText() const { return Root.Read("config/zenval/zenval.ini"); }

  TempFolder Root;
  ScopedEnvironment Environment{{"XDG_CONFIG_HOME", Root.File("config").c_str()},
                                {"HOME", Root.File("home").c_str()},
                                {"ZENVAL_RTP", nullptr},
                                {"XDG_DOCUMENTS_DIR", nullptr}};
};

TEST_F(ResourceLookupTest, TheGameFolderThenThePackageThenTheBareName) {
  const struct {
    const char* What;
    std::vector<std::string> Files;  // below the root: "game/…" and "package/…"
    std::string Name;
    TResourceFolder Folder;
    std::string Found;  // below the root; empty: nothing
  } cases[] = {
      {"the game folder wins over the package",
       {"game/Picture/a.png", "package/Picture/a.bmp"},
       "a",
       TResourceFolder::Picture,
       "game/Picture/a.png"},
      {"extension order within a folder",
       {"game/Picture/a.png", "game/Picture/a.bmp"},
       "a",
       TResourceFolder::Picture,
       "game/Picture/a.bmp"},
      {"pictures of the package",
       {"package/ChipSet/c.xyz"},
       "c",
       TResourceFolder::ChipSet,
       "package/ChipSet/c.xyz"},
      {"music before sound formats",
       {"game/Music/m.mp3", "game/Music/m.wav"},
       "m",
       TResourceFolder::Music,
       "game/Music/m.wav"},
      {"sounds are wav only", {"game/Sound/x.mp3"}, "x", TResourceFolder::Sound, ""},
      {"sounds of the package",
       {"game/Sound/x.mp3", "package/Sound/x.wav"},
       "x",
       TResourceFolder::Sound,
       "package/Sound/x.wav"},
      {"videos",
       {"game/Movie/v.wmv", "game/Movie/v.mpg"},
       "v",
       TResourceFolder::Movie,
       "game/Movie/v.mpg"},
      {"a folder copied from Windows",
       {"game/chipset/Ground.PNG"},
       "ground",
       TResourceFolder::ChipSet,
       "game/chipset/Ground.PNG"},
      {"a sub-folder of the resource folder",
       {"game/Picture/sub/a.png"},
       "sub\\a",
       TResourceFolder::Picture,
       "game/Picture/sub/a.png"},
      {"the bare name in the game folder",
       {"game/a.png", "package/a.png"},
       "a.png",
       TResourceFolder::Picture,
       "game/a.png"},
      {"a name leaving the folder",
       {"game/Title/a.png", "game/a.png"},
       "..\\Title\\a",
       TResourceFolder::Picture,
       ""},
      {"a name leaving the game", {"secret.png"}, "../../secret", TResourceFolder::Picture, ""},
      {"a bare name leaving the game",
       {"secret.png"},
       "../secret.png",
       TResourceFolder::Picture,
       ""},
      {"an absolute bare name", {"game/secret.png"}, "/secret.png", TResourceFolder::Picture, ""},
  };
  for (const auto& c : cases) {
    fs::remove_all(Root.File("game"));
    fs::remove_all(Root.File("package"));
    fs::create_directories(Root.File("game"));
    for (const std::string& file : c.Files) Make(file);
    TResourceLookup lookup(Game(), Package());
    EXPECT_EQ(lookup.FindResource(c.Name, c.Folder), c.Found.empty() ? "" : Root.File(c.Found))
        << c.What;
  }
}

// The package step looks in no folder when there is no package, not even the current one.
TEST_F(ResourceLookupTest, WithoutAPackageOnlyTheGameFolderIsSearched) {
  Make("game/Picture/b.png");
  Make("cwd/Picture/a.png");
  Make("cwd/a");
  const fs::path before = fs::current_path();
  fs::current_path(Root.File("cwd"));
  TResourceLookup lookup(Game(), "");
  const std::string missing = lookup.FindResource("a", TResourceFolder::Picture);
  const std::string present = lookup.FindResource("b", TResourceFolder::Picture);
  fs::current_path(before);
  EXPECT_EQ(missing, "");
  EXPECT_EQ(present, Root.File("game/Picture/b.png"));
}

TEST_F(ResourceLookupTest, ThePackageComesFromTheOptionTheVariableTheSettingsOrBesideTheGame) {
  const struct {
    const char* What;
    std::string Option, Variable, Setting;
    bool Beside;  // a folder "RTP" in the game folder
    std::string Package;
  } cases[] = {
      {"the option first", "/o", "/v", "/s", true, "/o/"},
      {"then the variable", "", "/v/", "/s", true, "/v/"},
      {"then the settings", "", "", "/s", true, "/s/"},
      {"then the folder beside the game", "", "", "", true, Root.File("game/RTP/")},
      {"else none", "", "", "", false, ""},
  };
  for (const auto& c : cases) {
    fs::remove_all(Root.File("config"));
    fs::remove_all(Root.File("game"));
    fs::create_directories(Root.File("game"));
    if (c.Beside) Make("game/RTP/Picture/a.png");
    if (!c.Setting.empty()) SaveSetting("RuntimePackagePath", c.Setting);
    const ScopedEnvironment variable{{"ZENVAL_RTP", c.Variable.c_str()}};
    TResourceLookup lookup(Game(), c.Option);
    EXPECT_EQ(lookup.RuntimePackagePath(), c.Package) << c.What;
  }
}

TEST_F(ResourceLookupTest, TheFolderBesideTheGameIsWrittenIntoTheSettingsOnFirstUse) {
  Make("game/rtp/Picture/a.png");
  SaveSetting("SoundFont", "/f.sf2");
  TResourceLookup lookup(Game(), "");
  EXPECT_EQ(lookup.FindResource("", TResourceFolder::Picture), "");
  EXPECT_EQ(LoadSettings().ReadString(kSettingsSection, "RuntimePackagePath"), std::nullopt)
      << "an empty name touches nothing";

  EXPECT_EQ(lookup.FindResource("a", TResourceFolder::Picture),
            Root.File("game/rtp/Picture/a.png"));
  const TIniFile settings = LoadSettings();
  EXPECT_EQ(settings.ReadString(kSettingsSection, "RuntimePackagePath", ""), Root.File("game/rtp"));
  EXPECT_EQ(settings.ReadString(kSettingsSection, "SoundFont", ""), "/f.sf2");
}

TEST_F(ResourceLookupTest, AFailedWriteOfTheSettingsIsIgnored) {
  Make("game/RTP/x");
  Make("config");  // a file where the settings folder should be
  TResourceLookup lookup(Game(), "");
  EXPECT_EQ(lookup.RuntimePackagePath(), Root.File("game/RTP/"));
}

TEST_F(ResourceLookupTest, GameFilesOfFixedNamesAreFoundOrNamed) {
  Make("game/zenval_rt.LDB");
  TResourceLookup lookup(Game(), "");
  EXPECT_EQ(lookup.GameFilePath("ZENVAL_RT.ldb"), Root.File("game/zenval_rt.LDB"));
  EXPECT_EQ(lookup.GameFilePath("ZENVAL_RT.lmt"), Root.File("game/ZENVAL_RT.lmt"));
}

TEST_F(ResourceLookupTest, TheDocumentsFolder) {
  const struct {
    const char* What;
    const char* Variable;  // XDG_DOCUMENTS_DIR
    std::string UserDirs;  // config/user-dirs.dirs; empty: none
    bool HasDocuments;     // home/Documents exists
    std::string Folder;
  } cases[] = {
      {"the variable", "/docs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", true, "/docs/"},
      {"a relative variable counts for nothing", "docs", "", true, Root.File("home/Documents/")},
      {"user-dirs.dirs under HOME", nullptr,
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
       true, Root.File("home/Papers/")},
      {"user-dirs.dirs with an absolute folder", nullptr, "XDG_DOCUMENTS_DIR=\"/srv/d/\"\n", false,
       "/srv/d/"},
      {"a relative folder in user-dirs.dirs counts for nothing", nullptr,
       "XDG_DOCUMENTS_DIR=\"Papers\"\n", true, Root.File("home/Documents/")},
      {"~/Documents", nullptr, "", true, Root.File("home/Documents/")},
      {"else home", nullptr, "", false, Root.File("home/")},
  };
  for (const auto& c : cases) {
    fs::remove_all(Root.File("config"));
    fs::remove_all(Root.File("home"));
    fs::create_directories(Root.File("config"));
    fs::create_directories(Root.File("home"));
    if (!c.UserDirs.empty()) Root.Write("config/user-dirs.dirs", c.UserDirs);
    if (c.HasDocuments) fs::create_directories(Root.File("home/Documents"));
    const ScopedEnvironment variable{{"XDG_DOCUMENTS_DIR", c.Variable}};
    EXPECT_EQ(DocumentsFolder(), c.Folder) << c.What;
  }
}

TEST_F(ResourceLookupTest, TheScreenshotFolder) {
  const struct {
    const char* What;
    const char* Variable;  // XDG_PICTURES_DIR
    std::string UserDirs;  // config/user-dirs.dirs; empty: none
    bool HasHome;
    std::string Folder;
  } cases[] = {
      {"the variable", "/pics", "XDG_PICTURES_DIR=\"$HOME/Photos\"\n", true, "/pics/zenval/"},
      {"user-dirs.dirs", nullptr, "XDG_PICTURES_DIR=\"$HOME/Photos\"\n", true,
       Root.File("home/Photos/zenval/")},
      {"~/Pictures, made when missing", "pics", "", true, Root.File("home/Pictures/zenval/")},
      {"without a home the settings folder", nullptr, "", false, Root.File("config/zenval/")},
  };
  for (const auto& c : cases) {
    fs::remove_all(Root.File("config"));
    fs::create_directories(Root.File("config"));
    if (!c.UserDirs.empty()) Root.Write("config/user-dirs.dirs", c.UserDirs);
    const ScopedEnvironment variables{{"XDG_PICTURES_DIR", c.Variable},
                                      {"HOME", c.HasHome ? Root.File("home").c_str() : nullptr}};
    EXPECT_EQ(ScreenshotFolder(), c.Folder) << c.What;
  }
}

TEST_F(ResourceLookupTest, RiffFiles) {
  Root.Write("wave", std::string("RIFF\x04\0\0\0WAVE", 12));
  Root.Write("short", "RIF");
  Root.Write("midi", "MThd");
  fs::create_directories(Root.File("folder"));
  const struct {
    const char* Name;
    bool Riff;
  } cases[] = {
      {"wave", true}, {"short", false}, {"midi", false}, {"folder", false}, {"missing", false}};
  for (const auto& c : cases) EXPECT_EQ(IsRiffFile(Root.File(c.Name)), c.Riff) << c.Name;
}

}  // namespace
}  // namespace zenval
