#pragma once

// The Standard MIDI File reader: every track merged into one list of events in time order,
// with the loop marker (controller 111) and the system-exclusive messages set apart.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zenval {

class EInvalidMidiFile : public std::runtime_error {
 public:
  EInvalidMidiFile() : std::runtime_error("Invalid MIDI File") {}
};

constexpr size_t kMaxMidiEvents = 100000;
// Far beyond any song, and beyond what 100 000 events take.
constexpr size_t kMaxMidiFileBytes = 16 << 20;
// Controller 111 marks where the song loops to.
constexpr uint8_t kLoopController = 111;

enum class TMidiEventKind : uint8_t {
  Channel,  // ShortMessage
  Tempo,    // Tempo
  SysEx,    // SysExIndex
  Other,    // other meta events and escapes (F7), which play nothing
};

struct TMidiEvent {
  uint32_t Tick = 0;
  TMidiEventKind Kind = TMidiEventKind::Other;
  uint32_t ShortMessage = 0;  // status in bits 0–7, data 1 in bits 8–15, data 2 in bits 16–23
  uint32_t Tempo = 0;         // microseconds per quarter note
  size_t SysExIndex = 0;
};

struct TMidiSong {
  uint16_t Division = 0;  // ticks per quarter note
  std::vector<TMidiEvent> Events;
  // Each message from its F0 on as stored; entry 0 is the General-MIDI reset.
  std::vector<std::vector<uint8_t>> SysEx;
  uint32_t SongLength = 0;  // tick of the last event
  uint32_t LoopTick = 0;
  size_t LoopIndex = 0;
};

// A controller-111 event.
bool IsLoopMarker(const TMidiEvent& event);

// Throws EInvalidMidiFile for a bad header or track header or a file that ends inside them.
// Bad data inside the tracks gives a song without events, which plays as silence.
TMidiSong ReadMidiSong(std::span<const uint8_t> bytes);
// The same for a file; one that cannot be read or is too large is invalid too.
TMidiSong ReadMidiFile(const std::string& path);

}  // namespace zenval
