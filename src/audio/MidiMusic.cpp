#include "audio/MidiMusic.h"

namespace zenval {

// Sequencer_ is declared after Synth_ and Log_, so Output() finds both built. The stream is added
// last, so no tick reaches a half-built player.
TMidiMusic::TMidiMusic(TAudioEngine& engine, std::unique_ptr<TFluidMidiOut> synth,
                       std::ostream* log)
    : Engine_(engine),
      Synth_(std::move(synth)),
      Log_(log ? std::optional<TRecordingMidiOut>(
                     std::in_place, *log, [&engine] { return engine.NowMs(); }, Synth_.get())
               : std::nullopt),
      Sequencer_(Output()) {
  const auto lock = Engine_.Lock();
  Engine_.AddStream(*this);
}

TMidiMusic::~TMidiMusic() {
  const auto lock = Engine_.Lock();
  // Sends the notes off while the output still exists; the lock lets no tick in before the
  // removal.
  Sequencer_.Stop();
  Engine_.RemoveStream(*this);
}

IMidiOut& TMidiMusic::Output() {
  // The log comes first because it was given the synth too.
  if (Log_) return *Log_;
  return *Synth_;
}

void TMidiMusic::Play(const std::string& path) {
  // A bad file throws here, before the current song is touched.
  TMidiSong song = ReadMidiFile(path);
  const auto lock = Engine_.Lock();
  Sequencer_.Load(std::move(song));
  Sequencer_.Play(Engine_.NowMs());
}

void TMidiMusic::Stop() {
  const auto lock = Engine_.Lock();
  Sequencer_.Stop();
}

void TMidiMusic::FadeIn(int ms) {
  const auto lock = Engine_.Lock();
  Sequencer_.FadeIn(ms, Engine_.NowMs());
}

void TMidiMusic::FadeOut(int ms) {
  const auto lock = Engine_.Lock();
  Sequencer_.FadeOut(ms, Engine_.NowMs());
}

void TMidiMusic::SetVolume(int percent) {
  const auto lock = Engine_.Lock();
  Sequencer_.SetVolume(percent, Engine_.NowMs());
}

void TMidiMusic::SetTempo(int percent) {
  const auto lock = Engine_.Lock();
  Sequencer_.SetTempo(percent);
}

void TMidiMusic::SetBalance(int balance) {
  const auto lock = Engine_.Lock();
  Sequencer_.SetBalance(balance);
}

bool TMidiMusic::IsPlaying() {
  const auto lock = Engine_.Lock();
  return Sequencer_.Playing();
}

bool TMidiMusic::HasLooped() {
  const auto lock = Engine_.Lock();
  return Sequencer_.Looped();
}

int64_t TMidiMusic::Position() {
  const auto lock = Engine_.Lock();
  return static_cast<int64_t>(Sequencer_.Position());
}

void TMidiMusic::Tick(uint64_t nowMs) {
  Sequencer_.Tick(nowMs);
}

void TMidiMusic::Mix(const TMixBuses& out, int frames) {
  if (Synth_) Synth_->Render(out.Music, frames);
}

}  // namespace zenval
