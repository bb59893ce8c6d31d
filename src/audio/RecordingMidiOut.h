#pragma once

// The MIDI log: every message sent, one line each — the engine's millisecond, then the bytes
// in hex ("1389 90 3C 64") — optionally passed on to another output.

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/MidiOut.h"

namespace zenval {

class TRecordingMidiOut final : public IMidiOut {
 public:
  TRecordingMidiOut(std::ostream& log, std::function<uint64_t()> clockMs, IMidiOut* next = nullptr)
      : Log_(log), ClockMs_(std::move(clockMs)), Next_(next) {}

  void Short(uint32_t message) override;
  void SysEx(std::span<const uint8_t> bytes) override;

 private:
  void Record(std::span<const uint8_t> bytes);

  std::ostream& Log_;
  std::function<uint64_t()> ClockMs_;
  IMidiOut* Next_;
};

// Throws std::runtime_error naming the file when it cannot be created.
std::unique_ptr<std::ostream> OpenMidiLog(const std::string& path);

}  // namespace zenval
