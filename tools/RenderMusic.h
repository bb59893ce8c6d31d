#pragma once

// Plays a music file through the audio engine offline and writes what it rendered, looping as
// the game would: authors hear exactly what the player will play.

#include <string>

namespace zenval {

struct TRenderMusicOptions {
  std::string Input;
  std::string Output;  // a WAV file: 48 kHz, stereo, 16-bit
  int Seconds = 10;    // 1 … 3600
  std::string SoundFont;
  int Volume = 100;
  int Tempo = 100;
  int Balance = 50;
};

// Throws std::runtime_error saying why when the file cannot be played (no such file, a file
// of no kind the player plays, no usable SoundFont for MIDI, the player's message for a file
// it cannot read).
void RenderMusic(const TRenderMusicOptions& options);

}  // namespace zenval
