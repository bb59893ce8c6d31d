/*
 * Plays one shared decoded sound through a ring of voices, adding their output to the mix buffer.
 * Play sets up the next voice in the ring, and ApplyLevel folds volume, fade and balance into the
 * stereo gain that MixCopy multiplies by. Mixing moves each voice's position on and is where a
 * voice ends or loops. Nothing here takes a lock, so callers must keep Mix and the other calls
 * apart.
 */
#include "audio/WaveBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"

namespace zenval {

void TWaveBuffer::Load(std::shared_ptr<const TPcm> pcm, std::string path) {
  Release();
  Pcm_ = std::move(pcm);
  Path_ = std::move(path);
}

void TWaveBuffer::Release() {
  Pcm_.reset();
  Path_.clear();
  Copies_ = {};
  NextCopy_ = 0;
}

void TWaveBuffer::Play(int volume, int tempo, bool loop, int balance) {
  if (!Pcm_) return;
  // Voices are taken strictly in turn: this one may still be sounding while another is idle, and
  // its old play is then cut off.
  TCopy& copy = Copies_[NextCopy_];
  copy.Fade.Reset();
  copy.Volume = std::clamp(volume, 0, 100);
  copy.Tempo = std::clamp(tempo, 1, 10000);
  copy.Balance = std::clamp(balance, 0, 100);
  copy.Loop = loop;
  copy.Looped = false;
  copy.Position = 0;
  copy.Playing = true;
  ApplyLevel(copy);
  NextCopy_ = (NextCopy_ + 1) % kCopies;
}

void TWaveBuffer::StopAll() {
  for (TCopy& copy : Copies_) copy.Playing = false;
}

void TWaveBuffer::FadeIn(int ms, uint64_t nowMs) {
  // Copy 0 answers for all the copies; a repeated call returns here so that it does not restart a
  // running fade.
  if (Copies_[0].Fade.FadingIn()) return;
  for (TCopy& copy : Copies_) copy.Fade.FadeIn(ms, nowMs);
  Update(nowMs);
}

void TWaveBuffer::FadeOut(int ms, uint64_t nowMs) {
  if (Copies_[0].Fade.FadingOut()) return;
  for (TCopy& copy : Copies_) copy.Fade.FadeOut(ms, nowMs);
  Update(nowMs);
}

template <class F>
void TWaveBuffer::ForCopies(int copy, F change) {
  // An index that is neither a copy nor kAllCopies matches nothing and changes nothing. Copies
  // that match get their new gain at once, without waiting for the next Update.
  for (int i = 0; i < kCopies; ++i) {
    if (copy != kAllCopies && copy != i) continue;
    change(Copies_[i]);
    ApplyLevel(Copies_[i]);
  }
}

void TWaveBuffer::SetBalance(int copy, int value) {
  ForCopies(copy, [value](TCopy& c) { c.Balance = std::clamp(value, 0, 100); });
}

void TWaveBuffer::SetVolume(int copy, int value) {
  ForCopies(copy, [value](TCopy& c) { c.Volume = std::clamp(value, 0, 100); });
}

void TWaveBuffer::SetTempo(int copy, int value) {
  ForCopies(copy, [value](TCopy& c) { c.Tempo = std::clamp(value, 1, 10000); });
}

bool TWaveBuffer::IsPlaying() const {
  return std::any_of(Copies_.begin(), Copies_.end(), [](const TCopy& c) { return c.Playing; });
}

bool TWaveBuffer::HasLooped() const {
  return std::any_of(Copies_.begin(), Copies_.end(), [](const TCopy& c) { return c.Looped; });
}

double TWaveBuffer::Position() const {
  for (const TCopy& copy : Copies_) {
    // Pcm_ is not null here: Play needs a sound to set Playing, and Release resets the copies
    // along with the sound.
    if (copy.Playing) return copy.Position / Pcm_->Rate;
  }
  return 0;
}

void TWaveBuffer::Update(uint64_t nowMs) {
  for (TCopy& copy : Copies_) {
    copy.Fade.Step(nowMs);
    ApplyLevel(copy);
  }
}

void TWaveBuffer::ApplyLevel(TCopy& copy) const {
  copy.Gain = GainOf(VolumeHundredths(copy.Volume, copy.Fade.Level()), PanHundredths(copy.Balance));
}

void TWaveBuffer::Mix(float* lr, int frames) {
  // An empty sound has no frame 0 for MixCopy to read.
  if (!Pcm_ || Pcm_->Frames() == 0) return;
  for (TCopy& copy : Copies_) {
    if (copy.Playing) MixCopy(copy, lr, frames);
  }
}

void TWaveBuffer::MixCopy(TCopy& copy, float* lr, int frames) const {
  const TPcm& pcm = *Pcm_;
  const auto length = static_cast<double>(pcm.Frames());
  // Source frames to move per output frame: at 48 kHz output, a 24000 Hz sound steps by 0.5 at
  // tempo 100 and by 1 at tempo 200.
  const double step = static_cast<double>(TempoFrequency(copy.Tempo, pcm.Rate)) / kAudioRate;
  // For mono this is 0, so both sides read the same sample.
  const int last = pcm.Channels - 1;
  for (int f = 0; f < frames; ++f) {
    const auto index = static_cast<size_t>(copy.Position);
    const auto frac = static_cast<float>(copy.Position - static_cast<double>(index));
    // The frame to blend towards. A loop wraps to frame 0, which joins its end to its start; a
    // single play holds its last frame, as nothing lies past it.
    const size_t next = index + 1 < pcm.Frames() ? index + 1 : (copy.Loop ? 0 : index);
    const float* a = &pcm.Samples[index * pcm.Channels];
    const float* b = &pcm.Samples[next * pcm.Channels];
    lr[2 * f] += copy.Gain.Left * (a[0] + (b[0] - a[0]) * frac);
    lr[2 * f + 1] += copy.Gain.Right * (a[last] + (b[last] - a[last]) * frac);
    copy.Position += step;
    if (copy.Position >= length) {
      if (!copy.Loop) {
        copy.Playing = false;
        return;
      }
      // Keeps the overshoot: position 100.5 in a sound of 100 frames resumes at 0.5. A step longer
      // than the whole sound still lands inside it.
      copy.Position = std::fmod(copy.Position, length);
      copy.Looped = true;
    }
  }
}

}  // namespace zenval
