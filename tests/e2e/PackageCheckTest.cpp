// The program start's check for the runtime package, run as a whole program.

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/IniFile.h"
#include "support/PlayerRun.h"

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
    if (c.FullPackage) game.Write("zenval_rt.INI", "[ZENVAL_RT]\nFullPackageFlag=1\n");
    std::vector<std::string> args = {"--headless", "--game", game.Path()};
    // Settings are read from an empty folder made for the case, so a package configured on the
    // machine running the test cannot change the result.
    PlayerEnvironment environment = {{"XDG_CONFIG_HOME", config.Path()}};
    if (c.Package == Source::Option) args.insert(args.end(), {"--rtp", package.Path()});
    if (c.Package == Source::Variable) environment.emplace_back("ZENVAL_RTP", package.Path());
    if (c.Package == Source::Setting) {
      std::filesystem::create_directories(config.File("zenval"));
      config.Write("zenval/zenval.ini", "[zenval]\nRuntimePackagePath=" + package.Path() + "\n");
    }
    if (c.Package == Source::Beside) std::filesystem::create_directory(game.File("RTP"));

    const PlayerResult result = RunPlayer(args, game.Path(), environment);
    // Every case ends with 1, as the game folder holds no data files. Only the error text tells
    // whether the package check or the later loading stopped the start.
    EXPECT_EQ(result.ExitCode, 1) << c.What;
    if (!c.FullPackage && c.Package == Source::None) {
      EXPECT_EQ(result.Stderr, std::string(kPackageMessage) + "\n") << c.What;
    } else {
      // The start goes on and fails on the game's missing data files instead.
      EXPECT_EQ(result.Stderr.find(kPackageMessage), std::string::npos) << c.What;
      // The name is cut after "l" so that it matches either data file, .ldb or .lmt, whichever is
      // reported.
      EXPECT_NE(result.Stderr.find("ZENVAL_RT.l"), std::string::npos)
          << c.What << ": " << result.Stderr;
    }
    // A package found beside the game is also stored in the user's settings, which this reads back
    // after the run.
    if (c.Package == Source::Beside) {
      EXPECT_EQ(TIniFile::FromFile(config.File("zenval/zenval.ini"))
                    .ReadString("zenval", "RuntimePackagePath", ""),
                game.File("RTP"));
    }
  }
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
