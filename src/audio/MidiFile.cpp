#include "audio/MidiFile.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

#include "common/ByteReader.h"
#include "platform/MidiOut.h"

namespace zenval {

namespace {

constexpr uint8_t kMetaStatus = 0xFF;
constexpr uint8_t kSysExStatus = 0xF0;
constexpr uint8_t kTempoMeta = 0x51;

struct TTrack {
  TByteReader Bytes;
  uint8_t RunningStatus = 0;
  uint32_t Tick = 0;  // of the track's next event
};

// Seven bits per byte, the high bit set on all but the last.
uint32_t ReadVariableLength(TByteReader& reader) {
  uint32_t value = 0;
  uint8_t byte = 0;
  do {
    byte = reader.ReadU8();
    value = value << 7 | (byte & 0x7F);
  } while (byte & 0x80);
  return value;
}

// Ticks stop at the largest value instead of wrapping, so that the merged list stays in time
// order whatever the deltas.
uint32_t AddTicks(uint32_t tick, uint32_t delta) {
  return delta > UINT32_MAX - tick ? UINT32_MAX : tick + delta;
}

void ReadLongEvent(uint8_t status, TTrack& track, TMidiSong& song, TMidiEvent& event) {
  TByteReader& bytes = track.Bytes;
  if (status == kMetaStatus) {
    const uint8_t type = bytes.ReadU8();
    const auto payload = bytes.ReadBytes(ReadVariableLength(bytes));
    if (type != kTempoMeta) return;
    if (payload.size() != 3) throw EInvalidMidiFile();
    event.Kind = TMidiEventKind::Tempo;
    event.Tempo = uint32_t{payload[0]} << 16 | uint32_t{payload[1]} << 8 | payload[2];
    return;
  }
  const auto payload = bytes.ReadBytes(ReadVariableLength(bytes));
  // An escape (F7) carries bytes but is not a message of its own: it plays nothing.
  if (status != kSysExStatus) return;
  std::vector<uint8_t> message{status};
  message.insert(message.end(), payload.begin(), payload.end());
  event.Kind = TMidiEventKind::SysEx;
  event.SysExIndex = song.SysEx.size();
  song.SysEx.push_back(std::move(message));
}

// One event from the track; meta and system-exclusive events keep the running status.
TMidiEvent ReadEvent(TTrack& track, TMidiSong& song) {
  TMidiEvent event;
  event.Tick = track.Tick;
  uint8_t status = track.Bytes.ReadU8();
  if (status >= 0xF0) {
    ReadLongEvent(status, track, song, event);
    return event;
  }
  uint8_t data1 = status;
  if (status & 0x80) {
    track.RunningStatus = status;
    data1 = track.Bytes.ReadU8();
  } else if (track.RunningStatus == 0) {
    throw EInvalidMidiFile();
  } else {
    status = track.RunningStatus;
  }
  const uint8_t data2 = ChannelMessageLength(status) == 2 ? 0 : track.Bytes.ReadU8();
  event.Kind = TMidiEventKind::Channel;
  event.ShortMessage = status | uint32_t{data1} << 8 | uint32_t{data2} << 16;
  return event;
}

// The loop starts at the first event of the marker's tick; the list is in time order.
void MarkLoop(TMidiSong& song) {
  song.LoopTick = song.Events.back().Tick;
  const auto first =
      std::lower_bound(song.Events.begin(), song.Events.end(), song.LoopTick,
                       [](const TMidiEvent& event, uint32_t tick) { return event.Tick < tick; });
  song.LoopIndex = static_cast<size_t>(first - song.Events.begin());
}

// Takes the track whose next event comes first (ties: the lowest track) until all are read.
void MergeTracks(std::vector<TTrack>& tracks, TMidiSong& song) {
  using TNext = std::pair<uint32_t, size_t>;  // tick, track
  std::priority_queue<TNext, std::vector<TNext>, std::greater<>> next;
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (!tracks[i].Bytes.AtEnd()) next.push({tracks[i].Tick, i});
  }
  while (!next.empty()) {
    const size_t index = next.top().second;
    next.pop();
    TTrack& track = tracks[index];
    const TMidiEvent event = ReadEvent(track, song);
    if (song.Events.size() == kMaxMidiEvents) throw EInvalidMidiFile();
    song.Events.push_back(event);
    if (IsLoopMarker(event)) MarkLoop(song);
    if (track.Bytes.AtEnd()) continue;
    track.Tick = AddTicks(track.Tick, ReadVariableLength(track.Bytes));
    if (!track.Bytes.AtEnd()) next.push({track.Tick, index});
  }
  if (song.Events.empty()) throw EInvalidMidiFile();
  song.SongLength = song.Events.back().Tick;
}

}  // namespace

bool IsLoopMarker(const TMidiEvent& event) {
  return event.Kind == TMidiEventKind::Channel && (event.ShortMessage & 0xF0) == 0xB0 &&
         (event.ShortMessage >> 8 & 0xFF) == kLoopController;
}

TMidiSong ReadMidiSong(std::span<const uint8_t> bytes) {
  TByteReader file(bytes);
  TMidiSong song;
  std::vector<TTrack> tracks;
  try {
    if (file.ReadString(4) != "MThd" || file.ReadU32BE() != 6) throw EInvalidMidiFile();
    file.Skip(2);  // the format: every file is a set of tracks to merge
    const uint16_t trackCount = file.ReadU16BE();
    song.Division = file.ReadU16BE();
    for (uint16_t i = 0; i < trackCount; ++i) {
      if (file.ReadString(4) != "MTrk") throw EInvalidMidiFile();
      TTrack track{.Bytes = file.SubReader(file.ReadU32BE())};
      track.Tick = ReadVariableLength(track.Bytes);
      tracks.push_back(track);
    }
  } catch (const EReadError&) {
    throw EInvalidMidiFile();
  }
  song.SysEx.push_back({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});  // General MIDI on
  try {
    MergeTracks(tracks, song);
  } catch (const std::runtime_error&) {  // EReadError or EInvalidMidiFile: a silent song
    TMidiSong silent;
    silent.Division = song.Division;
    return silent;
  }
  return song;
}

TMidiSong ReadMidiFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, kMaxMidiFileBytes);
  } catch (const std::runtime_error&) {
    throw EInvalidMidiFile();
  }
  return ReadMidiSong(bytes);
}

}  // namespace zenval
