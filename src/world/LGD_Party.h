#pragma once

// The hero: the character the player steers. It steps in the direction held, lets the test
// player walk through everything with Ctrl, counts the steps toward a random battle, and drives
// the view: the camera follows it, and the view can be panned away from it and back.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/JsonObject.h"
#include "common/Random.h"
#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "input/MultiInput.h"
#include "party/LGD_PartyInfo.h"
#include "world/LGD_Character.h"
#include "world/LGD_Event.h"
#include "world/LGD_Map.h"
#include "world/LGD_ScriptData.h"
#include "world/LGD_Ship.h"
#include "world/LGD_System.h"

namespace zenval {

class TLcfgParty;
class TLcfMessageWindow;

// What the characters of the run-time map see of it and of the game around it, and what its
// events' pages read of the game.
class TFieldMap final : public TCharacterMap, public IEventGame {
 public:
  // All outlive the field map; the hero is set once it exists.
  TFieldMap(TLcfgMap& map, TLcfgSystem& system, TLcfgBaseScripter& foreground);

  int32_t Width() const override { return Map_.Width(); }
  int32_t Height() const override { return Map_.Height(); }
  bool WrapsX() const override { return Map_.WrapsX(); }
  bool WrapsY() const override { return Map_.WrapsY(); }
  int32_t LowerTile(int32_t x, int32_t y) const override { return Map_.LowerTile(x, y); }
  int32_t UpperTile(int32_t x, int32_t y) const override { return Map_.UpperTile(x, y); }
  const TLcfChipSetItem* ChipSet() const override { return Map_.ChipSet(); }
  int32_t BushDepthOf(int32_t terrain) const override;
  int32_t DisplayX() const override { return Map_.DisplayX; }
  int32_t DisplayY() const override { return Map_.DisplayY; }
  // The map's events in id order, then the hero (the vehicles are not there yet).
  size_t CharacterCount() const override { return Map_.Events.Count() + 1; }
  TLcfgCharacter& Character(size_t index) override;
  size_t EventCount() const override { return Map_.Events.Count(); }
  TLcfgCharacter& Hero() override;
  IRandom& Random() override { return *Random_; }
  bool InterpreterIdle() const override { return !Foreground_.IsRunning(); }
  bool MessageKeepsEventsMoving() const override { return System_.MessageKeepsEventsMoving; }
  // A move route's switch: every page chooses again.
  void SetSwitch(int32_t id, bool value) override {
    System_.SetSwitch(id, value);
    RefreshPages();
  }
  void PlaySound(const TLcfSound& sound) override { System_.PlaySound(sound); }
  void PrepareCharSet(const std::string& name) override { Map_.CharSets().Acquire(name); }

  bool SwitchOn(int32_t id) const override { return System_.GetSwitch(id); }
  int32_t Variable(int32_t id) const override { return System_.GetVariable(id); }
  bool HasItem(int32_t id) const override { return Party_ && Party_->HasItem(id); }
  bool InParty(int32_t actorId) const override { return Party_ && Party_->IsMember(actorId); }
  // Timer 1 or 2; 0 seconds for others.
  int32_t TimerSeconds(int timer) const override {
    return Party_ ? Party_->TimerSeconds(timer - 1) : 0;
  }
  // Through RunParallel; nothing without it.
  void ParallelStep(TLcfgBaseScripter& scripter) override {
    if (RunParallel) RunParallel(scripter);
  }

  void SetHero(TLcfgParty& hero) { Hero_ = &hero; }
  void SetParty(const TLcfgPartyInfo& party) { Party_ = &party; }
  void SetCommonEvents(TLcfgCommonEvent& events) { CommonEvents_ = &events; }
  // The game's generator in place of the field map's own (seeded 0).
  void UseRandom(IRandom& random) { Random_ = &random; }

  TLcfgMap& Map() { return Map_; }
  TLcfgSystem& System() { return System_; }
  // The hero went to another map: the surviving interpreters' frames name no event of it.
  void ForgetEventIds();
  // Every map event chooses its page again (an event amid its own parallel step once the step
  // is over).
  void RefreshPages() { Map_.Events.RefreshPages(); }
  // After a teleport: the common events' parallel step, then every map event's update, with
  // every character's update of this frame forgotten first.
  void RefreshCharacters();
  // The input the hero reads; without one it stands.
  const TMultiInput* Input = nullptr;
  // The message window the hero waits for; without one no message shows.
  const TLcfMessageWindow* MessageWindow = nullptr;
  bool MessageShowing() const;
  // A common event wants to start by itself, or a map event waits for the foreground
  // interpreter to take it up.
  bool StartWaiting() const;
  // Test play: Ctrl held lets the hero through everything and meets no battle.
  bool TestPlay = false;
  // Runs the opening of a battle against troop.
  std::function<void(int32_t troop)> StartBattle;
  // Runs one frame of a parallel page's interpreter.
  std::function<void(TLcfgBaseScripter&)> RunParallel;

 private:
  TLcfgMap& Map_;
  TLcfgSystem& System_;
  TLcfgBaseScripter& Foreground_;
  TLcfgParty* Hero_ = nullptr;
  const TLcfgPartyInfo* Party_ = nullptr;
  TLcfgCommonEvent* CommonEvents_ = nullptr;
  TPcg32 OwnRandom_{0};
  IRandom* Random_ = &OwnRandom_;
};

// Scrolling the view: speeds 1 … 6, 1/16 pixel a frame.
int32_t ScrollSpeedFor(int32_t speed);

class TLcfgParty final : public TLcfgCharacter {
 public:
  // field, database, mapTree and party outlive the hero.
  TLcfgParty(TFieldMap& field, const TLcfDataBase& database, const TLcfMapTree& mapTree,
             TLcfgPartyInfo& party);
  std::span<const TCatalogVarData> Fields() const override;
  // None for the map, the tile and the speed, which a character always writes.
  int32_t OmittedValue(const TCatalogVarData& field) const override;

  void DecideMove() override;
  // A step on foot or by boat or ship: the destination's terrain hurts or heals the members and
  // may sound its footstep.
  void Step(uint8_t direction) override;
  void Advance(int32_t amount) override;
  void Update() override;
  // To another map (which is loaded, the view placed around the hero) or on this one (the view
  // follows at its offsets).
  void Place(int32_t mapId, int32_t x, int32_t y) override;

  // Starts every active event on a page of the trigger that stands on the hero's tile below or
  // above the hero (not on its layer), marked as started by the action key when byAction; a
  // battle due is called off when one started. Whether one did.
  bool TriggerHere(uint8_t trigger, bool byAction);
  // Those on the hero's layer on the tile ahead (diagonals too); the action key (trigger 0)
  // reaches on across counter tiles, up to 4 tiles ahead in all.
  bool TriggerAhead(uint8_t trigger, bool byAction);

  // Pattern 1, no animation count.
  void ResetPattern();
  // The Cancel key's request: the main menu, with the decision sound.
  void OpenMenu();
  // The sprite of the party's first member; none without members.
  void RefreshGraphic();
  // Pans the view by tiles (up moves it up) at speed 1 … 6 (others are taken at the nearest
  // end); ReturnView brings it back over the hero.
  void ScrollView(uint8_t direction, int32_t tiles, int32_t speed);
  void ReturnView(int32_t speed);
  // The frames the pan still takes.
  int32_t ScrollFrames() const;
  void SetScreenOffsetX(int32_t value) { ScreenOffsetX = TargetOffsetX = value; }
  void SetScreenOffsetY(int32_t value) { ScreenOffsetY = TargetOffsetY = value; }
  // After a step: the party counts it and its members' states act on it.
  void CountStep();
  // After a step: the terrain's encounter rate added to the progress, and a battle due when the
  // draw says so.
  void CountEncounter();

  // "hero": its map, tile, direction as a word and whether a step is under way.
  void DumpState(TJsonObject& dump) const;

  bool Boarding{};
  bool Aboard{};
  int32_t Vehicle{};
  bool Leaving{};
  int32_t WalkSpeed{};
  bool MenuRequested{};
  bool CameraFollows{};
  int32_t ScreenOffsetX{};
  int32_t ScreenOffsetY{};
  int32_t TargetOffsetX{};
  int32_t TargetOffsetY{};
  int32_t ScrollSpeed{};
  int32_t EncounterProgress{};
  bool EncounterPending{};
  int32_t SavedMapCounter{};
  int32_t SavedDatabaseCounter{};

 protected:
  void Loaded() override;

 private:
  bool CtrlThrough() const;
  bool InAirship() const { return Aboard && Vehicle == kVehicleAirship; }
  bool StartEventsAt(TTile tile, bool heroLayer, uint8_t trigger, bool byAction);
  bool CounterAt(TTile tile) const;
  void ApplyTerrainStep();
  // On entering another map: what the map tree sets for it.
  void ApplyMapTreeSettings();
  void StartEncounter();
  // Moves the view toward the target offsets by ScrollSpeed on each axis.
  void ScrollTowardTarget();
  void Follow(int32_t amount);

  TFieldMap& Field_;
  const TLcfDataBase& DataBase_;
  const TLcfMapTree& MapTree_;
  TLcfgPartyInfo& Party_;
};

}  // namespace zenval
