#pragma once

// Writes Standard MIDI Files: the demo's music, the tests' songs, the fuzz seeds.

#include <cstdint>
#include <span>
#include <vector>

#include "common/ByteReader.h"

namespace zenval {

// One track's events at absolute ticks, in time order; each event has its status byte.
class TMidiTrackWriter {
 public:
  // Two or three bytes, as the status needs.
  void Channel(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2 = 0);
  void Tempo(uint32_t tick, uint32_t microsPerQuarter);
  // A system-exclusive message; payload is what follows F0, with its closing F7.
  void SysEx(uint32_t tick, std::span<const uint8_t> payload);
  // The track's bytes with the end-of-track event.
  std::vector<uint8_t> Finish();

 private:
  void Delta(uint32_t tick);

  TByteWriter Bytes_;
  uint32_t LastTick_ = 0;
};

void WriteVariableLength(TByteWriter& out, uint32_t value);

// Format 1 with the given track bodies (the bytes inside each "MTrk" chunk).
std::vector<uint8_t> WriteMidiFile(uint16_t division,
                                   const std::vector<std::vector<uint8_t>>& tracks);

}  // namespace zenval
