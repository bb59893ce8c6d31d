#include "audio/EngineAudioPlayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "audio/Cadenza.h"
#include "audio/MidiTestSupport.h"
#include "audio/WaveBytes.h"
#include "audio/WaveFile.h"
#include "common/ByteReader.h"
#include "platform/FluidMidiOut.h"
#include "platform/HeadlessPlatform.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// Gives no device for any source and is otherwise the headless platform.
class TNoAudioPlatform : public THeadlessPlatform {
 public:
  std::unique_ptr<IAudioDevice> OpenAudio(IAudioSource&) override { return nullptr; }
};

// A song whose first note is at tick 960 of division 480: about 389 ms after the start.
std::string WriteSong(const TempFolder& folder) {
  const auto bytes = OneTrackSong([](TMidiTrackWriter& track) {
    track.Channel(0, 0xC0, 0);
    // At the default tempo 240 ticks last 250 ms, so the notes sound 389, 639, 889 and 1139 ms
    // after the start.
    AddNotes(track, {960, 1200, 1440, 1680});
  });
  folder.Write("song.mid", std::string(bytes.begin(), bytes.end()));
  return folder.File("song.mid");
}

class EngineAudioPlayersTest : public testing::Test {
 protected:
  // Runs even when an ASSERT ended the test body early, so the next test does not begin with these
  // players installed.
  void TearDown() override { AudioFinalize(); }
  TempFolder Folder;
};

// The headless clock drives the engine, and the log counts the platform's milliseconds.
TEST_F(EngineAudioPlayersTest, HeadlessClockPlaysMidiIntoTheLog) {
  THeadlessPlatform platform;
  platform.AdvanceClock(700);
  auto log = std::make_unique<std::ostringstream>();
  std::ostringstream& logText = *log;
  ASSERT_TRUE(AudioInitialize(std::make_unique<TEngineAudioPlayers>(
      platform,
      TAudioSetup{
          .SoundFont = "", .AudioOut = nullptr, .MidiLog = std::move(log), .OnSilence = {}})));
  ASSERT_TRUE(AudioOpenMidi());
  ASSERT_TRUE(AudioOpenWave());
  platform.SleepMs(300);
  ASSERT_TRUE(AudioPlayMusic(WriteSong(Folder)));
  for (int i = 0; i < 100; ++i) platform.PumpEvents();
  platform.SleepMs(400);
  EXPECT_TRUE(AudioIsMusicPlaying());
  EXPECT_GT(AudioMusicPosition(), 720);
  const auto messages = ParseMidiLog(logText.str());
  const auto at = [&](const std::vector<uint8_t>& bytes) {
    for (const auto& message : messages) {
      if (message.Bytes == bytes) return message.Ms;
    }
    return uint64_t{0};
  };
  EXPECT_EQ(at(Controller(0, 121, 0)), 1000u);
  EXPECT_EQ(at({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), 1050u);
  EXPECT_EQ(at({0x90, 60, 100}), 1389u);
  // A broken wave file fails quietly.
  Folder.Write("music.wav", "RIFF....WAVE");
  EXPECT_FALSE(AudioPlayMusic(Folder.File("music.wav")));
  EXPECT_FALSE(AudioIsMusicPlaying());
  EXPECT_FALSE(AudioPlaySound(Folder.File("music.wav"), 100, 100, 50));
}

TEST_F(EngineAudioPlayersTest, WithoutAnAudioDeviceTheGameIsSilentAndSaysSoOnce) {
  TNoAudioPlatform platform;
  std::vector<std::string> told;
  ASSERT_TRUE(AudioInitialize(std::make_unique<TEngineAudioPlayers>(
      platform, TAudioSetup{.SoundFont = "",
                            .AudioOut = nullptr,
                            .MidiLog = std::make_unique<std::ostringstream>(),
                            .OnSilence = [&](const std::string& why) { told.push_back(why); }})));
  EXPECT_FALSE(AudioOpenMidi());
  EXPECT_FALSE(AudioPlayMusic(WriteSong(Folder)));
  EXPECT_FALSE(AudioIsMusicPlaying());
  EXPECT_EQ(told, std::vector<std::string>{
                      "no audio device could be opened; the game plays without sound"});
}

TEST_F(EngineAudioPlayersTest, WithoutASoundFontOrLogMidiCannotOpenAndSaysWhy) {
  THeadlessPlatform platform;
  std::vector<std::string> told;
  TAudioSetup setup;
  setup.OnSilence = [&](const std::string& why) { told.push_back(why); };
  ASSERT_TRUE(AudioInitialize(std::make_unique<TEngineAudioPlayers>(platform, std::move(setup))));
  EXPECT_FALSE(AudioOpenMidi());
  EXPECT_EQ(told, std::vector<std::string>{
                      "MIDI error: no General-MIDI SoundFont is installed; MIDI music is silent"});
}

// The output rendered headless through FluidSynth, as --audio-out writes it.
std::vector<int16_t> RenderSong(const std::string& soundFont, const std::string& song,
                                const std::string& wavPath) {
  THeadlessPlatform platform;
  AudioInitialize(std::make_unique<TEngineAudioPlayers>(
      platform, TAudioSetup{.SoundFont = soundFont,
                            .AudioOut = std::make_unique<TWavWriter>(wavPath),
                            .MidiLog = nullptr,
                            .OnSilence = {}}));
  EXPECT_TRUE(AudioOpenMidi());
  EXPECT_TRUE(AudioPlayMusic(song));
  platform.SleepMs(1000);
  AudioFinalize();
  const auto bytes = ReadFileBytes(wavPath, 1 << 24);
  TByteReader wav(bytes);
  wav.Seek(44);
  std::vector<int16_t> samples;
  while (!wav.AtEnd()) samples.push_back(static_cast<int16_t>(wav.ReadU16LE()));
  return samples;
}

// Root mean square of both channels from one millisecond to another, in dB of full scale.
double RmsDb(const std::vector<int16_t>& samples, int fromMs, int toMs) {
  double sum = 0;
  // A millisecond is 48 frames of two channels, 96 samples. The range must not be empty and must
  // lie within the samples, as nothing here checks it.
  const size_t from = static_cast<size_t>(fromMs) * 96, to = static_cast<size_t>(toMs) * 96;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  const double rms = std::sqrt(sum / static_cast<double>(to - from)) / 32767.0;
  // The floor turns pure silence into −240 dB instead of the logarithm of zero.
  return 20 * std::log10(std::max(rms, 1e-12));
}

TEST_F(EngineAudioPlayersTest, FluidSynthRenderIsSilentUntilTheFirstNoteAndReproducible) {
  const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  if (!std::filesystem::exists(soundFont)) GTEST_SKIP() << "TimGM6mb is not installed";
  const std::string song = WriteSong(Folder);
  const auto first = RenderSong(soundFont, song, Folder.File("first.wav"));
  // One second rendered, and the guard that keeps the ranges below inside the vector.
  ASSERT_EQ(first.size(), 1000u * 96);
  // The first note comes at 389 ms, so one range ends just before it and the other begins just
  // after.
  EXPECT_LT(RmsDb(first, 0, 380), -60.0);
  EXPECT_GT(RmsDb(first, 390, 700), -40.0);
  EXPECT_EQ(RenderSong(soundFont, song, Folder.File("second.wav")), first);
}

// The left channel of what --audio-out wrote while run ran, one value per millisecond.
std::vector<float> CaptureMs(const TempFolder& folder, const std::function<void(IPlatform&)>& run) {
  THeadlessPlatform platform;
  EXPECT_TRUE(AudioInitialize(std::make_unique<TEngineAudioPlayers>(
      platform, TAudioSetup{.SoundFont = "",
                            .AudioOut = std::make_unique<TWavWriter>(folder.File("out.wav")),
                            .MidiLog = nullptr,
                            .OnSilence = {}})));
  EXPECT_TRUE(AudioOpenWave());
  run(platform);
  AudioFinalize();
  const TPcm out = ReadWave(folder.ReadBytes("out.wav"));
  std::vector<float> perMs;
  for (size_t frame = kSliceFrames / 2; frame < out.Frames(); frame += kSliceFrames) {
    perMs.push_back(out.Samples[frame * 2]);
  }
  return perMs;
}

TEST_F(EngineAudioPlayersTest, ASoundPlayedTwiceOverlapsAndTheCopiesAdd) {
  // 8192 of 32768 is a level of 0.25, held for 30 ms.
  const std::vector<uint8_t> dc = ConstantWave(8192, 30 * kSliceFrames);
  Folder.Write("dc.wav", std::string(dc.begin(), dc.end()));
  const std::vector<float> left = CaptureMs(Folder, [&](IPlatform& platform) {
    ASSERT_TRUE(AudioPlaySound(Folder.File("dc.wav"), 100, 100, 50));
    platform.SleepMs(10);
    ASSERT_TRUE(AudioPlaySound(Folder.File("dc.wav"), 100, 100, 50));
    platform.SleepMs(50);
  });
  ASSERT_GE(left.size(), 50u);
  // The copies cover 0 to 29 ms and 10 to 39 ms: one alone at 5, both at 15 for 0.5, the second
  // alone at 35, neither at 45.
  EXPECT_NEAR(left[5], 0.25f, 1e-3);
  EXPECT_NEAR(left[15], 0.5f, 1e-3);
  EXPECT_NEAR(left[35], 0.25f, 1e-3);
  EXPECT_EQ(left[45], 0.0f);
}

TEST_F(EngineAudioPlayersTest, FadingOutMusicInNoTimeIsSilentFromTheNextMillisecond) {
  // 100 ms outlast the 40 ms played, so the silence checked below comes from the fade and not from
  // the end of the file.
  const std::vector<uint8_t> dc = ConstantWave(8192, 100 * kSliceFrames);
  Folder.Write("music.wav", std::string(dc.begin(), dc.end()));
  const std::vector<float> left = CaptureMs(Folder, [&](IPlatform& platform) {
    ASSERT_TRUE(AudioPlayMusic(Folder.File("music.wav")));
    ASSERT_TRUE(AudioFadeInMusic(0));
    platform.SleepMs(20);
    ASSERT_TRUE(AudioFadeOutMusic(0));
    platform.SleepMs(20);
  });
  ASSERT_GE(left.size(), 40u);
  // Index 19 is the last millisecond before the fade-out, still at full level.
  EXPECT_NEAR(left[19], 0.25f, 1e-3);
  for (size_t ms = 20; ms < 40; ++ms) EXPECT_EQ(left[ms], 0.0f) << ms;
}

}  // namespace
}  // namespace zenval
