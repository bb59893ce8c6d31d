#include "platform/FluidMidiOut.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PlayerRun.h"

namespace zenval {
namespace {

TEST(ChooseSoundFontTest, TakesTheFirstNamedThenTheFirstInstalled) {
  TempFolder folder;
  // a.sf2 is listed as installed but never written, so the last case must pass over it and give
  // b.sf2.
  folder.Write("b.sf2", "");
  folder.Write("c.sf2", "");
  const std::vector<std::string> installed = {folder.File("a.sf2"), folder.File("b.sf2"),
                                              folder.File("c.sf2")};
  struct TCase {
    std::string Option, Setting, Environment, Chosen;
  };
  // The option beats the environment, which beats the setting. Named files are returned although
  // nothing here creates them.
  for (const TCase& c :
       {TCase{"opt.sf2", "set.sf2", "env.sf2", "opt.sf2"},
        TCase{"", "set.sf2", "env.sf2", "env.sf2"}, TCase{"", "set.sf2", "", "set.sf2"},
        TCase{"", "", "", folder.File("b.sf2")}}) {
    EXPECT_EQ(ChooseSoundFont(c.Option, c.Setting, c.Environment, installed), c.Chosen);
  }
  EXPECT_EQ(ChooseSoundFont("", "", "", {folder.File("a.sf2")}), "");
}

TEST(FluidMidiOutTest, MissingSoundFontIsAMidiError) {
  EXPECT_THROW(TFluidMidiOut(""), EMidiError);
  EXPECT_THROW(TFluidMidiOut("/nonexistent/font.sf2"), EMidiError);
}

// The threads of this process now.
int ThreadCount() {
  std::error_code error;
  int count = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
    ++count;
  return count;
}

TEST(FluidMidiOutTest, LoadingASoundFontStartsNoWorkerThreads) {
  const std::string soundFont = ChooseSoundFont("", "", "", DefaultSoundFonts());
  if (soundFont.empty()) GTEST_SKIP() << "no General-MIDI SoundFont is installed";
  const int before = ThreadCount();
  const TFluidMidiOut synth(soundFont);
  EXPECT_LE(ThreadCount(), before);
}

}  // namespace
}  // namespace zenval
