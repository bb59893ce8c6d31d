#pragma once

// Map events and common events at run time: the page an event shows, chosen by the pages'
// conditions; the page's looks, movement and trigger; the common events' auto-start and
// parallel steps.

#include <cstdint>
#include <functional>
#include <span>

#include "common/JsonObject.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Event.h"
#include "world/LGD_Character.h"
#include "world/LGD_ScriptData.h"

namespace zenval {

// What page conditions read of the game.
class IPageConditions {
 public:
  virtual ~IPageConditions() = default;
  virtual bool SwitchOn(int32_t id) const = 0;
  virtual int32_t Variable(int32_t id) const = 0;
  // Held or equipped.
  virtual bool HasItem(int32_t id) const = 0;
  virtual bool InParty(int32_t actorId) const = 0;
  // The seconds left on timer 1 or 2.
  virtual int32_t TimerSeconds(int timer) const = 0;
};

// Whether every condition that the flags name holds.
bool ConditionsHold(const TLcfEventCondition& condition, const IPageConditions& game);
// The highest-numbered page whose conditions hold; nullptr when none does.
const TLcfEventPageItem* ApplicablePage(const TLcfEventItem& event, const IPageConditions& game);
// A script that does nothing: only an end line, or no line at all (which runs as one).
bool EndOnly(const TLcfEventScriptList& script);

// What events ask of the game beyond their page conditions.
class IEventGame : public IPageConditions {
 public:
  // Runs one frame of a parallel page's or common event's interpreter.
  virtual void ParallelStep(TLcfgBaseScripter& scripter) = 0;
};

// The movement types and triggers of a page.
enum EMoveType : uint8_t {
  kMoveFixed,
  kMoveRandomly,
  kMoveVertical,
  kMoveHorizontal,
  kMoveToHero,
  kMoveFromHero,
  kMoveCustom
};
enum ETrigger : uint8_t {
  kTriggerActionKey,
  kTriggerHeroTouch,
  kTriggerEventTouch,
  kTriggerAutoStart,
  kTriggerParallel,
  kTriggerNone
};

class TLcfgEventItem final : public TLcfgCharacter {
 public:
  // The map's record of the event outlives it; the map and the game too.
  TLcfgEventItem(const TLcfEventItem& record, TCharacterMap& map, IEventGame& game)
      : TLcfgEventItem(record.Id(), record, map, game) {}
  // Numbered id whatever the record's number (a save's event before its map file is open).
  TLcfgEventItem(int32_t id, const TLcfEventItem& record, TCharacterMap& map, IEventGame& game);
  std::span<const TCatalogVarData> Fields() const override;
  // None for the map, the tile and the speed, which a character always writes.
  int32_t OmittedValue(const TCatalogVarData& field) const override;
  void Clear() override;

  // A fresh event of the map mapId at the record's place, on the page that applies.
  void Reset(int32_t mapId);
  // The page that applies now; during the event's own parallel step the choice waits until the
  // step is over, so that a page never changes under its running script.
  void SelectPage();
  int32_t PageNumber() const { return Page_ ? Page_->Id() : 0; }
  const TLcfEventPageItem* Page() const { return Page_; }
  uint8_t Trigger() const { return Page_ ? Page_->Trigger : uint8_t{kTriggerNone}; }
  // Marks the event started for the foreground interpreter; nothing for an event that is
  // inactive, already started or whose script does nothing.
  void Start();

  void Step(uint8_t direction) override;
  void DecideMove() override;
  void UpdateFacing() override;
  void Update() override;
  void Draw(TCharacterCanvas& canvas) override;
  // The map file's record of a loaded event, once the file is open: the saved page is installed
  // again from it, silently.
  void Rebind(const TLcfEventItem& record);

  bool StartPending{};
  int32_t RouteIndex{};
  bool ByActionKey{};
  TLcfgBaseScripter Scripter;

 protected:
  // A save's page is installed as it is: none of a new page's effects are redone.
  void Loaded() override;

 private:
  void ChangePage(const TLcfEventPageItem& page);
  void StartByTouch();

  const TLcfEventItem* Record_;
  IEventGame& Game_;
  const TLcfEventPageItem* Page_ = nullptr;
  bool Stepping_ = false;
  bool SelectAfterStep_ = false;
};

// The events of the map now loaded, numbered by their ids in the map file.
class TLcfgMapEvents final : public TCatalog {
 public:
  // map and game outlive the list; before Bind no event can be made.
  void Bind(TCharacterMap& map, IEventGame& game) {
    Map_ = &map;
    Game_ = &game;
  }
  TLcfgEventItem* ItemAt(size_t index) const {
    return static_cast<TLcfgEventItem*>(TCatalog::ItemAt(index));
  }
  TLcfgEventItem* Find(int32_t id) const {
    return static_cast<TLcfgEventItem*>(TCatalog::Find(id));
  }
  // One fresh event of map mapId for every record of records, each on the page that applies.
  void ResetFrom(const TLcfEvent& records, int32_t mapId);
  // SelectPage of every event in id order.
  void RefreshPages();
  // After a load: every event takes its record from records; those it lacks are dropped.
  void AttachTo(const TLcfEvent& records);
  // Before the records go (another map file is read): every event keeps an empty record.
  void Detach();
  // "events": every event in id order: its id, tile, direction as a word, page (0: none) and
  // whether its script runs.
  void DumpState(TJsonObject& dump) const;

 private:
  std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const override;

  TCharacterMap* Map_ = nullptr;
  IEventGame* Game_ = nullptr;
  const TLcfEvent* Records_ = nullptr;
};

// A common event's run-time state, numbered by its database id: the interpreter of its parallel
// script (chunk 1).
class TLcfgCommonEventItem final : public TCatalogItem {
 public:
  // Its database record is looked up by id whenever it is needed, so that the item outlives a
  // reload of the table; an item whose id the table lacks never runs. records and game outlive
  // the item.
  TLcfgCommonEventItem(int32_t id, const TLcfCommonEvent& records, IEventGame& game);
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  // Its switch allows it, it starts by itself and its script does something.
  bool WantsAutoStart() const;
  // One frame of its parallel script while its switch allows it; the script starts again from
  // the top once it has ended.
  void ParallelStep();
  // Null for an item the database lacks.
  const TLcfCommonEventItem* Record() const { return Records_.Find(Id()); }

  TLcfgBaseScripter Scripter;

 private:
  // The record when its switch allows it to run, else null.
  const TLcfCommonEventItem* Allowed() const;

  const TLcfCommonEvent& Records_;
  IEventGame& Game_;
};

// The common events at run time, one item per database common event with the same id.
class TLcfgCommonEvent final : public TCatalog {
 public:
  // records and game outlive the list.
  TLcfgCommonEvent(const TLcfCommonEvent& records, IEventGame& game)
      : Records_(records), Game_(game) {}
  TLcfgCommonEventItem* ItemAt(size_t index) const {
    return static_cast<TLcfgCommonEventItem*>(TCatalog::ItemAt(index));
  }
  TLcfgCommonEventItem* Find(int32_t id) const {
    return static_cast<TLcfgCommonEventItem*>(TCatalog::Find(id));
  }
  // One fresh item per database common event.
  void Reset();
  // After a load: a fresh item for every database common event that the save lacks. Saved
  // items of ids the database lacks stay as they were, inert, and are saved back.
  void AddMissing();
  // The first item in id order that wants to auto-start, or null.
  const TLcfgCommonEventItem* FirstAutoStart() const;
  // Every item's parallel step, in id order.
  void ParallelSteps();
  // The hero went to another map: no frame names an event of it.
  void ForgetEventIds();

 private:
  std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const override;

  const TLcfCommonEvent& Records_;
  IEventGame& Game_;
};

}  // namespace zenval
