#include "tools/RenderMusic.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "audio/EncodedSound.h"
#include "audio/MidiTestSupport.h"
#include "common/FileIo.h"
#include "platform/FluidMidiOut.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// The loudest 16-bit sample in [fromMs, toMs) of a 48 kHz stereo capture.
int Peak(const std::vector<uint8_t>& wav, int fromMs, int toMs) {
  int peak = 0;
  for (size_t frame = fromMs * 48u; frame < toMs * 48u; ++frame) {
    for (size_t channel = 0; channel < 2; ++channel) {
      const size_t at = 44 + (frame * 2 + channel) * 2;
      if (at + 1 >= wav.size()) return peak;
      const auto sample = static_cast<int16_t>(wav[at] | wav[at + 1] << 8);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
  }
  return peak;
}

TEST(RenderMusicTest, AMidiSongIsSilentUntilItsFirstNoteLoopsAtItsMarkAndRendersTheSameTwice) {
  if (ChooseSoundFont("", "").empty()) GTEST_SKIP() << "no General-MIDI SoundFont is installed";
  TempFolder folder;
  // One note at tick 960 held 120 ticks; the loop marker at 960 and the end at 1920, so the
  // note comes again every 960 ticks (a second at the default tempo).
  const std::vector<uint8_t> song = OneTrackSong([](TMidiTrackWriter& track) {
    track.Channel(960, 0xB0, 111, 0);
    AddNotes(track, {960});
    track.Channel(1920, 0xB0, 7, 100);
  });
  WriteFileAtomically(folder.File("song.mid"), song);

  std::vector<std::vector<uint8_t>> renders;
  for (const char* name : {"a.wav", "b.wav"}) {
    TRenderMusicOptions options;
    options.Input = folder.File("song.mid");
    options.Output = folder.File(name);
    options.Seconds = 4;
    RenderMusic(options);
    renders.push_back(folder.ReadBytes(name));
  }
  const std::vector<uint8_t>& wav = renders[0];
  ASSERT_GE(wav.size(), 44u + 4u * 48000u * 4u);
  // The first note is sent about 389 ms after the start.
  EXPECT_LT(Peak(wav, 0, 370), 30);
  EXPECT_GT(Peak(wav, 390, 700), 300);
  // Looping plays it again a second later, and again: without the loop all would be quiet.
  EXPECT_GT(Peak(wav, 3390, 3700), 300);
  EXPECT_EQ(renders[0], renders[1]);
}

struct TWaveMusicCase {
  const char* Name;
  std::vector<uint8_t> (*Encode)(const std::vector<int16_t>& mono);
  int ToleranceMs;  // MP3 adds its coder's delay at the start
};

const TWaveMusicCase kWaveMusicCases[] = {
    {"tone.wav", [](const auto& m) { return EncodeWave(m, 22050, EWaveEncoding::Pcm16); }, 5},
    {"ima.wav", [](const auto& m) { return EncodeWave(m, 22050, EWaveEncoding::ImaAdpcm); }, 5},
    {"ms.wav", [](const auto& m) { return EncodeWave(m, 22050, EWaveEncoding::MsAdpcm); }, 5},
    {"tone.mp3", [](const auto& m) { return EncodeMp3(m, 22050); }, 60},
};

// 300 ms of silence, then 500 ms of tone: looping, the tone is heard at 300–800 ms and again
// from 1100 ms.
TEST(RenderMusicTest, WaveAndMp3MusicStartOnTimeLoopAndRenderTheSameTwice) {
  const std::vector<int16_t> burst = ToneBurst(22050, 300, 500, 441);
  for (const TWaveMusicCase& test : kWaveMusicCases) {
    SCOPED_TRACE(test.Name);
    TempFolder folder;
    WriteFileAtomically(folder.File(test.Name), test.Encode(burst));
    std::vector<std::vector<uint8_t>> renders;
    for (const char* name : {"a.wav", "b.wav"}) {
      TRenderMusicOptions options;
      options.Input = folder.File(test.Name);
      options.Output = folder.File(name);
      options.Seconds = 2;
      RenderMusic(options);
      renders.push_back(folder.ReadBytes(name));
    }
    const std::vector<uint8_t>& wav = renders[0];
    ASSERT_EQ(wav.size(), 44u + 2u * 48000u * 4u) << "two seconds of 48 kHz stereo";
    const int slack = test.ToleranceMs;
    EXPECT_LT(Peak(wav, 0, 300 - slack), 200) << "silent before the onset";
    EXPECT_GT(Peak(wav, 320 + slack, 780), 8000) << "the tone";
    EXPECT_LT(Peak(wav, 820 + slack, 1100 - slack), 200) << "silent after it";
    EXPECT_GT(Peak(wav, 1120 + slack, 1580), 8000) << "the tone again, looped";
    EXPECT_EQ(renders[0], renders[1]);
  }
}

// Rising zero crossings of the left channel in [fromMs, toMs) of a 48 kHz stereo capture, per
// second.
double Frequency(const std::vector<uint8_t>& wav, int fromMs, int toMs) {
  const auto left = [&](size_t frame) {
    const size_t at = 44 + frame * 4;
    return static_cast<int16_t>(wav[at] | wav[at + 1] << 8);
  };
  int crossings = 0;
  for (size_t frame = fromMs * 48u; frame + 1 < toMs * 48u; ++frame)
    crossings += left(frame) < 0 && left(frame + 1) >= 0;
  return crossings * 1000.0 / (toMs - fromMs);
}

// The wave player's 100 kHz limit is no MP3's: a 44.1 kHz tone at tempo 300 plays three times
// as high (beside wave music, which that limit holds at 100 000 / 44 100 of its pitch).
TEST(RenderMusicTest, Mp3TempoScalesThePitchWithoutTheWaveLimit) {
  const std::vector<int16_t> tone = ToneBurst(44100, 0, 3000, 441);
  const struct {
    const char* Name;
    std::vector<uint8_t> File;
    double Hz;
  } cases[] = {
      {"tone.mp3", EncodeMp3(tone, 44100), 441 * 3.0},
      {"tone.wav", EncodeWave(tone, 44100, EWaveEncoding::Pcm16), 441 * 100000.0 / 44100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempFolder folder;
    WriteFileAtomically(folder.File(c.Name), c.File);
    TRenderMusicOptions options;
    options.Input = folder.File(c.Name);
    options.Output = folder.File("out.wav");
    options.Seconds = 1;
    options.Tempo = 300;
    RenderMusic(options);
    EXPECT_NEAR(Frequency(folder.ReadBytes("out.wav"), 100, 900), c.Hz, 10);
  }
}

// Each failure says why, and leaves no output behind.
TEST(RenderMusicTest, AFileThatCannotPlayIsAnErrorSayingWhy) {
  const std::vector<uint8_t> song =
      OneTrackSong([](TMidiTrackWriter& track) { AddNotes(track, {0}); });
  const struct {
    const char* What;
    const char* Name;
    std::string Content;  // none: the file does not exist
    const char* SoundFont;
    std::string Reason;
  } cases[] = {
      {"a missing file", "missing.mid", "", "", "no such file"},
      {"no music", "noise.mid", "not music", "",
       "neither MIDI (\"MThd\"), a RIFF wave nor a file named .mp3"},
      {"a broken wave", "broken.wav", "RIFF\x04\0\0\0WAVE", "", "Invalid wave file"},
      {"a broken MP3", "broken.mp3", std::string(400, '\x55'), "", "Invalid MP3 file"},
      {"MIDI without its SoundFont", "song.mid", std::string(song.begin(), song.end()), "none.sf2",
       "MIDI error: the SoundFont \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    if (!c.Content.empty()) folder.Write(c.Name, c.Content);
    TRenderMusicOptions options;
    options.Input = folder.File(c.Name);
    options.Output = folder.File("out.wav");
    if (*c.SoundFont) options.SoundFont = folder.File(c.SoundFont);
    try {
      RenderMusic(options);
      ADD_FAILURE() << "rendered";
    } catch (const std::runtime_error& error) {
      const std::string expected = "\"" + options.Input + "\" cannot be played: " + c.Reason;
      EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
    }
    EXPECT_TRUE(folder.Read("out.wav").empty()) << "no output is left behind";
  }
}

TEST(RenderMusicTest, TheToolSaysWhyAFileCannotPlay) {
  TempFolder folder;
  const std::string command = "cd '" + folder.Path() +
                              "' && '" ZENVAL_DATA_TOOL
                              "' render-music missing.mid out.wav 2>.stderr";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(folder.Read(".stderr").find("missing.mid\" cannot be played: no such file"),
            std::string::npos)
      << folder.Read(".stderr");
}

}  // namespace
}  // namespace zenval
