#include "audio/AudioEngine.h"

#include <algorithm>
#include <iterator>

namespace zenval {

TAudioEngine::TAudioEngine(uint64_t startMs, std::unique_ptr<TWavWriter> capture)
    : NowMs_(startMs), Capture_(std::move(capture)) {}

// The device stops calling Render before anything it renders goes away.
TAudioEngine::~TAudioEngine() {
  Device_.reset();
}

bool TAudioEngine::OpenDevice(IPlatform& platform) {
  if (!Device_) Device_ = platform.OpenAudio(*this);
  return Device_ != nullptr;
}

void TAudioEngine::AddStream(IAudioStream& stream) {
  Streams_.push_back(&stream);
}

void TAudioEngine::SetVolumes(int music, int sound) {
  MusicGain_ = static_cast<float>(std::clamp(music, 0, 100)) / 100.0f;
  SoundGain_ = static_cast<float>(std::clamp(sound, 0, 100)) / 100.0f;
}

void TAudioEngine::RemoveStream(IAudioStream& stream) {
  std::erase(Streams_, &stream);
}

void TAudioEngine::Render(float* lr, int frames) noexcept {
  std::lock_guard lock(Mutex_);
  try {
    while (frames > 0) {
      // A first request of 100 frames renders three slices and leaves SliceUsed_ at 4; the next
      // call starts with the other 44. If RenderSlice throws, SliceUsed_ stays full and the next
      // call renders that millisecond again.
      if (SliceUsed_ == kSliceFrames) {
        RenderSlice();
        SliceUsed_ = 0;
      }
      const int count = std::min(frames, kSliceFrames - SliceUsed_);
      std::copy_n(Slice_ + SliceUsed_ * 2, count * 2, lr);
      SliceUsed_ += count;
      lr += count * 2;
      frames -= count;
    }
  } catch (...) {
    // Nothing may escape into the device's thread: what is left of the request is silence.
    std::fill_n(lr, std::max(frames, 0) * 2, 0.0f);
  }
}

void TAudioEngine::RenderSlice() {
  std::fill(std::begin(Slice_), std::end(Slice_), 0.0f);
  std::fill(std::begin(SoundSlice_), std::end(SoundSlice_), 0.0f);
  for (IAudioStream* stream : Streams_) stream->Tick(NowMs_);
  if (NowMs_ % kTimerStepMs == 0) {
    for (IAudioStream* stream : Streams_) stream->TimerStep(NowMs_);
  }
  const TMixBuses buses{Slice_, SoundSlice_};
  for (IAudioStream* stream : Streams_) stream->Mix(buses, kSliceFrames);
  for (size_t i = 0; i < std::size(Slice_); ++i)
    Slice_[i] = Slice_[i] * MusicGain_ + SoundSlice_[i] * SoundGain_;
  if (Capture_) Capture_->Write(Slice_, kSliceFrames);
  ++NowMs_;
}

}  // namespace zenval
