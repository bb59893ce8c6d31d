#include "audio/Cadenza.h"

namespace zenval {

namespace {

std::unique_ptr<TAudioCadenza>& Dispatcher() {
  static std::unique_ptr<TAudioCadenza> dispatcher;
  return dispatcher;
}

// The operation on the dispatcher, or failed when there is none.
template <typename TResult, typename TOperation>
TResult WithDispatcher(TResult failed, TOperation operation) {
  // TResult comes from the failure value alone, which is why AudioMusicPosition passes int32_t{0}.
  TAudioCadenza* dispatcher = Dispatcher().get();
  return dispatcher ? operation(*dispatcher) : failed;
}

}  // namespace

bool AudioInitialize(std::unique_ptr<IAudioPlayers> players) {
  // A second call leaves the running dispatcher as it is, and the players passed in are destroyed
  // on return.
  if (Dispatcher()) return false;
  Dispatcher() = std::make_unique<TAudioCadenza>(std::move(players));
  return true;
}

// Afterwards AudioInitialize can be called again.
bool AudioFinalize() {
  if (!Dispatcher()) return false;
  Dispatcher().reset();
  return true;
}

// Needed before AudioPlayMusic can play a MIDI file; calling it again keeps the sequencer and
// returns true.
bool AudioOpenMidi() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.OpenMidi(); });
}

bool AudioOpenWave() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.OpenWave(); });
}

// Drops the loaded sounds and their pins too, so resident sounds must be loaded again after the
// next AudioOpenWave.
bool AudioCloseWave() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.CloseWave(); });
}

// Stops the current music first, so a failed call leaves silence, not the old song.
bool AudioPlayMusic(const std::string& file) {
  return WithDispatcher(false, [&](TAudioCadenza& audio) { return audio.PlayMusic(file); });
}

std::string AudioMusicFailure() {
  return WithDispatcher(std::string(), [](TAudioCadenza& audio) { return audio.MusicFailure(); });
}

bool AudioFadeInMusic(int ms) {
  return WithDispatcher(false, [=](TAudioCadenza& audio) { return audio.FadeInMusic(ms); });
}

bool AudioFadeOutMusic(int ms) {
  return WithDispatcher(false, [=](TAudioCadenza& audio) { return audio.FadeOutMusic(ms); });
}

bool AudioSetMusicVolume(int percent) {
  return WithDispatcher(false, [=](TAudioCadenza& audio) { return audio.SetMusicVolume(percent); });
}

bool AudioSetMusicTempo(int percent) {
  return WithDispatcher(false, [=](TAudioCadenza& audio) { return audio.SetMusicTempo(percent); });
}

bool AudioSetMusicBalance(int balance) {
  return WithDispatcher(false,
                        [=](TAudioCadenza& audio) { return audio.SetMusicBalance(balance); });
}

bool AudioStopMusic() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.StopMusic(); });
}

bool AudioIsMusicPlaying() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.IsMusicPlaying(); });
}

bool AudioHasMusicLooped() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.HasMusicLooped(); });
}

int32_t AudioMusicPosition() {
  return WithDispatcher(int32_t{0}, [](TAudioCadenza& audio) { return audio.MusicPosition(); });
}

// Loads the file only when no slot holds it yet; false until AudioOpenWave has succeeded.
bool AudioPlaySound(const std::string& file, int volume, int tempo, int balance) {
  return WithDispatcher(
      false, [&](TAudioCadenza& audio) { return audio.PlaySound(file, volume, tempo, balance); });
}

bool AudioStopSounds() {
  return WithDispatcher(false, [](TAudioCadenza& audio) { return audio.StopSounds(); });
}

// Does not look for a slot that already holds the file: loading it twice normally pins two slots,
// and each AudioReleaseSound unpins one.
bool AudioLoadSound(const std::string& file) {
  return WithDispatcher(false, [&](TAudioCadenza& audio) { return audio.LoadSound(file); });
}

bool AudioReleaseSound(const std::string& file) {
  return WithDispatcher(false, [&](TAudioCadenza& audio) { return audio.ReleaseSound(file); });
}

}  // namespace zenval
