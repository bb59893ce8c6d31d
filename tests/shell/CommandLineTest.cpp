#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PlayerRun.h"

namespace zenval {
namespace {

TEST(CommandLine, OptionsAreRemovedBeforePositionalArgumentsAreCounted) {
  const TCommandLine line =
      ParseCommandLine({"--headless", "TestPlay", "--game", "/g", "x", "--seed=7", "Window",
                        "--rtp", "/p", "--max-frames", "10", "--trace-script", "t.txt"});
  EXPECT_TRUE(line.Headless);
  EXPECT_EQ(line.GameDir, "/g");
  EXPECT_EQ(line.RuntimePackage, "/p");
  EXPECT_EQ(line.Seed, 7u);
  EXPECT_EQ(line.MaxFrames, 10u);
  EXPECT_EQ(line.TraceScript, "t.txt");
  EXPECT_EQ(line.Argument(1), "TestPlay");
  EXPECT_EQ(line.Argument(2), "x");
  EXPECT_EQ(line.Argument(3), "Window");
  EXPECT_EQ(line.Argument(4), "");
  EXPECT_EQ(line.Argument(0), "");
}

TEST(CommandLine, RejectsUnknownOptionsAndBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--rtp", ""},
      {"--frobnicate"},
      {"--game"},
      {"--max-frames", "0"},
      {"--max-frames", "-1"},
      {"--seed", "12x"},
      {"--window=yes"},
      {"--script", ""},
      {"--trace-script", ""},
      {"--trace-script"},
      {"--max-frames", "99999999999999999999"},
      {"--fixed-time", ""},
      {"--fixed-time", "36526.5"},
      {"--fixed-time", "2000-01-01"},
      {"--fixed-time", "2000-13-01 00:00:00"},
      {"--fixed-time", "2001-02-29 00:00:00"},
      {"--fixed-time", "2000-01-01 24:00:00"},
      {"--fixed-time", "2000-01-01 12:00:00 "},
      {"--fixed-time", "2000-01-01T12:00:00"},
      {"--fixed-time", "1899-12-30 00:00:00"},
      {"--fixed-time", "+200-01-01 12:00:00"},
      {"--encoding", "utf-8"},
      {"--encoding", ""},
      {"--encoding"},
      {"--scale", "0"},
      {"--scale", "17"},
      {"--scale", "2x"},
      {"--music-volume", "101"},
      {"--sound-volume", "-1"},
      {"--music-volume", ""},
      {"--fullscreen=1"},
      {"--fullscreen", "--window"},
  };
  for (const auto& args : bad) EXPECT_THROW(ParseCommandLine(args), EUsageError) << args[0];
}

TEST(CommandLine, ShortOptionsAreHelpAndVersionAndAnyOtherDashWordIsAUsageError) {
  EXPECT_TRUE(ParseCommandLine({"-h"}).Help);
  EXPECT_TRUE(ParseCommandLine({"-V"}).Version);
  for (const char* word : {"-v", "-x", "-", "-window", "-1x", "-H"})
    EXPECT_THROW(ParseCommandLine({word}), EUsageError) << word;
  // A battle test's values may be negative; after "--" every word is positional.
  const TCommandLine line =
      ParseCommandLine({"BattleTest", "", "", "1", "-1", "--", "-3", "--headless"});
  EXPECT_FALSE(line.Headless);
  EXPECT_EQ(line.Positional,
            (std::vector<std::string>{"BattleTest", "", "", "1", "-1", "-3", "--headless"}));
}

TEST(CommandLine, HelpWinsWhateverElseTheLineHolds) {
  const std::vector<std::vector<std::string>> lines = {
      {"--frobnicate", "--help"}, {"--max-frames", "0", "-h"}, {"-x", "--seed", "y", "--help"}};
  for (const auto& args : lines) EXPECT_TRUE(ParseCommandLine(args).Help) << args.front();
  const TCommandLine afterEnd = ParseCommandLine({"--", "--help"});
  EXPECT_FALSE(afterEnd.Help) << "after \"--\" the word is a positional argument";
  EXPECT_EQ(afterEnd.Argument(1), "--help");
}

TEST(CommandLine, ScaleFullScreenAndVolumesAreReadWithinTheirRanges) {
  const TCommandLine line = ParseCommandLine(
      {"--scale", "3", "--fullscreen", "--music-volume=0", "--sound-volume", "100", "Window"});
  EXPECT_EQ(line.Scale, 3);
  EXPECT_TRUE(line.FullScreen);
  EXPECT_EQ(line.MusicVolume, 0);
  EXPECT_EQ(line.SoundVolume, 100);
  EXPECT_EQ(line.Argument(1), "Window");
  const TCommandLine none = ParseCommandLine({});
  EXPECT_FALSE(none.Scale || none.MusicVolume || none.SoundVolume || none.FullScreen);
}

TEST(CommandLine, APositionalFolderIsTheGameFolderButTheRuntimesWordsKeepTheirMeaning) {
  const TempFolder games;
  for (const char* name : {"quest", "Window", "TestPlay", "7"})
    std::filesystem::create_directory(games.File(name));
  const std::string quest = games.File("quest");
  const TCommandLine line = ParseCommandLine({"TestPlay", quest, "HideTitle", "--headless"});
  EXPECT_EQ(line.GameDir, quest);
  EXPECT_EQ(line.Positional, (std::vector<std::string>{"TestPlay", "HideTitle"}));

  // Relative words are taken from the current folder, where these folders stand.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(games.Path());
  const TCommandLine words = ParseCommandLine({"TestPlay", "Window", "7", "nowhere"});
  std::filesystem::current_path(before);
  EXPECT_EQ(words.GameDir, "");
  EXPECT_EQ(words.Positional, (std::vector<std::string>{"TestPlay", "Window", "7", "nowhere"}));

  EXPECT_THROW(ParseCommandLine({"--game", quest, quest}), EUsageError);
  EXPECT_THROW(ParseCommandLine({quest, games.Path()}), EUsageError);
}

TEST(CommandLine, FixedTimeIsALocalTimeCountedInDaysSince1899) {
  const struct {
    const char* text;
    double days;
  } cases[] = {{"2000-01-01 12:00:00", 36526.5},
               {"1900-01-01 00:00:00", 2},
               {"2000-02-29 18:00:00", 36585.75},
               {"2026-12-18 06:00:00", 46374.25}};
  // Midnight of 2000-01-01 is day 36526, so noon is 36526.5; 59 days later, 18:00 adds 0.75 and
  // gives 36585.75. These fractions are exact in binary, so plain equality holds.
  for (const auto& c : cases)
    EXPECT_EQ(ParseCommandLine({"--fixed-time", c.text}).FixedTime, c.days) << c.text;
  EXPECT_FALSE(ParseCommandLine({}).FixedTime);
}

TEST(CommandLine, EncodingTakesACodePageAndAnUnknownNameListsTheKnownOnes) {
  EXPECT_FALSE(ParseCommandLine({}).Encoding);
  EXPECT_EQ(ParseCommandLine({"--encoding", "1252"}).Encoding->CodePage(), 1252);
  EXPECT_EQ(ParseCommandLine({"--encoding=cp1251"}).Encoding->CodePage(), 1251);
  try {
    ParseCommandLine({"--encoding", "latin1"});
    FAIL() << "no error";
  } catch (const EUsageError& error) {
    EXPECT_STREQ(error.what(),
                 "--encoding names no code page that zenval knows: \"latin1\"; the names are 932, "
                 "1252, 1251, 1250, 1253, 1254, 1257, 874, 936, 949, 950");
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = HelpText();
  for (const char* option :
       {"--game", "--rtp", "--window", "--headless", "--script", "--seed", "--fixed-time",
        "--max-frames", "--encoding", "--help", "--version", "--scale", "--fullscreen",
        "--music-volume", "--sound-volume", "--trace-script"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zenval
