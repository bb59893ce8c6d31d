/*
 * Builds MIDI track bodies in memory and wraps them into a file. Every event first goes through
 * Delta, which turns its absolute tick into the distance from the event before. Finish closes a
 * body, and WriteMidiFile puts the chunk headers around the finished bodies.
 */
#include "audio/MidiWriter.h"

#include <stdexcept>

#include "platform/MidiOut.h"

namespace zenval {

void TMidiTrackWriter::Delta(uint32_t tick) {
  // An earlier tick would wrap the unsigned difference below into a huge delta.
  if (tick < LastTick_) throw std::invalid_argument("MIDI events out of time order");
  WriteVariableLength(Bytes_, tick - LastTick_);
  LastTick_ = tick;
}

void TMidiTrackWriter::Channel(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2) {
  Delta(tick);
  Bytes_.WriteU8(status);
  Bytes_.WriteU8(data1);
  if (ChannelMessageLength(status) == 3) Bytes_.WriteU8(data2);
}

void TMidiTrackWriter::Tempo(uint32_t tick, uint32_t microsPerQuarter) {
  Delta(tick);
  for (const uint8_t byte : {0xFF, 0x51, 0x03}) Bytes_.WriteU8(byte);
  // Three bytes, high first: 500000 is written as 07 A1 20.
  Bytes_.WriteU8(static_cast<uint8_t>(microsPerQuarter >> 16));
  Bytes_.WriteU8(static_cast<uint8_t>(microsPerQuarter >> 8));
  Bytes_.WriteU8(static_cast<uint8_t>(microsPerQuarter));
}

void TMidiTrackWriter::SysEx(uint32_t tick, std::span<const uint8_t> payload) {
  Delta(tick);
  Bytes_.WriteU8(0xF0);
  // The length counts the closing F7 but not the F0.
  WriteVariableLength(Bytes_, static_cast<uint32_t>(payload.size()));
  Bytes_.WriteBytes(payload);
}

std::vector<uint8_t> TMidiTrackWriter::Finish() {
  // A delta of 0: the track ends on its last event's tick.
  Delta(LastTick_);
  for (const uint8_t byte : {0xFF, 0x2F, 0x00}) Bytes_.WriteU8(byte);
  return Bytes_.Take();
}

void WriteVariableLength(TByteWriter& out, uint32_t value) {
  // Skips leading zero groups, but keeps the last so that 0 still takes one byte. 200 gives 81 48.
  int shift = 28;
  while (shift > 0 && (value >> shift) == 0) shift -= 7;
  for (; shift > 0; shift -= 7) out.WriteU8(static_cast<uint8_t>(0x80 | (value >> shift & 0x7F)));
  out.WriteU8(static_cast<uint8_t>(value & 0x7F));
}

std::vector<uint8_t> WriteMidiFile(uint16_t division,
                                   const std::vector<std::vector<uint8_t>>& tracks) {
  TByteWriter out;
  out.WriteString("MThd");
  // The header's length: three 16-bit fields follow.
  out.WriteU32BE(6);
  out.WriteU16BE(1);
  out.WriteU16BE(static_cast<uint16_t>(tracks.size()));
  out.WriteU16BE(division);
  for (const auto& track : tracks) {
    out.WriteString("MTrk");
    out.WriteU32BE(static_cast<uint32_t>(track.size()));
    out.WriteBytes(track);
  }
  return out.Take();
}

}  // namespace zenval
