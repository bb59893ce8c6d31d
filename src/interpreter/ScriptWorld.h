#pragma once

// What the event-script interpreter asks of the game around it: the game-system state, the
// input, the message window, the map and its events. The field implements it over the real
// world; tests give a fake one.

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/DataBaseObj.h"
#include "input/MultiInput.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "world/LGD_Character.h"
#include "world/LGD_ScriptData.h"

namespace zenval {

class TLcfMessageWindow;
class TLcfgSystem;
class TLcfgMap;
class TLcfgParty;
class TLcfgShip;
class TLcfgTeleport;

// A script that the foreground interpreter picks up: an auto-start common event (EventId 0)
// or a started map event's page.
struct TScriptStart {
  int32_t EventId = 0;
  TScriptSnapshot Script;
  bool ByActionKey = false;
};

class IScriptWorld {
 public:
  virtual ~IScriptWorld() = default;

  // Game-system state; the world clamps and bounds what it stores.
  virtual bool GetSwitch(int32_t id) const = 0;
  virtual void SetSwitch(int32_t id, bool value) = 0;
  virtual int32_t GetVariable(int32_t id) const = 0;
  virtual void SetVariable(int32_t id, int32_t value) = 0;
  // Every map event and common event chooses its page again; this may reset or start
  // interpreters, the running one included.
  virtual void RefreshPages() = 0;
  // The scene number is no longer the field's.
  virtual bool SceneChanged() const = 0;
  // Uniform over 0 … n − 1.
  virtual int32_t Random(int32_t n) = 0;

  // The input's snapshot of this frame.
  virtual TInputSet Held() const = 0;
  virtual TInputSet Triggered() const = 0;
  virtual int Dir4() const = 0;
  virtual void FlushInput() = 0;
  // Test play's key that ends the running event is held.
  virtual bool EndEventKeyHeld() const = 0;

  // The message window and the message pool.
  virtual bool MessageVisible() const = 0;
  virtual bool MessageClosing() const = 0;
  // The window began closing in this frame, so a next message may follow at once.
  virtual bool MessageClosedThisFrame() const = 0;
  virtual bool MessagePoolHasLines() const = 0;
  // Opens the window with the pool's next page; false when it stayed closed.
  virtual bool ShowMessagePool() = 0;
  virtual void CloseMessage() = 0;

  // --- messages: what the message commands fill and set ---
  // The window of event messages, choices and number input.
  virtual TLcfMessageWindow& MessageWindow() = 0;
  // The game-system state: the message options, the face and whether the message on screen
  // is an event's.
  virtual TLcfgSystem& System() = 0;

  // The map's characters.
  virtual bool AnyForcedRouteRunning() const = 0;
  // The hero boards or leaves a vehicle, or the airship rises or lands.
  virtual bool VehicleBusy() const = 0;
  virtual void EndHeroRoute() = 0;

  // Map events by id; missing ones are neither active nor existing.
  virtual bool EventExists(int32_t id) const = 0;
  virtual bool EventActive(int32_t id) const = 0;
  virtual void EraseEvent(int32_t id) = 0;
  // The event's script ended: it turns back to its own direction and stops running.
  virtual void EventScriptEnded(int32_t id) = 0;
  // The party's message face is cleared.
  virtual void ClearFace() = 0;
  // Raise the table's message when the common event, the event or the page is missing.
  virtual TScriptSnapshot CommonEventScript(int32_t id) const = 0;
  virtual TScriptSnapshot EventPageScript(int32_t eventId, int32_t page) const = 0;
  // The first auto-start common event, else the first started map event (whose start flag is
  // cleared, and which gives nothing when it is no longer active).
  virtual std::optional<TScriptStart> TakeStart() = 0;

  // The party, the actors and what the data commands and the conditions read of the game.
  virtual TLcfgPartyInfo& Party() = 0;
  virtual TLcfgPlayer& Actors() = 0;
  // The map character a script names: 10001 the hero, 10002 … 10004 the boat, the ship and the
  // airship, any other number the map event of that id (10005 is resolved before); null when
  // the map has none.
  virtual TLcfgCharacter* Character(int32_t ref) = 0;
  // 0 on foot, 1 boat, 2 ship, 3 airship; set from the start of the boarding step.
  virtual int32_t HeroVehicle() const = 0;
  // The music now playing: its position in milliseconds, and whether it has played through.
  virtual int32_t MusicPosition() const = 0;
  virtual bool MusicLooped() const = 0;

  // --- system: the sounds and the calls of other scenes (the settings are System()'s) ---
  // Every sound now playing stops.
  virtual void StopSounds() = 0;
  // The save screen in save mode, which returns to the map; the main menu.
  virtual void OpenSaveScreen() = 0;
  virtual void OpenMainMenu() = 0;
  // The game-over music, the screen faded out, then the game-over scene.
  virtual void GameOver() = 0;
  // With the party's members all unable to act: the message window closed and the game over.
  virtual void CheckGameOver() = 0;
  // The music and every sound stop at once and the game restarts at the title (the reset is
  // raised).
  virtual void ReturnToTitle() = 0;

  // --- the actor commands ---
  // The tables in which the actor commands look items and states up.
  virtual const TLcfDataBase& DataBase() const = 0;
  // The hero wears the sprite of the party's first member again.
  virtual void RefreshHeroGraphic() = 0;

  // The map and its characters, for the map commands: the run-time map with its events, the
  // hero and the teleport destinations.
  virtual TLcfgMap& Map() = 0;
  virtual TLcfgParty& Hero() = 0;
  // The vehicle of a kind (1 boat, 2 ship, 3 airship); null for other kinds.
  virtual TLcfgShip* Vehicle(int32_t kind) = 0;
  virtual TLcfgTeleport& Teleports() = 0;
  // The hero's teleport to (x, y) of map, facing direction (0 keeps it, 1 up, 2 right, 3 down,
  // 4 left), done at the end of the frame; map 0 or below raises the map's error and is not
  // requested. DoTeleport carries out a pending one now.
  virtual void RequestTeleport(int32_t map, int32_t x, int32_t y, uint8_t direction) = 0;
  virtual void DoTeleport() = 0;

  // Every line an interpreter is about to execute, for --trace-script.
  virtual void TraceLine(std::string_view /*interpreter*/, int32_t /*eventId*/,
                         int32_t /*lineIndex*/, const TLcfEventScriptLine& /*line*/) {}
};

}  // namespace zenval
