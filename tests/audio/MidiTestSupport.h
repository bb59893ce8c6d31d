#pragma once

// Songs and MIDI logs for the audio tests.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/MidiWriter.h"

namespace zenval {

struct TLoggedMessage {
  uint64_t Ms = 0;
  std::vector<uint8_t> Bytes;
  bool operator==(const TLoggedMessage&) const = default;
};

// The lines of a MIDI log; fails the test on a malformed line.
std::vector<TLoggedMessage> ParseMidiLog(const std::string& text);

std::vector<uint8_t> Controller(int channel, int controller, int value);

// A one-track song of division 480 written by fill.
std::vector<uint8_t> OneTrackSong(const std::function<void(TMidiTrackWriter&)>& fill);

// Notes at the ticks on channel 0 (key 60 + the note's number mod 12), each held 120 ticks.
void AddNotes(TMidiTrackWriter& track, const std::vector<uint32_t>& ticks);

}  // namespace zenval
