#include "audio/MidiPlay.h"

#include <algorithm>
#include <cmath>

namespace zenval {

namespace {

// The engine ticks the sequencer every millisecond.
constexpr uint64_t kPeriodMicros = 1000;

// The start-up steps after Play, in milliseconds.
constexpr int64_t kResetDelay = 50;
constexpr int64_t kPitchRangeDelay = 100;
constexpr int64_t kVolumesDelay = 120;
constexpr int64_t kPansDelay = 130;
constexpr int64_t kEventsDelay = 140;
constexpr uint64_t kFadeStepMs = 100;

// A tempo faster than this is a corrupt file: at 0 or 1 µs a quarter the song would replay
// every millisecond.
constexpr uint32_t kFastestQuarterMicros = 1000;
// Events sent in one millisecond at most, whatever the song holds; the rest follow in the
// next ones. Real songs send a few a millisecond, a burst at the start a few hundred at once.
constexpr int kMaxEventsPerTick = 64;

constexpr uint8_t kDataEntry = 6;
constexpr uint8_t kVolume = 7;
constexpr uint8_t kPan = 10;
constexpr uint8_t kDataEntryFine = 38;
constexpr uint8_t kSustain = 64;
constexpr uint8_t kRpnFine = 100;
constexpr uint8_t kRpn = 101;
constexpr uint8_t kResetControllers = 121;
constexpr uint8_t kAllNotesOff = 123;

constexpr int kCentrePan = 64;
constexpr int kFullVolume = 100;

uint32_t ControllerMessage(int channel, uint8_t controller, int value) {
  return 0xB0 | channel | uint32_t{controller} << 8 | static_cast<uint32_t>(value) << 16;
}

int ClampData(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, 127));
}

bool IsNoteOn(const TMidiEvent& event) {
  return event.Kind == TMidiEventKind::Channel && (event.ShortMessage & 0xF0) == 0x90;
}

// Milliseconds from then to now; negative when the clock has not got there yet.
int64_t Elapsed(uint64_t nowMs, uint64_t thenMs) {
  return static_cast<int64_t>(nowMs - thenMs);
}

}  // namespace

void TMidiPlayer::Load(TMidiSong song) {
  Stop();
  Song_ = std::move(song);
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    Out_.Short(ControllerMessage(channel, kResetControllers, 0));
  }
}

void TMidiPlayer::Play(uint64_t nowMs) {
  Stop();
  const auto& events = Song_.Events;
  if (events.empty()) return;
  EventIndex_ = 0;
  Position_ = 0;
  TickRemainder_ = 0;
  Balance_ = 50;
  Volume_ = 100;
  TempoPercent_ = 100;
  FadingIn_ = FadingOut_ = false;
  FadeMillis_ = 0;
  FadeLevel_ = 100;
  ResetSent_ = PitchRangeSent_ = VolumesSent_ = PansSent_ = false;

  const auto tempo = std::find_if(events.begin(), events.end(), [](const TMidiEvent& event) {
    return event.Kind == TMidiEventKind::Tempo;
  });
  SetQuarter(tempo != events.end() ? tempo->Tempo : 500000);
  // Half a quarter note before the first note.
  const auto first = std::find_if(events.begin(), events.end(), [](const TMidiEvent& event) {
    return IsNoteOn(event) || IsLoopMarker(event) || event.Kind == TMidiEventKind::SysEx;
  });
  if (first != events.end()) {
    Position_ = std::max<int64_t>(int64_t{first->Tick} - Song_.Division / 2, 0);
  }
  ChannelVolume_.fill(kFullVolume);
  ChannelPan_.fill(kCentrePan);
  Playing_ = true;
  Looped_ = false;
  StartTime_ = nowMs;
}

void TMidiPlayer::Stop() {
  if (!Playing_) return;
  Playing_ = false;
  Looped_ = false;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    Out_.Short(ControllerMessage(channel, kSustain, 0));
    Out_.Short(ControllerMessage(channel, kAllNotesOff, 0));
  }
}

void TMidiPlayer::FadeIn(int ms, uint64_t nowMs) {
  FadingIn_ = ms > 0;
  FadingOut_ = false;
  FadeMillis_ = std::max(ms, 0);
  FadeLevel_ = FadingIn_ ? 0 : 100;
  FadeStartLevel_ = 0;
  FadeStartTime_ = nowMs;
  if (VolumesSent_) SendVolumes(nowMs);
}

void TMidiPlayer::FadeOut(int ms, uint64_t nowMs) {
  FadingOut_ = ms > 0;
  FadingIn_ = false;
  FadeMillis_ = std::max(ms, 0);
  FadeStartLevel_ = FadeLevel_;
  if (!FadingOut_) FadeLevel_ = 0;
  FadeStartTime_ = nowMs;
  if (VolumesSent_) SendVolumes(nowMs);
}

void TMidiPlayer::SetVolume(int percent, uint64_t nowMs) {
  Volume_ = std::clamp(percent, 0, 100);
  if (VolumesSent_) SendVolumes(nowMs);
}

void TMidiPlayer::SetTempo(int percent) {
  TempoPercent_ = std::clamp(percent, 1, 10000);
  ScaleTempo();
}

void TMidiPlayer::SetBalance(int balance) {
  Balance_ = std::clamp(balance, 0, 100);
  if (PansSent_) SendPans();
}

void TMidiPlayer::Tick(uint64_t nowMs) {
  if (!Playing_ || !RunStartUp(nowMs)) return;
  const uint64_t sum = Song_.Division * kPeriodMicros + TickRemainder_;
  const uint64_t ticks = sum / ScaledQuarter_;
  TickRemainder_ = sum - ticks * ScaledQuarter_;
  Position_ += ticks;
  if ((FadingIn_ || FadingOut_) && Elapsed(nowMs, LastVolumeTime_) >= int64_t{kFadeStepMs}) {
    SendVolumes(nowMs);
  }
  SendEvents();
}

// One start-up step per tick, each at its moment; true once the song's events may play.
bool TMidiPlayer::RunStartUp(uint64_t nowMs) {
  const int64_t elapsed = Elapsed(nowMs, StartTime_);
  if (!ResetSent_) {
    if (elapsed < kResetDelay) return false;
    Out_.SysEx(Song_.SysEx[0]);
    ResetSent_ = true;
    StartTime_ = nowMs - kResetDelay;
    return false;
  }
  if (!PitchRangeSent_) {
    if (elapsed < kPitchRangeDelay) return false;
    // Registered parameter 0, the pitch-bend range: two semitones.
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      Out_.Short(ControllerMessage(channel, kRpn, 0));
      Out_.Short(ControllerMessage(channel, kRpnFine, 0));
      Out_.Short(ControllerMessage(channel, kDataEntry, 2));
      Out_.Short(ControllerMessage(channel, kDataEntryFine, 0));
    }
    PitchRangeSent_ = true;
    return false;
  }
  if (!VolumesSent_) {
    if (elapsed < kVolumesDelay) return false;
    SendVolumes(nowMs);
    VolumesSent_ = true;
    return false;
  }
  if (!PansSent_) {
    if (elapsed < kPansDelay) return false;
    SendPans();
    PansSent_ = true;
    return false;
  }
  return elapsed >= kEventsDelay;
}

// Sends the events that are due, up to the tick's share; a system-exclusive message ends
// the tick.
void TMidiPlayer::SendEvents() {
  const auto& events = Song_.Events;
  for (int sent = 0; sent < kMaxEventsPerTick; ++sent) {
    if (EventIndex_ >= events.size()) {
      Looped_ = true;
      // A loop that starts on the last tick ends the song, which then stays silent: a loop
      // marker there, or, without a marker, a song whose events all share one tick (looping
      // that would never leave the tick).
      if (events[Song_.LoopIndex].Tick >= Song_.SongLength) return;
      EventIndex_ = Song_.LoopIndex;
      Position_ = events[EventIndex_].Tick;
      TickRemainder_ = 0;
    }
    const TMidiEvent& event = events[EventIndex_];
    if (event.Tick > Position_) return;
    ++EventIndex_;
    switch (event.Kind) {
      case TMidiEventKind::Channel:
        SendChannelEvent(event.ShortMessage);
        break;
      case TMidiEventKind::Tempo:
        SetQuarter(event.Tempo);
        break;
      case TMidiEventKind::SysEx:
        Out_.SysEx(Song_.SysEx[event.SysExIndex]);
        return;
      case TMidiEventKind::Other:
        break;
    }
  }
}

// The song's own volumes and pans are kept and sent with the player's volume, fade and
// balance applied.
void TMidiPlayer::SendChannelEvent(uint32_t message) {
  const int channel = message & 0x0F;
  const uint8_t controller = message >> 8 & 0xFF;
  const int value = message >> 16 & 0xFF;
  if ((message & 0xF0) == 0xB0 && controller == kVolume) {
    ChannelVolume_[channel] = value;
    const int64_t volume = int64_t{value} * Volume_ / 100 * FadeLevel_ / 100;
    Out_.Short(ControllerMessage(channel, kVolume, ClampData(volume)));
  } else if ((message & 0xF0) == 0xB0 && controller == kPan) {
    ChannelPan_[channel] = value;
    Out_.Short(ControllerMessage(channel, kPan, ClampData(value + Balance_ * 2 - 100)));
  } else {
    Out_.Short(message);
  }
}

void TMidiPlayer::SendVolumes(uint64_t nowMs) {
  const double faded = FadeMillis_ > 0 ? Elapsed(nowMs, FadeStartTime_) * 100.0 / FadeMillis_ : 0;
  if (FadingIn_) {
    FadeLevel_ = static_cast<int>(std::clamp(std::nearbyint(FadeStartLevel_ + faded), 0.0, 100.0));
    if (FadeLevel_ >= 100) FadingIn_ = false;
  } else if (FadingOut_) {
    FadeLevel_ = static_cast<int>(std::clamp(std::nearbyint(FadeStartLevel_ - faded), 0.0, 100.0));
    if (FadeLevel_ <= 0) FadingOut_ = false;
  }
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    const double volume = std::nearbyint(ChannelVolume_[channel] * Volume_ / 100.0);
    const double sent = std::nearbyint(volume * FadeLevel_ / 100.0);
    Out_.Short(ControllerMessage(channel, kVolume, ClampData(static_cast<int64_t>(sent))));
  }
  LastVolumeTime_ = nowMs;
}

void TMidiPlayer::SendPans() {
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    Out_.Short(
        ControllerMessage(channel, kPan, ClampData(ChannelPan_[channel] + Balance_ * 2 - 100)));
  }
}

void TMidiPlayer::SetQuarter(uint32_t micros) {
  QuarterMicros_ = std::max(micros, kFastestQuarterMicros);
  ScaleTempo();
}

// The quarter note scaled by the tempo, kept as a 16-bit quotient times a divisor up to 128
// chosen for the smallest remainder; at least 10 µs (1 000 µs at 10 000 %), so that the tick
// never divides by zero.
void TMidiPlayer::ScaleTempo() {
  const uint64_t quarter = uint64_t{QuarterMicros_} * 100 / TempoPercent_;
  uint64_t divisor = 1024;
  uint64_t bestRemainder = UINT64_MAX;
  for (uint64_t d = 1; d <= 128; ++d) {
    if (quarter / d < 65536 && quarter % d < bestRemainder) {
      divisor = d;
      bestRemainder = quarter % d;
    }
  }
  ScaledQuarter_ = quarter / divisor * divisor;
}

}  // namespace zenval
