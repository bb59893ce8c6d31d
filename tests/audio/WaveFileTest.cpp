#include "audio/WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/EncodedSound.h"
#include "audio/WaveBytes.h"

namespace zenval {
namespace {

TEST(WaveFileTest, ReadsEightBitMonoAndSixteenBitStereo) {
  TWaveSpec mono;
  mono.Bits = 8;
  mono.BlockAlign = 1;
  mono.Rate = 11025;
  mono.Data = {0x00, 0x80, 0xC0};
  const TPcm eight = ReadWave(WaveBytes(mono));
  EXPECT_EQ(eight.Rate, 11025);
  EXPECT_EQ(eight.Channels, 1);
  EXPECT_EQ(eight.Samples, (std::vector<float>{-1.0f, 0.0f, 0.5f}));

  TWaveSpec stereo;
  stereo.Channels = 2;
  stereo.BlockAlign = 4;
  stereo.Data = Pcm16({-32768, 16384, 8192, -8192});
  const TPcm sixteen = ReadWave(WaveBytes(stereo));
  EXPECT_EQ(sixteen.Channels, 2);
  EXPECT_EQ(sixteen.Frames(), 2u);
  EXPECT_EQ(sixteen.Samples, (std::vector<float>{-1.0f, 0.5f, 0.25f, -0.25f}));
}

TEST(WaveFileTest, SkipsChunksBeforeTheFormatByTheirLength) {
  TWaveSpec spec;
  spec.Data = Pcm16({16384});
  // An odd-length chunk, not padded: the next chunk follows its last byte.
  spec.Before = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c'};
  EXPECT_EQ(ReadWave(WaveBytes(spec)).Samples, std::vector<float>{0.5f});
}

TEST(WaveFileTest, KeepsTheDataPresentWhenItsChunkClaimsMore) {
  TWaveSpec spec;
  spec.Data = Pcm16({16384, 16384, 0x7F});
  spec.Data.pop_back();  // half a frame at the end is dropped
  spec.DataLength = 1000;
  EXPECT_EQ(ReadWave(WaveBytes(spec)).Samples, (std::vector<float>{0.5f, 0.5f}));
}

TEST(WaveFileTest, DecodesMicrosoftAdpcm) {
  const TPcm pcm = ReadWave(WaveBytes(ConstantMsAdpcm(8192, 3)));
  EXPECT_EQ(pcm.Rate, 22050);
  EXPECT_EQ(pcm.Channels, 1);
  ASSERT_EQ(pcm.Frames(), 1500u);
  for (const float sample : pcm.Samples) ASSERT_FLOAT_EQ(sample, 0.25f);
}

// Pearson correlation of the decoded sound with its source, over the source's length.
double Correlation(const std::vector<int16_t>& source, const TPcm& decoded) {
  const size_t n = std::min(source.size(), decoded.Samples.size());
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = source[i], y = decoded.Samples[i];
    sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
  }
  const double cov = sxy - sx * sy / n;
  return cov / std::sqrt((sxx - sx * sx / n) * (syy - sy * sy / n));
}

TEST(WaveFileTest, DecodesTheAdpcmOfARealEncoderCloseToItsSource) {
  const std::vector<int16_t> source = ToneBurst(22050, 50, 400, 441);
  for (const EWaveEncoding encoding : {EWaveEncoding::ImaAdpcm, EWaveEncoding::MsAdpcm}) {
    const TPcm pcm = ReadWave(EncodeWave(source, 22050, encoding));
    EXPECT_EQ(pcm.Rate, 22050);
    EXPECT_EQ(pcm.Channels, 1);
    EXPECT_GE(pcm.Frames(), source.size());
    EXPECT_GT(Correlation(source, pcm), 0.99) << static_cast<int>(encoding);
  }
}

TEST(WaveFileTest, RejectsMicrosoftAdpcmThatDoesNotDecode) {
  TWaveSpec spec = ConstantMsAdpcm(8192, 1);
  spec.FormatExtra.clear();
  EXPECT_THROW(ReadWave(WaveBytes(spec)), EInvalidWave);
}

struct TBadWave {
  const char* Name;
  void (*Spoil)(TWaveSpec&);
};

TEST(WaveFileTest, RejectsBadFieldsAndChunkLengths) {
  const TBadWave cases[] = {
      {"no channels", [](TWaveSpec& s) { s.Channels = 0; }},
      {"three channels",
       [](TWaveSpec& s) {
         s.Channels = 3;
         s.BlockAlign = 6;
       }},
      {"rate 0", [](TWaveSpec& s) { s.Rate = 0; }},
      {"rate too high", [](TWaveSpec& s) { s.Rate = 192001; }},
      {"12 bits", [](TWaveSpec& s) { s.Bits = 12; }},
      {"block align 0", [](TWaveSpec& s) { s.BlockAlign = 0; }},
      {"block align not the frame", [](TWaveSpec& s) { s.BlockAlign = 4; }},
      {"MP3 inside WAVE", [](TWaveSpec& s) { s.Tag = 85; }},
      {"chunk past the end",
       [](TWaveSpec& s) { s.Before = {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0, 0}; }},
  };
  for (const TBadWave& bad : cases) {
    TWaveSpec spec;
    spec.Data = Pcm16({1, 2, 3, 4});
    bad.Spoil(spec);
    EXPECT_THROW(ReadWave(WaveBytes(spec)), EInvalidWave) << bad.Name;
  }
}

TEST(WaveFileTest, RejectsCutFiles) {
  TWaveSpec spec;
  spec.Data = Pcm16({1, 2});
  const std::vector<uint8_t> whole = WaveBytes(spec);
  const size_t dataHeaderEnd = whole.size() - 4;
  for (size_t size = 0; size < dataHeaderEnd; ++size) {
    EXPECT_THROW(ReadWave(std::span(whole.data(), size)), EInvalidWave) << size;
  }
}

}  // namespace
}  // namespace zenval
