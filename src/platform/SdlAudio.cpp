#include "platform/SdlAudio.h"

#include <SDL.h>

namespace zenval {

namespace {

// About 21 ms: short enough for sound effects to follow the picture, long enough not to
// starve on a busy machine.
constexpr Uint16 kDeviceFrames = 1024;

// Render is noexcept, so no exception can cross into SDL.
void FillDevice(void* userdata, Uint8* stream, int length) noexcept {
  static_cast<IAudioSource*>(userdata)->Render(reinterpret_cast<float*>(stream),
                                               length / static_cast<int>(2 * sizeof(float)));
}

class TSdlAudioDevice final : public IAudioDevice {
 public:
  explicit TSdlAudioDevice(SDL_AudioDeviceID device) : Device_(device) {
    SDL_PauseAudioDevice(Device_, 0);
  }
  // Returns once the callback has finished for good.
  ~TSdlAudioDevice() override {
    SDL_CloseAudioDevice(Device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  TSdlAudioDevice(const TSdlAudioDevice&) = delete;
  TSdlAudioDevice& operator=(const TSdlAudioDevice&) = delete;

 private:
  SDL_AudioDeviceID Device_;
};

}  // namespace

std::unique_ptr<IAudioDevice> OpenSdlAudio(IAudioSource& source) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kDeviceFrames;
  wanted.callback = FillDevice;
  wanted.userdata = &source;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<TSdlAudioDevice>(device);
}

}  // namespace zenval
