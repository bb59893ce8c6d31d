#pragma once

// The interpreters on the field: the world they see (the game-system state, the input, the
// message window, the database's common events) and the foreground interpreter's frame, with
// the trace of every line they execute.

#include <cstdint>
#include <map>
#include <ostream>
#include <string_view>

#include "data/LD_CmnEvent.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptWorld.h"
#include "scenes/GameContext.h"
#include "world/LS_Field.h"

namespace zenval {

class TLcfgEventItem;

class TFieldScriptWorld final : public IScriptWorld {
 public:
  // trace, when given, receives a line per executed script line: the frame, the interpreter,
  // the event, the line's index, code and indent.
  TFieldScriptWorld(TGameContext& game, TLcfFieldScene& field, std::ostream* trace)
      : Game_(game), Field_(field), Trace_(trace) {}

  bool GetSwitch(int32_t id) const override;
  void SetSwitch(int32_t id, bool value) override;
  int32_t GetVariable(int32_t id) const override;
  void SetVariable(int32_t id, int32_t value) override;
  void RefreshPages() override;
  bool SceneChanged() const override;
  int32_t Random(int32_t n) override;

  TInputSet Held() const override { return Game_.Input.Held(); }
  TInputSet Triggered() const override { return Game_.Input.Triggered(); }
  int Dir4() const override { return Game_.Input.Dir4(); }
  void FlushInput() override { Game_.Input.Flush(); }
  bool EndEventKeyHeld() const override;

  bool MessageVisible() const override;
  bool MessageClosing() const override;
  bool MessageClosedThisFrame() const override;
  bool MessagePoolHasLines() const override;
  bool ShowMessagePool() override;
  void CloseMessage() override;

  TLcfMessageWindow& MessageWindow() override { return Game_.MessageWindow; }
  TLcfgSystem& System() override { return Game_.System; }

  // A character of the map is on a forced route that has not come to its end.
  bool AnyForcedRouteRunning() const override;
  bool VehicleBusy() const override { return false; }
  void ClearFace() override;
  TScriptSnapshot CommonEventScript(int32_t id) const override;

  // --- the map's events and the hero, for the foreground's starts and the ends of scripts ---
  void EndHeroRoute() override;
  bool EventExists(int32_t id) const override;
  bool EventActive(int32_t id) const override;
  void EraseEvent(int32_t id) override;
  void EventScriptEnded(int32_t id) override;
  TScriptSnapshot EventPageScript(int32_t eventId, int32_t page) const override;
  std::optional<TScriptStart> TakeStart() override;

  TLcfgPartyInfo& Party() override;
  TLcfgPlayer& Actors() override;
  // The hero and the current map's events; the vehicles are not characters of the map yet.
  TLcfgCharacter* Character(int32_t ref) override;
  int32_t HeroVehicle() const override;
  int32_t MusicPosition() const override;
  bool MusicLooped() const override;
  const TLcfDataBase& DataBase() const override { return Game_.DataBase; }
  void RefreshHeroGraphic() override;

  void StopSounds() override;
  void OpenSaveScreen() override;
  void OpenMainMenu() override;
  void GameOver() override { Field_.GameOver(); }
  void CheckGameOver() override { Field_.CheckGameOver(); }
  void ReturnToTitle() override;

  TLcfgMap& Map() override;
  TLcfgParty& Hero() override;
  TLcfgShip* Vehicle(int32_t kind) override;
  TLcfgTeleport& Teleports() override;
  void RequestTeleport(int32_t map, int32_t x, int32_t y, uint8_t direction) override;
  void DoTeleport() override;

  void TraceLine(std::string_view interpreter, int32_t eventId, int32_t lineIndex,
                 const TLcfEventScriptLine& line) override;
  // Once a frame, so that a trace ends with the last frame even when the program fails.
  void FlushTrace();

 private:
  TScriptSnapshot Snapshot(const TLcfCommonEventItem& event) const;
  TLcfgEventItem* FindEvent(int32_t id) const;
  // The first started map event in list order, its start flag cleared.
  std::optional<TScriptStart> TakeStartedEvent();

  TGameContext& Game_;
  TLcfFieldScene& Field_;
  std::ostream* Trace_;
  mutable std::map<int32_t, TScriptSnapshot> Snapshots_;
};

// The foreground interpreter of the save data, run once a field frame.
class TFieldScripts {
 public:
  TFieldScripts(TGameContext& game, TLcfFieldScene& field, std::ostream* trace)
      : Game_(game), World_(game, field, trace) {}
  void FrameStep();
  // One frame of a parallel page's or common event's interpreter.
  void ParallelStep(TLcfgBaseScripter& scripter);

 private:
  TGameContext& Game_;
  TFieldScriptWorld World_;
};

}  // namespace zenval
