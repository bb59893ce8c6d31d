// The system settings, the calls of other scenes, music and sounds.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "interpreter/ScriptHandlers.h"
#include "world/LGD_Ship.h"
#include "world/LGD_System.h"

namespace zenval::script_commands {

namespace {

// The system music slots by the command's p0 (battle … game over); the title music is not one.
constexpr ESystemMusic kSystemMusics[] = {
    ESystemMusic::Battle, ESystemMusic::BattleEnd, ESystemMusic::Inn,      ESystemMusic::Boat,
    ESystemMusic::Ship,   ESystemMusic::Airship,   ESystemMusic::GameOver,
};

bool InRange(int32_t value, size_t count) {
  return value >= 0 && static_cast<size_t>(value) < count;
}

// The music S with fade-in, volume, tempo and balance from the parameters at first.
void ReadMusic(TLcfMusic& music, const TLine& line, size_t first) {
  music.Name = line.Text;
  music.FadeIn = line.Param(first);
  music.Volume = line.Param(first + 1);
  music.Tempo = line.Param(first + 2);
  music.Balance = line.Param(first + 3);
}

// The sound S with volume, tempo and balance from the parameters at first.
void ReadSound(TLcfSound& sound, const TLine& line, size_t first) {
  sound.Name = line.Text;
  sound.Volume = line.Param(first);
  sound.Tempo = line.Param(first + 1);
  sound.Balance = line.Param(first + 2);
}

}  // namespace

// Selectors outside their tables leave everything as it is.
void ChangeVehicleGraphic(TRun& run, const TLine& line) {
  TLcfgShip* vehicle = run.World.Vehicle(VehicleKindOf(line.Param(0)));
  if (vehicle == nullptr) return;
  vehicle->SetGraphicOverride(line.Text, line.Param(1));
  vehicle->RefreshGraphic();
}

void ChangeSystemMusic(TRun& run, const TLine& line) {
  if (!InRange(line.Param(0), std::size(kSystemMusics))) return;
  TLcfMusic music;
  ReadMusic(music, line, 1);
  run.World.System().SetSystemMusic(kSystemMusics[line.Param(0)], music);
}

void ChangeSystemSound(TRun& run, const TLine& line) {
  if (!InRange(line.Param(0), kSystemSoundCount)) return;
  TLcfSound sound;
  ReadSound(sound, line, 1);
  run.World.System().SetSystemSound(static_cast<ESystemSound>(line.Param(0)), sound);
}

void ChangeSystemGraphic(TRun& run, const TLine& line) {
  run.World.System().SetSystemGraphic(line.Text, line.Param(0), line.Param(1));
}

// A value that no byte holds is ignored like a selector outside the table.
void ChangeScreenTransition(TRun& run, const TLine& line) {
  if (!InRange(line.Param(0), kTransitionCount) || !InRange(line.Param(1), 256)) return;
  run.World.System().SetTransition(line.Param(0), static_cast<uint8_t>(line.Param(1)));
}

void AllowTeleport(TRun& run, const TLine& line) {
  run.World.System().TeleportAllowed = line.Param(0) != 0;
}

void AllowEscape(TRun& run, const TLine& line) {
  run.World.System().EscapeAllowed = line.Param(0) != 0;
}

void AllowSaving(TRun& run, const TLine& line) {
  run.World.System().SaveAllowed = line.Param(0) != 0;
}

void AllowMainMenu(TRun& run, const TLine& line) {
  run.World.System().MenuAllowed = line.Param(0) != 0;
}

void OpenSaveScreen(TRun& run, const TLine&) {
  run.World.OpenSaveScreen();
}

void OpenMainMenu(TRun& run, const TLine&) {
  run.World.OpenMainMenu();
}

void GameOver(TRun& run, const TLine&) {
  run.World.GameOver();
}

void ReturnToTitle(TRun& run, const TLine&) {
  run.World.ReturnToTitle();
}

void PlayMusic(TRun& run, const TLine& line) {
  TLcfMusic music;
  ReadMusic(music, line, 0);
  run.World.System().PlayMusic(music, false);
}

void FadeOutMusic(TRun& run, const TLine& line) {
  run.World.System().FadeOutMusic(line.Param(0));
}

void MemorizeMusic(TRun& run, const TLine&) {
  TLcfgSystem& system = run.World.System();
  system.MemorizedMusic.Assign(system.CurrentMusic);
}

void PlayMemorizedMusic(TRun& run, const TLine&) {
  TLcfgSystem& system = run.World.System();
  TLcfMusic music;
  music.Assign(system.MemorizedMusic);
  music.FadeIn = 0;
  system.PlayMusic(music, false);
}

void PlaySound(TRun& run, const TLine& line) {
  if (line.Text == kSilenceName) {
    run.World.StopSounds();
    return;
  }
  TLcfSound sound;
  ReadSound(sound, line, 0);
  run.World.System().PlaySound(sound);
}

}  // namespace zenval::script_commands
