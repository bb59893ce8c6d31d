#include "audio/WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/EncodedSound.h"
#include "audio/WaveBytes.h"

namespace zenval {
namespace {

TEST(WaveFileTest, ReadsEightBitMonoAndSixteenBitStereo) {
  TWaveSpec mono;
  mono.Bits = 8;
  mono.BlockAlign = 1;
  mono.Rate = 11025;
  // 8-bit samples are unsigned around 0x80: 0xC0 gives (192 - 128) / 128 = 0.5.
  mono.Data = {0x00, 0x80, 0xC0};
  const TPcm eight = ReadWave(WaveBytes(mono));
  EXPECT_EQ(eight.Rate, 11025);
  EXPECT_EQ(eight.Channels, 1);
  EXPECT_EQ(eight.Samples, (std::vector<float>{-1.0f, 0.0f, 0.5f}));

  TWaveSpec stereo;
  stereo.Channels = 2;
  stereo.BlockAlign = 4;
  // 16-bit samples are divided by 32768, so 8192 gives 0.25 and -32768 exactly -1.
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
  // Six bytes, less the one popped below: two whole samples and a stray 0x7F.
  spec.Data = Pcm16({16384, 16384, 0x7F});
  spec.Data.pop_back();  // half a frame at the end is dropped
  spec.DataLength = 1000;
  EXPECT_EQ(ReadWave(WaveBytes(spec)).Samples, (std::vector<float>{0.5f, 0.5f}));
}

TEST(WaveFileTest, DecodesMicrosoftAdpcm) {
  const TPcm pcm = ReadWave(WaveBytes(ConstantMsAdpcm(8192, 3)));
  EXPECT_EQ(pcm.Rate, 22050);
  EXPECT_EQ(pcm.Channels, 1);
  // 3 blocks × 500 samples; each sample is 8192 / 32768.
  ASSERT_EQ(pcm.Frames(), 1500u);
  for (const float sample : pcm.Samples) ASSERT_FLOAT_EQ(sample, 0.25f);
}

// Pearson correlation of the decoded sound with its source, over the source's length.
double Correlation(const std::vector<int16_t>& source, const TPcm& decoded) {
  // The decoded sound may be longer than the source, so its tail is left out.
  const size_t n = std::min(source.size(), decoded.Samples.size());
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    // Correlation ignores scale, so the integer source needs no conversion to the decoder's -1 to
    // 1 range.
    const double x = source[i], y = decoded.Samples[i];
    sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
  }
  // The covariance and both variances lack the same factor 1/n, which cancels in the quotient.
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

// Left: a 441 Hz burst at half scale; right: a louder 660 Hz one that starts later.
std::vector<int16_t> StereoBursts(int rate) {
  const std::vector<int16_t> left = ToneBurst(rate, 50, 400, 441);
  std::vector<int16_t> right = ToneBurst(rate, 120, 330, 660);
  right.resize(left.size());
  std::vector<int16_t> stereo;
  for (size_t i = 0; i < left.size(); ++i) {
    stereo.push_back(left[i]);
    stereo.push_back(static_cast<int16_t>(std::clamp(right[i] * 2, -32768, 32767)));
  }
  return stereo;
}

struct TEncodedCase {
  const char* Name;
  EWaveEncoding Encoding;
  int Channels;
};

TEST(WaveFileTest, DecodesTheAdpcmOfARealEncoderSampleForSampleAsItsOwnDecoderDoes) {
  const TEncodedCase cases[] = {
      {"IMA mono", EWaveEncoding::ImaAdpcm, 1},
      {"IMA stereo", EWaveEncoding::ImaAdpcm, 2},
      {"Microsoft mono", EWaveEncoding::MsAdpcm, 1},
      {"Microsoft stereo", EWaveEncoding::MsAdpcm, 2},
  };
  const std::vector<int16_t> mono = ToneBurst(22050, 50, 400, 441);
  const std::vector<int16_t> stereo = StereoBursts(22050);
  for (const TEncodedCase& c : cases) {
    const std::vector<uint8_t> file =
        EncodeWave(c.Channels == 1 ? mono : stereo, 22050, c.Encoding, c.Channels);
    const TPcm pcm = ReadWave(file);
    EXPECT_EQ(pcm.Channels, c.Channels) << c.Name;
    EXPECT_EQ(pcm.Samples, DecodeWaveWithSndfile(file)) << c.Name;
  }
}

// Found by fuzzing: a Microsoft ADPCM format followed by empty "data" and "LIST" chunks over
// and over once made loading spin forever.
TEST(WaveFileTest, LoadsAdpcmWithRepeatedEmptyChunksAsAnEmptySound) {
  const std::string hex =
      "524946460066020057415645666d742032000000020001002256000000225603a50104006f00f4010700000100"
      "00000200ff0000ed00c000400001002256080000ff880118ff64617461000000004c4953543200000064617461"
      "000000004c495354320000000200010022560000fedda902fffefb00e3ff03feb1c9859a6e76616c313245496e"
      "76616c696457617656000000ff880118ff64617461000000004c49535432000000020001ffffffffffffffffff"
      "ffffffffffffffffffffffffffffff00f8ffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
      "ffffffffffffffffffffffffffffffffffffffffffffff880118ff64617461000000004c49534c49535249";
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  ASSERT_EQ(bytes.size(), 268u);
  const TPcm pcm = ReadWave(bytes);
  EXPECT_EQ(pcm.Rate, 22050);
  EXPECT_EQ(pcm.Channels, 1);
  EXPECT_EQ(pcm.Frames(), 0u);
}

struct TShortBlockCase {
  const char* Name;
  TWaveSpec (*Make)(int blocks);
  size_t TailBytes;  // of the second block
  size_t Frames;
};

TEST(WaveFileTest, DecodesTheFramesThatAShortLastBlockHolds) {
  const auto ms = [](int blocks) { return ConstantMsAdpcm(-4096, blocks); };
  const auto ima = [](int blocks) { return ConstantImaAdpcm(-4096, blocks); };
  const TShortBlockCase cases[] = {
      {"Microsoft, no tail", ms, 0, 500},
      {"Microsoft, part of a header", ms, 6, 500},
      {"Microsoft, the header alone", ms, 7, 502},
      {"Microsoft, header and ten bytes", ms, 17, 522},
      {"Microsoft, all but one byte", ms, 255, 998},
      {"IMA, part of a header", ima, 3, 505},
      {"IMA, the header alone", ima, 4, 506},
      {"IMA, header and part of a group", ima, 7, 506},
      {"IMA, header and one group", ima, 8, 514},
      {"IMA, all but one byte", ima, 255, 505 + 1 + 62 * 8},
  };
  for (const TShortBlockCase& c : cases) {
    TWaveSpec spec = c.Make(2);
    spec.Data.resize(256 + c.TailBytes);
    const TPcm pcm = ReadWave(WaveBytes(spec));
    ASSERT_EQ(pcm.Frames(), c.Frames) << c.Name;
    for (const float sample : pcm.Samples) ASSERT_EQ(sample, -0.125f) << c.Name;
  }
}

TEST(WaveFileTest, MicrosoftAdpcmSaturatesWhenItsStepsGrowWithoutBound) {
  for (const uint8_t codes : {0x77, 0x88}) {
    TWaveSpec spec = ConstantMsAdpcm(0, 1);
    spec.Data[1] = 0xFF;  // the first step: 32767
    spec.Data[2] = 0x7F;
    std::fill(spec.Data.begin() + 7, spec.Data.end(), codes);
    const TPcm pcm = ReadWave(WaveBytes(spec));
    ASSERT_EQ(pcm.Frames(), 500u);
    const float limit = codes == 0x77 ? 32767 / 32768.0f : -1.0f;
    for (size_t i = 2; i < pcm.Samples.size(); ++i) ASSERT_EQ(pcm.Samples[i], limit) << i;
  }
}

TEST(WaveFileTest, RefusesAdpcmThatWouldDecodeToMoreThanTenMinutesOfStereo) {
  const int blocks = static_cast<int>(kMaxWaveSamples / 500 + 1);
  EXPECT_THROW(ReadWave(WaveBytes(ConstantMsAdpcm(0, blocks))), EInvalidWave);
}

struct TBadAdpcm {
  const char* Name;
  TWaveSpec (*Make)();
};

// Offsets into FormatExtra: samples per block at 0; Microsoft's coefficient count at 2.
TEST(WaveFileTest, RejectsAdpcmWhoseLayoutOrBlockHeadersCannotBe) {
  const TBadAdpcm cases[] = {
      {"Microsoft with 3 bits a sample",
       [] {
         TWaveSpec s = ConstantMsAdpcm(0, 2);
         s.Bits = 3;
         return s;
       }},
      {"Microsoft with more samples per block than a block holds",
       [] {
         TWaveSpec s = ConstantMsAdpcm(0, 2);
         s.FormatExtra[0] = 501 & 0xFF;
         return s;
       }},
      {"Microsoft with fewer samples per block than its header gives",
       [] {
         TWaveSpec s = ConstantMsAdpcm(0, 2);
         s.FormatExtra[0] = 1, s.FormatExtra[1] = 0;
         return s;
       }},
      {"Microsoft with a block smaller than its header",
       [] {
         TWaveSpec s = ConstantMsAdpcm(0, 2);
         s.BlockAlign = 6;
         return s;
       }},
      {"Microsoft with more coefficients than its format holds",
       [] {
         TWaveSpec s = ConstantMsAdpcm(0, 2);
         s.FormatExtra[2] = 8;
         return s;
       }},
      {"Microsoft choosing a predictor beyond the table",
       [] {
         TWaveSpec s = ConstantMsAdpcm(0, 2);
         s.Data[256] = 7;
         return s;
       }},
      {"IMA with a step index beyond the table",
       [] {
         TWaveSpec s = ConstantImaAdpcm(0, 2);
         s.Data[256 + 2] = 89;
         return s;
       }},
      {"IMA with more samples per block than a block holds",
       [] {
         TWaveSpec s = ConstantImaAdpcm(0, 2);
         s.FormatExtra[0] = 506 & 0xFF;
         return s;
       }},
      {"IMA without its samples per block",
       [] {
         TWaveSpec s = ConstantImaAdpcm(0, 2);
         s.FormatExtra.clear();
         return s;
       }},
      {"IMA stereo with a block too small for both headers",
       [] {
         TWaveSpec s = ConstantImaAdpcm(0, 2);
         s.Channels = 2;
         s.BlockAlign = 7;
         s.FormatExtra[0] = 1, s.FormatExtra[1] = 0;
         return s;
       }},
  };
  for (const TBadAdpcm& bad : cases)
    EXPECT_THROW(ReadWave(WaveBytes(bad.Make())), EInvalidWave) << bad.Name;
}

TEST(WaveFileTest, RejectsMicrosoftAdpcmThatDoesNotDecode) {
  TWaveSpec spec = ConstantMsAdpcm(8192, 1);
  // Without the extra bytes the format chunk has neither the samples per block nor the
  // coefficients.
  spec.FormatExtra.clear();
  EXPECT_THROW(ReadWave(WaveBytes(spec)), EInvalidWave);
}

struct TBadWave {
  const char* Name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*Spoil)(TWaveSpec&);
};

TEST(WaveFileTest, RejectsBadFieldsAndChunkLengths) {
  const TBadWave cases[] = {
      {"no channels", [](TWaveSpec& s) { s.Channels = 0; }},
      {"three channels",
       [](TWaveSpec& s) {
         // 3 channels × 2 bytes: the block align fits, so only the channel count is wrong.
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
