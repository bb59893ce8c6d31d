#pragma once

#include <memory>

#include "platform/Platform.h"

namespace zenval {

// The default audio output device pulling 48 kHz stereo float frames from source on SDL's
// audio thread; nullptr when SDL's audio cannot start or no device opens.
std::unique_ptr<IAudioDevice> OpenSdlAudio(IAudioSource& source);

}  // namespace zenval
