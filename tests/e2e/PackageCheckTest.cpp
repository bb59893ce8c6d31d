// The program start's check for the runtime package, run as a whole program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "files/IniFile.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

// Says that the ZENVALKIT runtime package has not been set up. The test compares it with the whole
// error output, including the line break after it.
constexpr const char* kPackageMessage =
    "ZENVALKITのランタイムパッケージがセットアップされていません。";

// Where a case supplies the package folder; None leaves the start without one.
enum class Source { None, Option, Variable, Setting, Beside };

TEST(PackageCheck, AGameWithoutEverythingItNeedsStartsOnlyWithAPackage) {
  const struct {
    const char* What;
    bool FullPackage;  // the ini sets FullPackageFlag=1
    Source Package;
  } cases[] = {
      {"nothing", false, Source::None},
      {"a full package", true, Source::None},
      {"--rtp", false, Source::Option},
      {"ZENVAL_RTP", false, Source::Variable},
      {"the setting", false, Source::Setting},
      {"a folder RTP beside the game", false, Source::Beside},
  };
  for (const auto& c : cases) {
    TempFolder game, config, package;
    game.Write("zenval_rt.INI",
               c.FullPackage ? "[ZENVAL_RT]\nFullPackageFlag=1\n" : "[ZENVAL_RT]\nGameTitle=x\n");
    std::vector<std::string> args = {"--headless", "--game", game.Path()};
    PlayerEnvironment environment = {{"XDG_CONFIG_HOME", config.Path()}};
    if (c.Package == Source::Option) args.insert(args.end(), {"--rtp", package.Path()});
    if (c.Package == Source::Variable) environment.emplace_back("ZENVAL_RTP", package.Path());
    if (c.Package == Source::Setting) {
      std::filesystem::create_directories(config.File("zenval"));
      config.Write("zenval/zenval.ini", "[zenval]\nRuntimePackagePath=" + package.Path() + "\n");
    }
    if (c.Package == Source::Beside) std::filesystem::create_directory(game.File("RTP"));

    const PlayerResult result = RunPlayer(args, game.Path(), environment);
    EXPECT_EQ(result.ExitCode, 1) << c.What;
    if (!c.FullPackage && c.Package == Source::None) {
      // The message as the runtime's, then how to give the player a package.
      const std::string expected = std::string(kPackageMessage) + "\nzenval: name the";
      EXPECT_EQ(result.Stderr.rfind(expected, 0), 0u) << result.Stderr;
      for (const char* way : {"--rtp", "ZENVAL_RTP", "RuntimePackagePath", "FullPackageFlag=1"})
        EXPECT_NE(result.Stderr.find(way), std::string::npos) << way;
      EXPECT_EQ(std::count(result.Stderr.begin(), result.Stderr.end(), '\n'), 2);
    } else {
      // The start goes on and fails on the game's missing data files instead.
      EXPECT_EQ(result.Stderr.find(kPackageMessage), std::string::npos) << c.What;
      EXPECT_NE(result.Stderr.find("ZENVAL_RT.l"), std::string::npos)
          << c.What << ": " << result.Stderr;
    }
    const bool announced = result.Stderr.find("is now the runtime package") != std::string::npos;
    EXPECT_EQ(announced, c.Package == Source::Beside) << c.What << ": " << result.Stderr;
    if (c.Package == Source::Beside) {
      EXPECT_EQ(TIniFile::FromFile(config.File("zenval/zenval.ini"))
                    .ReadString("zenval", "RuntimePackagePath", ""),
                game.File("RTP"));
    }
  }
}

TEST(PackageCheck, AFolderWithoutAGameSaysSoAndNotThatThePackageIsMissing) {
  TempFolder folder;
  folder.Write("notes.txt", "not a game");
  const PlayerResult result = RunPlayer({"--headless", "--game", folder.Path()}, folder.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Stderr, "No game was found in the folder \"" + folder.Path() +
                               "\": it holds none of \"ZENVAL_RT.ini\", \"ZENVAL_RT.ldb\" and "
                               "\"ZENVAL_RT.lmt\"\n");
  // Any one of the three makes it a game, whatever the case of its name.
  for (const char* name : {"Zenval_RT.LDB", "ZENVAL_RT.lmt"}) {
    TempFolder game;
    game.Write(name, "");
    const PlayerResult started = RunPlayer({"--headless", "--game", game.Path()}, game.Path());
    EXPECT_NE(started.Stderr.find(kPackageMessage), std::string::npos) << name << started.Stderr;
  }
}

TEST(PackageCheck, AnUnreadableGameFolderOrIniIsNamed) {
  enum class Fault { IniIsAFolder, IniWithoutPermission, FolderWithoutPermission };
  const struct {
    const char* What;
    Fault Kind;
    const char* Named;  // what the message must name, below the game folder
  } cases[] = {
      {"an ini that is a folder", Fault::IniIsAFolder, "/ZENVAL_RT.ini"},
      {"an ini without read permission", Fault::IniWithoutPermission, "/ZENVAL_RT.ini"},
      {"a folder without read permission", Fault::FolderWithoutPermission, "/"},
  };
  for (const auto& c : cases) {
    // Permissions do not hold the superuser back.
    if (c.Kind != Fault::IniIsAFolder && geteuid() == 0) continue;
    TempFolder game;
    game.Write("ZENVAL_RT.lmt", "");
    if (c.Kind == Fault::IniIsAFolder)
      std::filesystem::create_directory(game.File("ZENVAL_RT.ini"));
    if (c.Kind == Fault::IniWithoutPermission) {
      game.Write("ZENVAL_RT.ini", "[ZENVAL_RT]\nFullPackageFlag=1\n");
      std::filesystem::permissions(game.File("ZENVAL_RT.ini"), std::filesystem::perms::none);
    }
    if (c.Kind == Fault::FolderWithoutPermission)
      std::filesystem::permissions(game.Path(), std::filesystem::perms::owner_exec);
    const PlayerResult result = RunPlayer({"--headless", "--game", game.Path()}, "/");
    std::filesystem::permissions(game.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(result.ExitCode, 1) << c.What;
    EXPECT_EQ(result.Stderr.find(kPackageMessage), std::string::npos) << c.What;
    EXPECT_NE(result.Stderr.find(game.Path() + c.Named), std::string::npos)
        << c.What << ": " << result.Stderr;
  }
}

TEST(PackageCheck, ARuntimePackageFolderThatDoesNotExistIsWarnedOfAndTheGameStillRuns) {
  TempFolder game;
  WriteTitleGame(game);
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--rtp", game.File("nowhere"), "--max-frames", "3"},
      game.Path());
  EXPECT_EQ(result.ExitCode, 3) << result.Stderr;
  EXPECT_EQ(result.Stderr, "zenval: the runtime-package folder \"" + game.File("nowhere") +
                               "/\" does not exist\n");
}

TEST(PackageCheck, AGameFolderThatCannotBeOpenedComesFirst) {
  TempFolder empty;
  // The folder named does not exist, and no package is passed either; the folder's message must be
  // the one shown.
  const PlayerResult result =
      RunPlayer({"--headless", "--game", empty.File("nowhere")}, empty.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("cannot be opened"), std::string::npos) << result.Stderr;
}

}  // namespace
}  // namespace zenval
