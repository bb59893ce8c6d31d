#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

TEST(CommandLine, OptionsAreRemovedBeforePositionalArgumentsAreCounted) {
  const TCommandLine line =
      ParseCommandLine({"--headless", "TestPlay", "--game", "/g", "x", "--seed=7", "Window",
                        "--rtp", "/p", "--max-frames", "10"});
  EXPECT_TRUE(line.Headless);
  EXPECT_EQ(line.GameDir, "/g");
  EXPECT_EQ(line.RuntimePackage, "/p");
  EXPECT_EQ(line.Seed, 7u);
  EXPECT_EQ(line.MaxFrames, 10u);
  EXPECT_EQ(line.Argument(1), "TestPlay");
  EXPECT_EQ(line.Argument(2), "x");
  EXPECT_EQ(line.Argument(3), "Window");
  EXPECT_EQ(line.Argument(4), "");
  EXPECT_EQ(line.Argument(0), "");
}

TEST(CommandLine, RejectsUnknownOptionsAndBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--rtp", ""},         {"--frobnicate"},       {"--game"},
      {"--max-frames", "0"}, {"--max-frames", "-1"}, {"--seed", "12x"},
      {"--window=yes"},      {"--script", ""},       {"--max-frames", "99999999999999999999"},
  };
  for (const auto& args : bad) EXPECT_THROW(ParseCommandLine(args), EUsageError) << args[0];
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = HelpText();
  for (const char* option : {"--game", "--rtp", "--window", "--headless", "--script", "--seed",
                             "--max-frames", "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zenval
