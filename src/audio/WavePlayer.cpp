#include "audio/WavePlayer.h"

#include <algorithm>
#include <stdexcept>

#include "common/ByteReader.h"

namespace zenval {
namespace {

// 268,435,456 bytes; a larger file makes ReadFileBytes throw before anything is decoded.
constexpr size_t kMaxWaveFileBytes = 256u << 20;

}  // namespace

std::shared_ptr<const TPcm> LoadWaveFile(const std::string& path) {
  return std::make_shared<const TPcm>(ReadWave(ReadFileBytes(path, kMaxWaveFileBytes)));
}

TWavePlayer::TWavePlayer(TAudioEngine& engine) : Engine_(engine) {
  const auto lock = Engine_.Lock();
  Engine_.AddStream(*this);
}

TWavePlayer::~TWavePlayer() {
  // The stream is taken out before the members are destroyed, so the engine is not left mixing
  // buffers that are gone.
  const auto lock = Engine_.Lock();
  Engine_.RemoveStream(*this);
}

void TWavePlayer::Play(const std::string& path) {
  std::shared_ptr<const TPcm> pcm;
  try {
    pcm = LoadWaveFile(path);
  } catch (...) {
    // A failed load also ends the old music and clears its path before the error goes on to the
    // caller.
    const auto lock = Engine_.Lock();
    Music_.Release();
    throw;
  }
  const auto lock = Engine_.Lock();
  Music_.Load(std::move(pcm), path);
  // Load has put the copies back to their defaults, so the kept settings are passed in again. It
  // has also reset the ring, so music plays on copy 0.
  Music_.Play(MusicVolume_, MusicTempo_, true, MusicBalance_);
}

void TWavePlayer::Stop() {
  const auto lock = Engine_.Lock();
  Music_.StopAll();
}

void TWavePlayer::FadeIn(int ms) {
  const auto lock = Engine_.Lock();
  Music_.FadeIn(ms, Engine_.NowMs());
}

void TWavePlayer::FadeOut(int ms) {
  const auto lock = Engine_.Lock();
  Music_.FadeOut(ms, Engine_.NowMs());
}

void TWavePlayer::SetVolume(int percent) {
  const auto lock = Engine_.Lock();
  // Kept here as well as in the buffer, because the next Load wipes the buffer's own settings.
  MusicVolume_ = std::clamp(percent, 0, 100);
  Music_.SetVolume(TWaveBuffer::kAllCopies, MusicVolume_);
}

void TWavePlayer::SetTempo(int percent) {
  const auto lock = Engine_.Lock();
  MusicTempo_ = std::clamp(percent, 1, 10000);
  Music_.SetTempo(TWaveBuffer::kAllCopies, MusicTempo_);
}

void TWavePlayer::SetBalance(int balance) {
  const auto lock = Engine_.Lock();
  MusicBalance_ = std::clamp(balance, 0, 100);
  Music_.SetBalance(TWaveBuffer::kAllCopies, MusicBalance_);
}

bool TWavePlayer::IsPlaying() {
  const auto lock = Engine_.Lock();
  return Music_.IsPlaying();
}

bool TWavePlayer::HasLooped() {
  const auto lock = Engine_.Lock();
  return Music_.HasLooped();
}

int64_t TWavePlayer::Position() {
  const auto lock = Engine_.Lock();
  // Cuts to whole seconds: 12.9 becomes 12.
  return static_cast<int64_t>(Music_.Position());
}

TWaveBuffer& TWavePlayer::Slot(int slot) {
  if (slot < 0 || slot >= kSoundSlots) throw std::out_of_range("no such sound slot");
  return Slots_[static_cast<size_t>(slot)];
}

std::string TWavePlayer::SlotPath(int slot) {
  const auto lock = Engine_.Lock();
  return Slot(slot).Path();
}

bool TWavePlayer::IsSlotPlaying(int slot) {
  const auto lock = Engine_.Lock();
  return Slot(slot).IsPlaying();
}

void TWavePlayer::LoadSlot(int slot, const std::string& path) {
  std::shared_ptr<const TPcm> pcm;
  try {
    pcm = LoadWaveFile(path);
  } catch (...) {
    // The slot is emptied when the load fails, so PlaySlot then does nothing instead of playing
    // the earlier sound.
    const auto lock = Engine_.Lock();
    Slot(slot).Release();
    throw;
  }
  const auto lock = Engine_.Lock();
  Slot(slot).Load(std::move(pcm), path);
}

void TWavePlayer::PlaySlot(int slot, int volume, int tempo, int balance) {
  const auto lock = Engine_.Lock();
  Slot(slot).Play(volume, tempo, false, balance);
}

void TWavePlayer::StopSlots() {
  const auto lock = Engine_.Lock();
  // The sounds stay loaded, so PlaySlot can start them again without another LoadSlot.
  for (TWaveBuffer& buffer : Slots_) buffer.StopAll();
}

void TWavePlayer::TimerStep(uint64_t nowMs) {
  Music_.Update(nowMs);
  for (TWaveBuffer& buffer : Slots_) buffer.Update(nowMs);
}

void TWavePlayer::Mix(const TMixBuses& out, int frames) {
  Music_.Mix(out.Music, frames);
  for (TWaveBuffer& buffer : Slots_) buffer.Mix(out.Sound, frames);
}

}  // namespace zenval
