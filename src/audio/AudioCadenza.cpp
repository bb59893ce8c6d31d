#include "audio/AudioCadenza.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <vector>

#include "common/ByteReader.h"

namespace zenval {

namespace {

std::string FullPath(const std::string& file) {
  return std::filesystem::absolute(file).lexically_normal().string();
}

// The first four bytes of the file, fewer when it is shorter; nothing when it cannot be read.
std::optional<std::string> FileSignature(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileStart(path, 4);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

// Errors of the players become a result; the control-flow exceptions (not std::exception)
// pass.
template <typename TResult, typename TOperation>
TResult Guarded(TResult failed, TOperation operation) {
  try {
    return operation();
  } catch (const std::exception&) {
    return failed;
  }
}

// Makes the player unless it exists; keeps why it could not be made.
template <typename TPlayer, typename TCreate>
bool CreatePlayer(std::unique_ptr<TPlayer>& player, std::string& failure, TCreate create) {
  if (player) return true;
  try {
    player = create();
    return true;
  } catch (const std::exception& error) {
    failure = error.what();
    return false;
  }
}

}  // namespace

TAudioCadenza::TAudioCadenza(std::unique_ptr<IAudioPlayers> players)
    : Players_(std::move(players)) {
  CreatePlayer(Mp3Device, Mp3Failure_, [this] { return Players_->CreateMp3(); });
}

TAudioCadenza::~TAudioCadenza() {
  Mp3Device.reset();
  Sequencer.reset();
  WaveDevice.reset();
}

bool TAudioCadenza::OpenMidi() {
  return CreatePlayer(Sequencer, MidiFailure_, [this] { return Players_->CreateMidi(); });
}

bool TAudioCadenza::OpenWave() {
  return CreatePlayer(WaveDevice, WaveFailure_, [this] { return Players_->CreateWave(); });
}

// A closed wave player holds no sounds, so none stays pinned.
bool TAudioCadenza::CloseWave() {
  WaveDevice.reset();
  Pinned.fill(false);
  return true;
}

template <typename TControl>
bool TAudioCadenza::ForEachMusicPlayer(TControl control) {
  bool succeeded = true;
  for (IMusicPlayer* player :
       {Mp3Device.get(), static_cast<IMusicPlayer*>(WaveDevice.get()), Sequencer.get()}) {
    if (player)
      succeeded &= Guarded(false, [&] {
        control(*player);
        return true;
      });
  }
  return succeeded;
}

// The player is chosen by the file's content first: a MIDI file plays as MIDI whatever its
// name, and only a file that is neither MIDI nor RIFF goes by its extension.
bool TAudioCadenza::PlayMusic(const std::string& file) {
  StopMusic();
  MusicFailure_.clear();
  const bool played = Guarded(false, [&] {
    const std::string path = FullPath(file);
    const std::optional<std::string> signature = FileSignature(path);
    if (!signature) {
      MusicFailure_ = std::filesystem::exists(path) ? "the file cannot be read" : "no such file";
      return false;
    }
    IMusicPlayer* player = nullptr;
    if (*signature == "MThd" && Sequencer)
      player = Sequencer.get();
    else if (*signature == "RIFF" && WaveDevice)
      player = WaveDevice.get();
    else if (LowerExtension(path) == ".mp3" && Mp3Device)
      player = Mp3Device.get();
    if (!player) {
      MusicFailure_ = NoPlayerFailure(*signature, LowerExtension(path) == ".mp3");
      return false;
    }
    try {
      player->Play(path);
    } catch (const std::exception& error) {
      MusicFailure_ = error.what();
      throw;
    }
    return true;
  });
  if (!played) StopMusic();
  return played;
}

std::string TAudioCadenza::NoPlayerFailure(const std::string& signature, bool mp3Name) const {
  const auto unavailable = [](const char* kind, const std::string& failure) {
    return failure.empty() ? std::string("no ") + kind + " player is open" : failure;
  };
  if (signature == "MThd") return unavailable("MIDI", MidiFailure_);
  if (signature == "RIFF") return unavailable("wave music", WaveFailure_);
  if (mp3Name) return unavailable("MP3", Mp3Failure_);
  return "neither MIDI (\"MThd\"), a RIFF wave nor a file named .mp3";
}

bool TAudioCadenza::StopMusic() {
  return ForEachMusicPlayer([](IMusicPlayer& player) { player.Stop(); });
}

bool TAudioCadenza::FadeInMusic(int ms) {
  return ForEachMusicPlayer([ms](IMusicPlayer& player) { player.FadeIn(ms); });
}

bool TAudioCadenza::FadeOutMusic(int ms) {
  return ForEachMusicPlayer([ms](IMusicPlayer& player) { player.FadeOut(ms); });
}

bool TAudioCadenza::SetMusicVolume(int percent) {
  return ForEachMusicPlayer([percent](IMusicPlayer& player) { player.SetVolume(percent); });
}

bool TAudioCadenza::SetMusicTempo(int percent) {
  return ForEachMusicPlayer([percent](IMusicPlayer& player) { player.SetTempo(percent); });
}

bool TAudioCadenza::SetMusicBalance(int balance) {
  return ForEachMusicPlayer([balance](IMusicPlayer& player) { player.SetBalance(balance); });
}

bool TAudioCadenza::IsMusicPlaying() {
  return Guarded(false, [&] {
    return (Mp3Device && Mp3Device->IsPlaying()) || (WaveDevice && WaveDevice->IsPlaying()) ||
           (Sequencer && Sequencer->IsPlaying());
  });
}

// Wave music never reports a loop.
bool TAudioCadenza::HasMusicLooped() {
  return Guarded(false, [&] {
    return (Mp3Device && Mp3Device->HasLooped()) || (Sequencer && Sequencer->HasLooped());
  });
}

// Seconds of the MP3 or wave music, or the sequencer's ticks, which win.
int32_t TAudioCadenza::MusicPosition() {
  return Guarded(int32_t{0}, [&] {
    int64_t position = 0;
    if (Mp3Device && Mp3Device->IsPlaying()) position = Mp3Device->Position();
    if (WaveDevice && WaveDevice->IsPlaying()) position = WaveDevice->Position();
    if (Sequencer && Sequencer->IsPlaying()) position = Sequencer->Position();
    return static_cast<int32_t>(std::clamp<int64_t>(position, INT32_MIN, INT32_MAX));
  });
}

bool TAudioCadenza::PlaySound(const std::string& file, int volume, int tempo, int balance) {
  return Guarded(false, [&] {
    if (!WaveDevice) return false;
    const std::string path = FullPath(file);
    std::optional<int> slot = FindSoundSlot(path, false);
    if (!slot) {
      slot = AllocateSoundSlot();
      LoadSoundSlot(*slot, path);
    }
    WaveDevice->PlaySlot(*slot, volume, tempo, balance);
    return true;
  });
}

bool TAudioCadenza::StopSounds() {
  return Guarded(false, [&] {
    if (!WaveDevice) return false;
    WaveDevice->StopSlots();
    return true;
  });
}

bool TAudioCadenza::LoadSound(const std::string& file) {
  return Guarded(false, [&] {
    if (!WaveDevice) return false;
    const int slot = AllocateSoundSlot();
    LoadSoundSlot(slot, FullPath(file));
    Pinned[slot] = true;
    return true;
  });
}

// The sound stays loaded until its slot is taken for another.
bool TAudioCadenza::ReleaseSound(const std::string& file) {
  return Guarded(false, [&] {
    if (!WaveDevice) return false;
    const std::optional<int> slot = FindSoundSlot(FullPath(file), true);
    if (slot) Pinned[*slot] = false;
    return slot.has_value();
  });
}

// The first slot neither pinned nor playing; when there is none, the one after the slot
// taken last, whatever it holds.
int TAudioCadenza::AllocateSoundSlot() {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (!Pinned[slot] && !WaveDevice->IsSlotPlaying(slot)) return NextSlot = slot;
  }
  return NextSlot = (NextSlot + 1) % kSoundSlots;
}

// A pinned slot taken for another file no longer holds the resident sound: without clearing
// the pin, that sound could never be released and the slot would stay pinned for good.
void TAudioCadenza::LoadSoundSlot(int slot, const std::string& path) {
  if (WaveDevice->SlotPath(slot) != path) Pinned[slot] = false;
  WaveDevice->LoadSlot(slot, path);
}

std::optional<int> TAudioCadenza::FindSoundSlot(const std::string& path, bool pinnedOnly) {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if ((!pinnedOnly || Pinned[slot]) && WaveDevice->SlotPath(slot) == path) return slot;
  }
  return std::nullopt;
}

}  // namespace zenval
