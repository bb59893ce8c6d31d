/*
 * Tests MP3 music playback by rendering the audio engine into a buffer, with no device or clock.
 * Most tests replace the decoder with a stream of counted samples, so each output value tells
 * which source frame it came from. The others open real MP3 data of silent frames to check
 * decoding, rewinding and looping.
 */
#include "audio/Mp3Music.h"

#include <gtest/gtest.h>

#include "audio/Mp3Bytes.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// A stream of frames frames valued 1, 2, 3, … on the left and their negatives on the right,
// handed out in reads of at most chunk frames.
class TCountingStream final : public IPcmStream {
 public:
  TCountingStream(int rate, int frames, int chunk) : Rate_(rate), Frames_(frames), Chunk_(chunk) {}
  int Rate() const override { return Rate_; }
  int Read(float* lr, int frames) override {
    // At the end this gives 0, which is how the player learns that the stream is over; Rewind
    // makes it start again from 1.
    const int n = std::min({frames, Chunk_, Frames_ - Next_});
    for (int i = 0; i < n; ++i, ++Next_) {
      lr[2 * i] = static_cast<float>(Next_ + 1);
      lr[2 * i + 1] = -static_cast<float>(Next_ + 1);
    }
    return n;
  }
  void Rewind() override { Next_ = 0; }

 private:
  int Rate_, Frames_, Chunk_;
  int Next_ = 0;
};

class Mp3MusicTest : public ::testing::Test {
 protected:
  void Play(int rate, int frames) {
    // Set before Music.Play, because the opener below reads both when it creates the stream.
    Rate = rate;
    Frames = frames;
    Folder.Write("song.mp3", "not read by the fake");
    Music.Play(Folder.File("song.mp3"));
  }
  std::vector<float> Render(int ms) {
    std::vector<float> lr(static_cast<size_t>(ms) * kSliceFrames * 2);
    Engine.Render(lr.data(), ms * kSliceFrames);
    return lr;
  }

  TempFolder Folder;
  TAudioEngine Engine;
  int Rate = 48000;
  int Frames = 0;
  // The opener ignores the file's bytes. Engine is declared first, so it exists before the player
  // that uses it and outlives it.
  TMp3Music Music{Engine, [this](std::vector<uint8_t>) {
                    return std::make_unique<TCountingStream>(Rate, Frames, 700);
                  }};
};

TEST_F(Mp3MusicTest, LoopsForeverAndSaysSo) {
  Play(48000, 100);
  Music.SetVolume(100);
  // 240 frames from a stream of 100, so it wraps twice; frame 100 must be 1 again with no gap.
  const std::vector<float> lr = Render(5);
  for (size_t i = 0; i < lr.size() / 2; ++i) {
    ASSERT_FLOAT_EQ(lr[2 * i], static_cast<float>(i % 100 + 1)) << i;
    ASSERT_FLOAT_EQ(lr[2 * i + 1], -static_cast<float>(i % 100 + 1)) << i;
  }
  EXPECT_TRUE(Music.HasLooped());
  EXPECT_TRUE(Music.IsPlaying());
  Music.Stop();
  EXPECT_FALSE(Music.IsPlaying());
  EXPECT_FALSE(Music.HasLooped());
}

TEST_F(Mp3MusicTest, ResamplesByRateAndTempo) {
  Play(24000, 100000);
  Music.SetTempo(200);  // 48 000 Hz equivalent: frame for frame
  std::vector<float> lr = Render(1);
  for (size_t i = 0; i < lr.size() / 2; ++i) ASSERT_FLOAT_EQ(lr[2 * i], i + 1.0f) << i;
  Music.SetTempo(100);  // half speed: every other sample between two frames
  lr = Render(1);
  // The first render used up frames 1 to 48, so the position carries over the tempo change. At 24
  // 000 Hz each output frame moves half a source frame: 49, 49.5, 50.
  EXPECT_FLOAT_EQ(lr[0], 49.0f);
  EXPECT_FLOAT_EQ(lr[2], 49.5f);
  EXPECT_FLOAT_EQ(lr[4], 50.0f);
}

TEST_F(Mp3MusicTest, FadesStepEveryFiftyMillisecondsAndZeroIsAtOnce) {
  Play(48000, 1);  // a constant 1 on the left
  Music.FadeIn(100);
  const std::vector<float> lr = Render(120);
  for (int ms = 0; ms < 120; ++ms) {
    // Level 0 until 49 ms, 50 until 99 and 100 from then on.
    const int level = std::min(100, ms / 50 * 50);
    // Level 50 is −17.5 dB, a factor of about 0.133. Level 0 is true silence, not the −35 dB the
    // formula would give.
    const double expected = level ? std::pow(10.0, (level * 35 - 3500) / 2000.0) : 0.0;
    ASSERT_NEAR(lr[static_cast<size_t>(ms) * kSliceFrames * 2], expected, 1e-6) << ms;
  }
  Music.FadeOut(0);
  for (const float sample : Render(10)) ASSERT_EQ(sample, 0.0f);
}

// Rewinding cannot help a stream without frames, so the player has to stop instead of looping on
// it.
TEST_F(Mp3MusicTest, AnEmptyStreamStops) {
  Play(48000, 0);
  Render(1);
  EXPECT_FALSE(Music.IsPlaying());
}

TEST(Mp3StreamTest, BytesWithoutAnMp3StreamAreRefused) {
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(5000, 0),
                                            std::vector<uint8_t>{'I', 'D', '3'}}) {
    EXPECT_THROW(OpenMp3Stream(bytes), EMp3Error) << bytes.size();
  }
}

TEST(Mp3StreamTest, DecodesEveryFrameAgainAfterARewind) {
  const auto stream = OpenMp3Stream(SilentMp3(10));
  EXPECT_EQ(stream->Rate(), 44100);
  float lr[2 * 1000];
  for (int pass = 0; pass < 2; ++pass) {
    int frames = 0;
    // A read may return fewer frames than asked for; only 0 ends the pass.
    for (int got; (got = stream->Read(lr, 1000)) > 0;) frames += got;
    EXPECT_EQ(frames, 10 * kMp3FrameSamples) << pass;
    stream->Rewind();
  }
}

TEST(Mp3MusicRealStreamTest, AnEndedTrackRestartsAndSaysSo) {
  TempFolder folder;
  const std::vector<uint8_t> bytes = SilentMp3(10);  // 261 ms
  folder.Write("song.mp3", std::string(bytes.begin(), bytes.end()));
  TAudioEngine engine;
  // Without an opener the player uses the real decoder.
  TMp3Music music(engine);
  music.Play(folder.File("song.mp3"));
  std::vector<float> lr(2 * 250 * kSliceFrames);
  engine.Render(lr.data(), 250 * kSliceFrames);
  // 250 ms are played of 261; the next 250 pass the end.
  EXPECT_FALSE(music.HasLooped());
  engine.Render(lr.data(), 250 * kSliceFrames);
  EXPECT_TRUE(music.HasLooped());
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace zenval
