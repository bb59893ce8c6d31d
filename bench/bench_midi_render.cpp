// Rendering a whole generated three-minute song offline through the audio engine, beside the
// fluidsynth program rendering the same file with the same SoundFont. Both load the SoundFont
// and write a 16-bit WAV file inside the timing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/MidiMusic.h"
#include "audio/MidiWriter.h"
#include "platform/FluidMidiOut.h"

namespace zenval {
namespace {

// Generates a song, writes it to a temporary folder and times two renderers on it: the audio
// engine inside this process and the fluidsynth program started through the shell. Files() creates
// the folder and the song on first use, and its static object removes the folder, rendered WAV
// files included, when the program ends. Both benchmarks skip with an error if no SoundFont is
// found, and both report the seconds of audio they cover as audio_s, so a reader can see that the
// workloads match.
constexpr uint32_t kDivision = 480;
constexpr uint32_t kBars = 90;  // of four beats at 120 per minute: three minutes
constexpr uint32_t kBar = 4 * kDivision;
constexpr double kSongSeconds = kBars * 2.0;
// The release of the last notes.
constexpr double kTailSeconds = 2.0;

// Melody, bass, chords and drums over a repeating progression; the melody walks a scale
// driven by a fixed linear congruential sequence.
std::vector<uint8_t> GenerateSong() {
  TMidiTrackWriter track;
  // 500,000 microseconds a beat is 120 beats per minute, so a bar lasts the 2 seconds that
  // kSongSeconds counts on.
  track.Tempo(0, 500000);
  const uint8_t programs[] = {0, 33, 48};
  for (uint8_t channel = 0; channel < 3; ++channel) {
    // 0xC0 selects the channel's program and 0xB0 with controller 7 sets its volume. Channels 0, 1
    // and 2 carry melody, bass and chords.
    track.Channel(0, 0xC0 | channel, programs[channel]);
    track.Channel(0, 0xB0 | channel, 7, 100);
  }
  const int roots[] = {48, 45, 41, 43};  // C, A, F, G
  const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  uint32_t random = 12345;
  struct TNote {
    uint32_t Tick, Length;
    uint8_t Channel, Key, Velocity;
  };
  std::vector<TNote> notes;
  for (uint32_t bar = 0; bar < kBars; ++bar) {
    const uint32_t start = bar * kBar;
    const int root = roots[bar % 4];
    for (uint32_t beat = 0; beat < 4; ++beat) {
      // Lasts 460 of the beat's 480 ticks, so the note is released before the same key can be
      // struck again; the other voices leave similar gaps.
      notes.push_back({start + beat * kDivision, kDivision - 20, 1, uint8_t(root - 12), 90});
      // Channel 9, counted from 0, is General MIDI's drum channel; key 36 is a bass drum and 38 a
      // snare, alternating by beat.
      notes.push_back({start + beat * kDivision, 60, 9, uint8_t(beat % 2 ? 38 : 36), 100});
    }
    for (const int interval : {0, 4, 7}) {
      notes.push_back({start, kBar - 40, 2, uint8_t(root + 12 + interval), 60});
    }
    for (uint32_t eighth = 0; eighth < 8; ++eighth) {
      const uint32_t tick = start + eighth * kDivision / 2;
      notes.push_back({tick, 30, 9, 42, 70});
      // The fixed seed and the unsigned wrap at 32 bits give the same melody on every run.
      random = random * 1103515245 + 12345;
      // The scale step comes from higher bits because the lowest bits of such a generator repeat
      // after very few steps. The velocity stays within 80 to 111, below MIDI's limit of 127.
      notes.push_back({tick, kDivision / 2 - 10, 0, uint8_t(root + 24 + scale[random >> 16 & 7]),
                       uint8_t(80 + (random >> 8 & 31))});
    }
  }
  struct TMessage {
    uint32_t Tick;
    uint8_t Status, Key, Velocity;
  };
  std::vector<TMessage> messages;
  for (const TNote& note : notes) {
    messages.push_back({note.Tick, uint8_t(0x90 | note.Channel), note.Key, note.Velocity});
    messages.push_back({note.Tick + note.Length, uint8_t(0x80 | note.Channel), note.Key, 0});
  }
  // Notes were added voice by voice, each release right after its start, but a track stores the
  // time between messages, which cannot be negative. The stable sort keeps insertion order within
  // a tick, so the order is fully determined.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const TMessage& a, const TMessage& b) { return a.Tick < b.Tick; });
  for (const TMessage& m : messages) track.Channel(m.Tick, m.Status, m.Key, m.Velocity);
  return WriteMidiFile(kDivision, {track.Finish()});
}

struct TBenchFiles {
  std::string SoundFont = ChooseSoundFont("", "");
  std::filesystem::path Folder = std::filesystem::temp_directory_path() / "zenval-bench-midi";
  // Reads Folder, so it must stay declared after it: members are initialised in declaration order.
  std::string Song = (Folder / "song.mid").string();

  TBenchFiles() {
    std::filesystem::create_directories(Folder);
    const auto bytes = GenerateSong();
    // The temporary stream closes at the end of this statement, so the song is flushed before a
    // renderer opens it.
    std::ofstream(Song, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  ~TBenchFiles() { std::filesystem::remove_all(Folder); }
};

const TBenchFiles& Files() {
  static const TBenchFiles files;
  return files;
}

void BM_EngineRender(benchmark::State& state) {
  const TBenchFiles& files = Files();
  if (files.SoundFont.empty()) return state.SkipWithError("no General-MIDI SoundFont installed");
  const int64_t frames = static_cast<int64_t>((kSongSeconds + kTailSeconds) * kAudioRate);
  std::vector<float> buffer(2 * 1024);
  for (auto _ : state) {
    // Built and destroyed inside the loop, so teardown is timed too. The music object takes the
    // engine and is declared after it, so it is destroyed first.
    TAudioEngine engine(0, std::make_unique<TWavWriter>((files.Folder / "engine.wav").string()));
    TMidiMusic music(engine, std::make_unique<TFluidMidiOut>(files.SoundFont), nullptr);
    music.Play(files.Song);
    // Renders in whole blocks: at 48,000 frames a second, 182 seconds are 8,736,000 frames, which
    // takes 8532 calls and overshoots by 768 frames.
    for (int64_t done = 0; done < frames; done += 1024) engine.Render(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["audio_s"] = static_cast<double>(frames) / kAudioRate;
}
BENCHMARK(BM_EngineRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FluidsynthProgram(benchmark::State& state) {
  const TBenchFiles& files = Files();
  if (files.SoundFont.empty()) return state.SkipWithError("no General-MIDI SoundFont installed");
  if (std::system("command -v fluidsynth >/dev/null 2>&1") != 0) {
    return state.SkipWithError("the fluidsynth program is not installed: no reference");
  }
  const std::string output = (files.Folder / "fluidsynth.wav").string();
  // -ni turns off MIDI input and the interactive shell, so the program exits when the song is
  // done, and -F renders to a file instead of a sound device. The single quotes keep paths with
  // spaces whole.
  const std::string command = "fluidsynth -ni -q -r 48000 -g 0.5 -F '" + output + "' '" +
                              files.SoundFont + "' '" + files.Song + "' >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) return state.SkipWithError("fluidsynth failed");
  }
  // Bytes after the 44-byte header, four a frame.
  const auto bytes = std::filesystem::file_size(output);
  state.counters["audio_s"] = static_cast<double>(bytes - 44) / 4 / kAudioRate;
}
// Wall-clock time is needed because the rendering happens in a child process, whose CPU time is
// not charged to this one.
BENCHMARK(BM_FluidsynthProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zenval
