/*
 * Builds small songs for the MIDI tests and turns the recorder's text log back into messages that
 * can be compared. Songs are filled in through a track writer and then wrapped as a file.
 */
#include "audio/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace zenval {

// A line is a decimal time followed by two-digit hex bytes: "1389 90 3C 64" gives 1389 and {0x90,
// 60, 100}.
std::vector<TLoggedMessage> ParseMidiLog(const std::string& text) {
  std::vector<TLoggedMessage> messages;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    TLoggedMessage message;
    words >> message.Ms;
    std::string byte;
    while (words >> byte) {
      EXPECT_EQ(byte.size(), 2u) << line;
      message.Bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    }
    // If the time cannot be read, the stream has failed and no byte follows, so the empty message
    // reports that too.
    EXPECT_FALSE(words.bad() || message.Bytes.empty()) << line;
    messages.push_back(message);
  }
  return messages;
}

// channel must be 0 to 15; a higher one would change the message type in the upper half of the
// status byte.
std::vector<uint8_t> Controller(int channel, int controller, int value) {
  return {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller),
          static_cast<uint8_t>(value)};
}

std::vector<uint8_t> OneTrackSong(const std::function<void(TMidiTrackWriter&)>& fill) {
  TMidiTrackWriter track;
  fill(track);
  return WriteMidiFile(480, {track.Finish()});
}

void AddNotes(TMidiTrackWriter& track, const std::vector<uint32_t>& ticks) {
  // Offs of earlier notes and ons of later ones interleave, so go through all in time order.
  struct TNote {
    uint32_t Tick;
    uint8_t Status, Key, Velocity;
  };
  std::vector<TNote> notes;
  for (size_t i = 0; i < ticks.size(); ++i) {
    const uint8_t key = static_cast<uint8_t>(60 + i % 12);
    notes.push_back({ticks[i], 0x90, key, 100});
    notes.push_back({ticks[i] + 120, 0x80, key, 0});
  }
  // Stable, so with ascending ticks a note that ends just as the next begins is turned off first.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const TNote& a, const TNote& b) { return a.Tick < b.Tick; });
  for (const TNote& note : notes) track.Channel(note.Tick, note.Status, note.Key, note.Velocity);
}

}  // namespace zenval
