#pragma once

// The flat audio functions over the one global dispatcher. Each returns false (position 0)
// when the dispatcher does not exist or the operation failed; none lets an audio error reach
// the game.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioCadenza.h"

namespace zenval {

// Creates the dispatcher over players when none exists; false when one already did.
bool AudioInitialize(std::unique_ptr<IAudioPlayers> players);
// Destroys the dispatcher and its players.
bool AudioFinalize();
bool AudioOpenMidi();
bool AudioOpenWave();
bool AudioCloseWave();

bool AudioPlayMusic(const std::string& file);
// Why the last AudioPlayMusic did not play (TAudioCadenza::MusicFailure); empty without the
// dispatcher.
std::string AudioMusicFailure();
bool AudioFadeInMusic(int ms);
bool AudioFadeOutMusic(int ms);
bool AudioSetMusicVolume(int percent);
bool AudioSetMusicTempo(int percent);
// 0 left … 50 centre … 100 right.
bool AudioSetMusicBalance(int balance);
bool AudioStopMusic();
bool AudioIsMusicPlaying();
bool AudioHasMusicLooped();
// MIDI ticks, or whole seconds of wave or MP3 music.
int32_t AudioMusicPosition();

bool AudioPlaySound(const std::string& file, int volume, int tempo, int balance);
bool AudioStopSounds();
// Loads the sound into a slot of its own that stays resident.
bool AudioLoadSound(const std::string& file);
bool AudioReleaseSound(const std::string& file);

}  // namespace zenval
