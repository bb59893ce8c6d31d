#pragma once

// Where the MIDI sequencer sends its messages: a synthesizer, a log, or both.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace zenval {

// The MIDI output cannot be opened; the message says why.
class EMidiError : public std::runtime_error {
 public:
  explicit EMidiError(const std::string& detail) : std::runtime_error("MIDI error: " + detail) {}
};

// The bytes of a channel message with this status: program change and channel pressure have
// one data byte, the others two.
constexpr int ChannelMessageLength(uint8_t status) {
  return status >= 0xC0 && status <= 0xDF ? 2 : 3;
}

class IMidiOut {
 public:
  virtual ~IMidiOut() = default;
  // A channel message: the status byte in bits 0–7, data byte 1 in bits 8–15, data byte 2 in
  // bits 16–23.
  virtual void Short(uint32_t message) = 0;
  // A system-exclusive message, from its F0 to its closing F7 as stored.
  virtual void SysEx(std::span<const uint8_t> bytes) = 0;
};

}  // namespace zenval
