// Reading Microsoft and IMA ADPCM waves with our reader, from a second of sound up to the most
// samples a sound may hold, beside libsndfile decoding the same bytes and beside allocating and
// copying as many floats, in the same run; items are samples.

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/WaveBytes.h"
#include "audio/WaveFile.h"

namespace zenval {
namespace {

// Mono 22 050 Hz ADPCM of about `samples` samples, its codes varied so that every step adapts.
std::vector<uint8_t> AdpcmWave(bool microsoft, int64_t samples) {
  const int framesPerBlock = microsoft ? 500 : 505;
  TWaveSpec spec = microsoft ? ConstantMsAdpcm(0, static_cast<int>(samples / framesPerBlock))
                             : ConstantImaAdpcm(0, static_cast<int>(samples / framesPerBlock));
  uint32_t noise = 12345;
  for (size_t i = 0; i < spec.Data.size(); ++i) {
    const size_t header = microsoft ? 7 : 4;
    noise = noise * 1664525 + 1013904223;
    if (i % 256 >= header) spec.Data[i] = static_cast<uint8_t>(noise >> 24);
  }
  return WaveBytes(spec);
}

void BM_ZenvalReadAdpcm(benchmark::State& state) {
  const std::vector<uint8_t> file = AdpcmWave(state.range(0) != 0, state.range(1));
  for (auto _ : state) {
    TPcm pcm = ReadWave(file);
    benchmark::DoNotOptimize(pcm.Samples.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

struct TMemoryIn {
  const std::vector<uint8_t>& Bytes;
  sf_count_t Position = 0;
};

sf_count_t InLength(void* user) {
  return static_cast<sf_count_t>(static_cast<TMemoryIn*>(user)->Bytes.size());
}

sf_count_t InSeek(sf_count_t offset, int whence, void* user) {
  auto& in = *static_cast<TMemoryIn*>(user);
  const sf_count_t base = whence == SEEK_CUR   ? in.Position
                          : whence == SEEK_END ? InLength(user)
                                               : 0;
  return in.Position = std::clamp<sf_count_t>(base + offset, 0, InLength(user));
}

sf_count_t InRead(void* out, sf_count_t count, void* user) {
  auto& in = *static_cast<TMemoryIn*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(InLength(user) - in.Position, 0, count);
  std::memcpy(out, in.Bytes.data() + in.Position, static_cast<size_t>(n));
  in.Position += n;
  return n;
}

sf_count_t InWrite(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t InTell(void* user) {
  return static_cast<TMemoryIn*>(user)->Position;
}

void BM_LibsndfileReadAdpcm(benchmark::State& state) {
  const std::vector<uint8_t> file = AdpcmWave(state.range(0) != 0, state.range(1));
  for (auto _ : state) {
    SF_VIRTUAL_IO io{InLength, InSeek, InRead, InWrite, InTell};
    TMemoryIn in{file};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &in);
    if (!sound) {
      state.SkipWithError("libsndfile refused the file");
      return;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(sound, samples.data(), info.frames);
    sf_close(sound);
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

// Allocating and copying the decoded floats: the least any reader has to do.
void BM_CopyDecodedFloats(benchmark::State& state) {
  const std::vector<float> decoded(static_cast<size_t>(state.range(1)), 0.5f);
  for (auto _ : state) {
    std::vector<float> copy(decoded.size());
    std::memcpy(copy.data(), decoded.data(), decoded.size() * sizeof(float));
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

// {Microsoft (1) or IMA (0), samples}: a second of 22 050 Hz mono, and the cap.
void Sizes(benchmark::internal::Benchmark* b) {
  for (const int64_t samples : {int64_t{22050}, static_cast<int64_t>(kMaxWaveSamples)}) {
    b->Args({1, samples});
    b->Args({0, samples});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ZenvalReadAdpcm)->Apply(Sizes);
BENCHMARK(BM_LibsndfileReadAdpcm)->Apply(Sizes);
BENCHMARK(BM_CopyDecodedFloats)->Apply(Sizes);

}  // namespace
}  // namespace zenval
