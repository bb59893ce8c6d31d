#include "audio/Mp3Music.h"

#include <algorithm>

#include "common/ByteReader.h"

namespace zenval {
namespace {

constexpr size_t kMaxMp3FileBytes = 256u << 20;
constexpr int kDecodeFrames = 1152;

}  // namespace

// Two samples per frame, left and right interleaved.
TMp3Music::TMp3Music(TAudioEngine& engine, TPcmStreamOpener open)
    : Engine_(engine), Open_(std::move(open)), Decoded_(kDecodeFrames * 2) {
  const auto lock = Engine_.Lock();
  Engine_.AddStream(*this);
}

TMp3Music::~TMp3Music() {
  const auto lock = Engine_.Lock();
  Engine_.RemoveStream(*this);
}

void TMp3Music::Play(const std::string& path) {
  // Opened before the lock is taken, so a slow read does not hold up the mix and a failure leaves
  // the current song playing.
  std::unique_ptr<IPcmStream> stream = Open_(ReadFileBytes(path, kMaxMp3FileBytes));
  const auto lock = Engine_.Lock();
  Stream_ = std::move(stream);
  Looped_ = false;
  DecodedFrames_ = 0;
  Next_ = 0;
  std::fill(std::begin(Previous_), std::end(Previous_), 0.0f);
  std::fill(std::begin(Current_), std::end(Current_), 0.0f);
  Phase_ = 2;  // the first frame read becomes Previous_, heard at once
  Frames_ = 0;
  // Volume, fade, balance and tempo carry over from the song before.
  ApplyLevel();
}

void TMp3Music::Stop() {
  const auto lock = Engine_.Lock();
  Stream_.reset();
  Looped_ = false;
}

void TMp3Music::FadeIn(int ms) {
  const auto lock = Engine_.Lock();
  // A repeated call does not restart a fade under way.
  if (Fade_.FadingIn()) return;
  Fade_.FadeIn(ms, Engine_.NowMs());
  ApplyLevel();
}

void TMp3Music::FadeOut(int ms) {
  const auto lock = Engine_.Lock();
  if (Fade_.FadingOut()) return;
  Fade_.FadeOut(ms, Engine_.NowMs());
  ApplyLevel();
}

void TMp3Music::SetVolume(int percent) {
  const auto lock = Engine_.Lock();
  Volume_ = std::clamp(percent, 0, 100);
  ApplyLevel();
}

void TMp3Music::SetTempo(int percent) {
  const auto lock = Engine_.Lock();
  // No gain to refresh: Mix reads the tempo on each call.
  Tempo_ = std::clamp(percent, 1, 10000);
}

void TMp3Music::SetBalance(int balance) {
  const auto lock = Engine_.Lock();
  Balance_ = std::clamp(balance, 0, 100);
  ApplyLevel();
}

bool TMp3Music::IsPlaying() {
  const auto lock = Engine_.Lock();
  return Stream_ != nullptr;
}

bool TMp3Music::HasLooped() {
  const auto lock = Engine_.Lock();
  return Looped_;
}

int64_t TMp3Music::Position() {
  const auto lock = Engine_.Lock();
  // Whole seconds of the source since its start or last loop: 88200 frames at 44100 Hz give 2.
  return Stream_ ? static_cast<int64_t>(Frames_ / static_cast<uint64_t>(Stream_->Rate())) : 0;
}

void TMp3Music::TimerStep(uint64_t nowMs) {
  Fade_.Step(nowMs);
  ApplyLevel();
}

void TMp3Music::ApplyLevel() {
  Gain_ = GainOf(VolumeHundredths(Volume_, Fade_.Level()), PanHundredths(Balance_));
}

bool TMp3Music::Advance() {
  if (Next_ >= DecodedFrames_) {
    int got = Stream_->Read(Decoded_.data(), kDecodeFrames);
    // End of the stream: rewind and read once more. If that gives nothing either, the song ends
    // instead of rewinding forever.
    if (got == 0) {
      Stream_->Rewind();
      Looped_ = true;
      Frames_ = 0;
      got = Stream_->Read(Decoded_.data(), kDecodeFrames);
    }
    if (got <= 0) return false;
    DecodedFrames_ = static_cast<size_t>(got);
    Next_ = 0;
  }
  // Kept across a loop, so the last frame blends into the first.
  Previous_[0] = Current_[0];
  Previous_[1] = Current_[1];
  Current_[0] = Decoded_[Next_ * 2];
  Current_[1] = Decoded_[Next_ * 2 + 1];
  ++Next_;
  ++Frames_;
  return true;
}

void TMp3Music::Mix(const TMixBuses& out, int frames) {
  if (!Stream_) return;
  // The playback rate is tempo / 100, with no limit on the frequency as the wave player has.
  const double step = Tempo_ / 100.0 * Stream_->Rate() / kAudioRate;
  float* lr = out.Music;
  for (int f = 0; f < frames; ++f) {
    for (; Phase_ >= 1; Phase_ -= 1) {
      if (!Advance()) {
        Stream_.reset();
        return;
      }
    }
    const auto t = static_cast<float>(Phase_);
    lr[2 * f] += Gain_.Left * (Previous_[0] + (Current_[0] - Previous_[0]) * t);
    lr[2 * f + 1] += Gain_.Right * (Previous_[1] + (Current_[1] - Previous_[1]) * t);
    Phase_ += step;
  }
}

}  // namespace zenval
