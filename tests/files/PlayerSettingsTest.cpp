#include "files/PlayerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenval {
namespace {

TEST(PlayerSettings, ValuesInRangeAreTakenAndOthersToldAndLeftAtTheirDefaults) {
  std::vector<std::string> notices;
  const auto notice = [&](const std::string& text) { notices.push_back(text); };
  const TPlayerSettings set = ReadPlayerSettings(
      TIniFile::FromString("[zenval]\nScale = 3\nFullscreen=0\nFastForwardSpeed=16\n"
                           "MusicVolume=\"40\"\nSoundVolume=0\n"),
      notice);
  EXPECT_EQ(set.Scale, 3);
  EXPECT_EQ(set.FullScreen, false);
  EXPECT_EQ(set.FastForwardSpeed, 16);
  EXPECT_EQ(set.MusicVolume, 40);
  EXPECT_EQ(set.SoundVolume, 0);
  EXPECT_TRUE(notices.empty());

  const TPlayerSettings bad = ReadPlayerSettings(
      TIniFile::FromString("[zenval]\nScale=0\nFullscreen=yes\nFastForwardSpeed=1\n"
                           "MusicVolume=101\nSoundVolume=50%\n"),
      notice);
  EXPECT_FALSE(bad.Scale);
  EXPECT_FALSE(bad.FullScreen);
  EXPECT_EQ(bad.FastForwardSpeed, kDefaultFastForward);
  EXPECT_EQ(bad.MusicVolume, 100);
  EXPECT_EQ(bad.SoundVolume, 100);
  ASSERT_EQ(notices.size(), 5u);
  EXPECT_NE(notices[0].find("Scale needs a whole number from 1 to 16, not \"0\""),
            std::string::npos)
      << notices[0];

  const TPlayerSettings none = ReadPlayerSettings(TIniFile::FromString(""), notice);
  EXPECT_FALSE(none.Scale || none.FullScreen);
  EXPECT_EQ(none.FastForwardSpeed, 4);
}

}  // namespace
}  // namespace zenval
