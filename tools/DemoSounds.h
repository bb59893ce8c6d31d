#pragma once

// The demo's system sounds, synthesised: short blips as RIFF WAVE files, 16-bit PCM, mono,
// 22 050 Hz — "Sound/cursor.wav", "decide.wav", "cancel.wav" and "buzzer.wav".

#include <cstdint>
#include <vector>

namespace zenval {

enum class EDemoSound { Cursor, Decide, Cancel, Buzzer };

std::vector<uint8_t> SynthesizeSound(EDemoSound sound);

}  // namespace zenval
