/*
 * Runs the platform without a window or a sound device, on a clock moved by pumping and waiting
 * instead of real time. AdvanceClock also renders the open audio source for the same span, so
 * sound keeps pace with the clock.
 */
#include "platform/HeadlessPlatform.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace zenval {

namespace {

// The headless audio device: while open, the platform renders its source.
class THeadlessAudio final : public IAudioDevice {
 public:
  explicit THeadlessAudio(IAudioSource*& slot) : slot_(slot) {}
  // Clears the platform's audio_ through the reference, which stops rendering and lets OpenAudio
  // succeed again. The device must therefore not outlive the platform.
  ~THeadlessAudio() override { slot_ = nullptr; }
  THeadlessAudio(const THeadlessAudio&) = delete;
  THeadlessAudio& operator=(const THeadlessAudio&) = delete;

 private:
  IAudioSource*& slot_;
};

}  // namespace

void THeadlessPlatform::AdvanceClock(uint64_t ms) {
  clock_ += ms;
  if (!audio_) return;
  // Nobody listens: the frames are rendered for what the engine does with them.
  std::array<float, 2 * 1024> frames;
  // At a rate of 48000, 50 ms are 2400 frames, rendered as 1024, 1024 and 352.
  for (uint64_t left = ms * (kAudioRate / 1000); left > 0;) {
    const int count = static_cast<int>(std::min<uint64_t>(left, frames.size() / 2));
    audio_->Render(frames.data(), count);
    left -= count;
  }
}

std::unique_ptr<IAudioDevice> THeadlessPlatform::OpenAudio(IAudioSource& source) {
  if (audio_) return nullptr;
  audio_ = &source;
  return std::make_unique<THeadlessAudio>(audio_);
}

void THeadlessPlatform::PumpEvents() {
  AdvanceClock(1);
  events_.GatherInjected();
}

void THeadlessPlatform::WaitEvent(uint32_t timeoutMs) {
  // A pending event ends the wait at once, with the clock unmoved.
  if (!events_.Pending()) AdvanceClock(timeoutMs);
}

bool THeadlessPlatform::SetDisplay(const DisplayLayout& layout) {
  layout_ = layout;
  return true;
}

void THeadlessPlatform::Present(const uint16_t*, const Rect&) {
  ++presentCount_;
}

void THeadlessPlatform::SetTitle(const std::string&) {}

void THeadlessPlatform::ShowMessage(const std::string&, const std::string& text, bool) {
  std::cerr << text << '\n';
}

std::unique_ptr<IPlatform> CreateHeadlessPlatform() {
  return std::make_unique<THeadlessPlatform>();
}

}  // namespace zenval
