// Arbitrary bytes read as a MIDI file: reading ends in "Invalid MIDI File" or gives a song in
// time order whose indices hold, which then plays, racing, on an output that checks what it
// is sent.

#include <span>

#include "FuzzSupport.h"
#include "audio/MidiFile.h"
#include "audio/MidiPlay.h"

namespace zenval {
namespace {

class TCheckingMidiOut : public IMidiOut {
 public:
  void Short(uint32_t message) override {
    FuzzCheck((message & 0xFF) >= 0x80 && (message & 0xFF) < 0xF0 && message >> 24 == 0);
  }
  void SysEx(std::span<const uint8_t> bytes) override {
    FuzzCheck(!bytes.empty() && bytes.front() == 0xF0);
  }
};

void CheckSong(const TMidiSong& song) {
  FuzzCheck(song.Events.size() <= kMaxMidiEvents);
  for (size_t i = 0; i < song.Events.size(); ++i) {
    const TMidiEvent& event = song.Events[i];
    FuzzCheck(i == 0 || song.Events[i - 1].Tick <= event.Tick);
    FuzzCheck(event.Kind != TMidiEventKind::SysEx ||
              (event.SysExIndex > 0 && event.SysExIndex < song.SysEx.size()));
  }
  if (song.Events.empty()) return;
  // The loop starts at the first event at or after its tick.
  FuzzCheck(song.LoopIndex < song.Events.size());
  FuzzCheck(song.Events[song.LoopIndex].Tick >= song.LoopTick);
  FuzzCheck(song.LoopIndex == 0 || song.Events[song.LoopIndex - 1].Tick < song.LoopTick);
  FuzzCheck(song.SongLength == song.Events.back().Tick);
}

}  // namespace
}  // namespace zenval

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zenval;
  TMidiSong song;
  try {
    song = ReadMidiSong(std::span<const uint8_t>(data, size));
  } catch (const EInvalidMidiFile&) {
    return 0;
  }
  CheckSong(song);
  TCheckingMidiOut out;
  TMidiPlayer player(out);
  player.Load(std::move(song));
  player.Play(0);
  player.SetTempo(10000);
  player.FadeOut(100, 0);
  for (uint64_t ms = 0; ms < 400; ++ms) player.Tick(ms);
  player.Stop();
  return 0;
}
