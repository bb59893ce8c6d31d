#include "files/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PlayerRun.h"
#include "support/ScopedEnvironment.h"

namespace zenval {
namespace {

TEST(Settings, TheFileIsFoundFromTheConfigurationFolder) {
  const struct {
    const char* Config;
    const char* Home;
    std::string Path;
  } cases[] = {
      {"/c", "/h", "/c/zenval/zenval.ini"},
      {"relative", "/h", "/h/.config/zenval/zenval.ini"},
      {nullptr, "/h", "/h/.config/zenval/zenval.ini"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    const ScopedEnvironment environment{{"XDG_CONFIG_HOME", c.Config}, {"HOME", c.Home}};
    EXPECT_EQ(SettingsFilePath(), c.Path) << (c.Config ? c.Config : "-");
  }
}

TEST(Settings, SavingASettingKeepsTheRestOfTheFile) {
  const struct {
    const char* What;
    const char* Before;  // nullptr: no file
    std::string After;
  } cases[] = {
      {"no file", nullptr, "[zenval]\nRuntimePackagePath=\"/p q\"\n"},
      {"another key", "[zenval]\nSoundFont=/a.sf2\n",
       "[zenval]\nRuntimePackagePath=\"/p q\"\nSoundFont=/a.sf2\n"},
      {"the key in another case",
       "; mine\r\n[Zenval]\r\n runtimepackagepath = /old\r\nSoundFont=x\r\n",
       "; mine\r\n[Zenval]\r\nRuntimePackagePath=\"/p q\"\nSoundFont=x\r\n"},
      {"only the first section counts", "[zenval]\nA=1\n[zenval]\nRuntimePackagePath=/dup\n",
       "[zenval]\nRuntimePackagePath=\"/p q\"\nA=1\n[zenval]\nRuntimePackagePath=/dup\n"},
      {"another section", "[other]\nRuntimePackagePath=/x",
       "[other]\nRuntimePackagePath=/x\n[zenval]\nRuntimePackagePath=\"/p q\"\n"},
      {"a section name at the end", "[zenval]", "[zenval]\nRuntimePackagePath=\"/p q\"\n"},
  };
  for (const auto& c : cases) {
    TempFolder config;
    const ScopedEnvironment environment{{"XDG_CONFIG_HOME", config.Path().c_str()}};
    if (c.Before) {
      std::filesystem::create_directories(config.File("zenval"));
      config.Write("zenval/zenval.ini", c.Before);
    }
    SaveSetting("RuntimePackagePath", "/p q");
    EXPECT_EQ(config.Read("zenval/zenval.ini"), c.After) << c.What;
    EXPECT_EQ(LoadSettings().ReadString(kSettingsSection, "RuntimePackagePath", ""), "/p q")
        << c.What;
  }
}

TEST(Settings, AValueThatWouldBreakTheLineIsNotSaved) {
  TempFolder config;
  const ScopedEnvironment environment{{"XDG_CONFIG_HOME", config.Path().c_str()}};
  SaveSetting("RuntimePackagePath", "/a\n[zenval]\nSoundFont=/b");
  EXPECT_FALSE(std::filesystem::exists(config.File("zenval/zenval.ini")));
}

}  // namespace
}  // namespace zenval
