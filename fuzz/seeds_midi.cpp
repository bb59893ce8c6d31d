// Writes the seed corpus of fuzz_midi into the folder named on the command line: songs as the
// project's MIDI writer makes them.

#include <string>

#include "SeedMain.h"
#include "audio/MidiWriter.h"

namespace zenval {
namespace {

std::vector<uint8_t> Notes(uint8_t channel, uint32_t from, uint32_t count) {
  TMidiTrackWriter track;
  track.Channel(0, 0xC0 | channel, 0);
  track.Channel(0, 0xB0 | channel, 7, 100);
  track.Channel(0, 0xB0 | channel, 10, 64);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t tick = from + i * 240;
    track.Channel(tick, 0x90 | channel, static_cast<uint8_t>(60 + i % 12), 100);
    track.Channel(tick + 120, 0x80 | channel, static_cast<uint8_t>(60 + i % 12), 0);
  }
  return track.Finish();
}

}  // namespace

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "notes.mid", WriteMidiFile(480, {Notes(0, 960, 8)}));
  WriteSeed(folder, "two-tracks.mid", WriteMidiFile(96, {Notes(0, 0, 4), Notes(9, 120, 6)}));

  TMidiTrackWriter looping;
  looping.Tempo(0, 400000);
  looping.Channel(960, 0x90, 60, 100);
  looping.Channel(1920, 0xB0, 111, 0);
  looping.Channel(1920, 0xE0, 0x00, 0x50);
  looping.Tempo(2400, 600000);
  looping.Channel(2880, 0x80, 60, 0);
  WriteSeed(folder, "loop-and-tempo.mid", WriteMidiFile(480, {looping.Finish()}));

  TMidiTrackWriter sysex;
  const std::vector<uint8_t> gsReset = {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
  sysex.SysEx(0, gsReset);
  sysex.Channel(480, 0xD0, 64);
  sysex.Channel(480, 0x90, 64, 90);
  WriteSeed(folder, "sysex.mid", WriteMidiFile(480, {sysex.Finish()}));

  // Running status across a text event, as files in the wild have it.
  WriteSeed(folder, "running-status.mid",
            WriteMidiFile(480, {{0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x01, 0x41, 0x60, 0x3C,
                                 0x00, 0x00, 0xFF, 0x2F, 0x00}}));
}

}  // namespace zenval
