/*
 * Turns each outgoing MIDI message into one line of text on the log, then hands the same message
 * to the next output if there is one. Both kinds of message go through Record, so the log line is
 * written before the next output sees the message.
 */
#include "audio/RecordingMidiOut.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace zenval {

void TRecordingMidiOut::Short(uint32_t message) {
  // The status byte is the lowest: 0x00643C90 unpacks to 90 3C 64. The length chosen from it keeps
  // unused bytes out of the log.
  const std::array<uint8_t, 3> bytes = {static_cast<uint8_t>(message),
                                        static_cast<uint8_t>(message >> 8),
                                        static_cast<uint8_t>(message >> 16)};
  Record(std::span(bytes).first(ChannelMessageLength(bytes[0])));
  if (Next_) Next_->Short(message);
}

void TRecordingMidiOut::SysEx(std::span<const uint8_t> bytes) {
  Record(bytes);
  if (Next_) Next_->SysEx(bytes);
}

void TRecordingMidiOut::Record(std::span<const uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line = std::to_string(ClockMs_());
  for (const uint8_t byte : bytes) {
    line += ' ';
    line += kHex[byte >> 4];
    line += kHex[byte & 0x0F];
  }
  line += '\n';
  Log_ << line;
}

std::unique_ptr<std::ostream> OpenMidiLog(const std::string& path) {
  auto log = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*log) throw std::runtime_error("cannot write \"" + path + "\": " + std::strerror(errno));
  return log;
}

}  // namespace zenval
