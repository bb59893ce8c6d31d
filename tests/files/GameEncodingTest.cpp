#include "files/GameEncoding.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

// Western texts, which the detector takes for code page 1252.
std::vector<std::string> WesternTexts() {
  return {"Caf\xE9", "\xC6ther", "na\xEFve"};
}

TEST(ChooseEncoding, TheOptionThenTheSettingsThenTheGamesIniThenTheTexts) {
  const TIniFile settings = TIniFile::FromString("[zenval]\nEncoding=1251\n");
  const TIniFile gameIni =
      TIniFile::FromString("[ZENVAL_RT]\r\nGameTitle=x\r\n[zenval]\r\nEncoding=cp1250\r\n");
  const TIniFile none = TIniFile::FromString("");
  int detections = 0;
  const auto texts = [&detections] {
    ++detections;
    return WesternTexts();
  };
  std::vector<std::string> notices;
  const auto notice = [&notices](const std::string& text) { notices.push_back(text); };
  const struct {
    const char* What;
    std::optional<TTextEncoding> Option;
    const TIniFile& Settings;
    const TIniFile& GameIni;
    int Page;
    EEncodingSource Source;
  } cases[] = {
      {"option", TTextEncoding::Named("949"), settings, gameIni, 949, EEncodingSource::Option},
      {"settings", std::nullopt, settings, gameIni, 1251, EEncodingSource::Settings},
      {"game ini", std::nullopt, none, gameIni, 1250, EEncodingSource::GameIni},
      {"detected", std::nullopt, none, none, 1252, EEncodingSource::Detected},
  };
  for (const auto& c : cases) {
    detections = 0;
    const TEncodingChoice choice = ChooseEncoding(c.Option, c.Settings, c.GameIni, texts, notice);
    EXPECT_EQ(choice.Encoding.CodePage(), c.Page) << c.What;
    EXPECT_EQ(choice.Source, c.Source) << c.What;
    EXPECT_EQ(detections, c.Source == EEncodingSource::Detected ? 1 : 0) << c.What;
    EXPECT_EQ(EncodingSourceName(choice.Source), c.What);
  }
  EXPECT_TRUE(notices.empty());
}

TEST(ChooseEncoding, ANameThatIsNoCodePageIsToldAndPassedOver) {
  const TIniFile settings = TIniFile::FromString("[zenval]\nEncoding=latin1\n");
  const TIniFile gameIni = TIniFile::FromString("[zenval]\nEncoding=klingon\n");
  std::vector<std::string> notices;
  const TEncodingChoice choice =
      ChooseEncoding(std::nullopt, settings, gameIni, WesternTexts,
                     [&notices](const std::string& text) { notices.push_back(text); });
  EXPECT_EQ(choice.Encoding.CodePage(), 1252);
  EXPECT_EQ(choice.Source, EEncodingSource::Detected);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0],
            "Encoding=latin1 in section [zenval] of the settings file is no code page that zenval "
            "knows (932, 1252, 1251, 1250, 1253, 1254, 1257, 874, 936, 949, 950); it is passed "
            "over");
  EXPECT_NE(notices[1].find("Encoding=klingon in section [zenval] of the game's ini file"),
            std::string::npos)
      << notices[1];
}

}  // namespace
}  // namespace zenval
