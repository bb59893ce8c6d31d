#pragma once

// A world for interpreter tests: switches, variables, events and common events in maps, a
// message window (flags that a test sets, or a real window) and input that a test sets, the
// party fixture's actors and party, map characters on a test map, and a log of what the
// interpreter asked for.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/LD_CmnEvent.h"
#include "data/LD_Event.h"
#include "data/LD_System.h"
#include "files/ResourceLookup.h"
#include "interpreter/ScriptWorld.h"
#include "scenes/SceneNumber.h"
#include "support/CharacterMap.h"
#include "support/PartyFixture.h"
#include "support/TestGlyphSource.h"
#include "windows/GameWindows.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {

// A line of a test script.
inline TLcfEventScriptLine L(int32_t code, int32_t indent, std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, indent, "", std::move(params)};
}

inline TScriptSnapshot MakeScript(std::vector<TLcfEventScriptLine> lines) {
  auto script = std::make_shared<TLcfEventScriptList>();
  for (TLcfEventScriptLine& line : lines) script->Add(std::move(line));
  return script;
}

// Script lines by what they do.
inline TLcfEventScriptLine SetVar(int32_t indent, int32_t id, int32_t value) {
  return L(10220, indent, {0, id, 0, 0, 0, value});
}
inline TLcfEventScriptLine AddVar(int32_t indent, int32_t id, int32_t value) {
  return L(10220, indent, {0, id, 0, 1, 0, value});
}
// v[id] := v[id] * 10 + digit: a trace of the arms taken.
inline std::vector<TLcfEventScriptLine> Mark(int32_t indent, int32_t id, int32_t digit) {
  return {L(10220, indent, {0, id, 0, 3, 0, 10}), AddVar(indent, id, digit)};
}
// if v[id] op value (op 0 =, 1 ≥, 2 ≤, 3 >, 4 <, 5 ≠)
inline TLcfEventScriptLine IfVar(int32_t indent, int32_t id, int32_t op, int32_t value) {
  return L(12010, indent, {1, id, 0, value, op});
}
inline TLcfEventScriptLine IfSwitch(int32_t indent, int32_t id) {
  return L(12010, indent, {0, id, 0});
}

// A real message window and game-system state on the field, made when a test first asks for
// them. Keys reach the window through Frame, variables go to and come from the world; faces
// and pictures come from no folder.
struct TFakeMessages {
  explicit TFakeMessages(IScriptWorld& world)
      : Resources(kNoFolder, kNoFolder),
        System(DataBase, Resources, Glyphs),
        Windows(System.Graphic()),
        Window(Windows, Message) {
    Windows.Scene = kSceneField;
    Windows.Repeated = [this] { return Keys; };
    Message.Triggered = [this] { return Keys; };
    Message.Variable = [&world](int32_t id) { return world.GetVariable(id); };
    Message.SetVariable = [&world](int32_t id, int32_t value) { world.SetVariable(id, value); };
    Message.Options = [this] {
      return TMessageOptions{.Transparent = System.MessageTransparent,
                             .Position = System.MessagePosition,
                             .AvoidHero = System.MessageAvoidHero,
                             .FaceRight = System.FaceRight != 0};
    };
  }
  // One frame of the window with these keys newly pressed.
  void Frame(TInputSet keys = 0) {
    Keys = keys;
    Window.Update();
    Keys = 0;
  }

  static constexpr char kNoFolder[] = "/nonexistent-zenval-game/";
  TLcfSystem DataBase;
  TTestGlyphSource Glyphs;
  TResourceLookup Resources;
  TLcfgSystem System;
  TWindowContext Windows;
  TMessageContext Message;
  TLcfMessageWindow Window;
  TInputSet Keys = 0;
};

struct TFakeEvent {
  bool Active = true;
  bool StartPending = false;
  bool ByActionKey = false;
  std::map<int32_t, TScriptSnapshot> Pages;
  int Ended = 0;
};

class TFakeScriptWorld : public IScriptWorld {
 public:
  bool GetSwitch(int32_t id) const override { return Switches.count(id) && Switches.at(id); }
  void SetSwitch(int32_t id, bool value) override { Switches[id] = value; }
  int32_t GetVariable(int32_t id) const override {
    return Variables.count(id) ? Variables.at(id) : 0;
  }
  void SetVariable(int32_t id, int32_t value) override { Variables[id] = value; }
  void RefreshPages() override {
    ++Refreshes;
    if (OnRefresh) OnRefresh();
  }
  bool SceneChanged() const override { return Scene != 0; }
  int32_t Random(int32_t n) override { return n <= 0 ? 0 : NextRandom % n; }

  TInputSet Held() const override { return HeldKeys; }
  TInputSet Triggered() const override { return NewKeys; }
  int Dir4() const override { return Direction; }
  void FlushInput() override {
    ++Flushes;
    NewKeys = 0;
  }
  bool EndEventKeyHeld() const override { return EndKey; }

  // A test sets the flags, or runs the real window of Messages().
  bool MessageVisible() const override {
    return MessageOpen || (Messages_ && Messages_->Window.IsVisible());
  }
  bool MessageClosing() const override {
    return MessageIsClosing || (Messages_ && Messages_->Window.CloseStep != 0);
  }
  bool MessageClosedThisFrame() const override {
    return MessageClosedNow || (Messages_ && Messages_->Window.CloseStep == 1);
  }
  bool MessagePoolHasLines() const override { return PoolLines > 0; }
  bool ShowMessagePool() override {
    PoolLines = 0;
    MessageOpen = true;
    return true;
  }
  void CloseMessage() override {
    MessageOpen = false;
    if (Messages_) Messages_->Window.Close();
  }
  TLcfMessageWindow& MessageWindow() override { return Messages().Window; }
  // The test's own game-system state when it gives one.
  TLcfgSystem& System() override { return SystemState ? *SystemState : Messages().System; }
  TFakeMessages& Messages() {
    if (!Messages_) Messages_ = std::make_unique<TFakeMessages>(*this);
    return *Messages_;
  }

  bool AnyForcedRouteRunning() const override { return RoutesRunning; }
  bool VehicleBusy() const override { return Boarding; }
  void EndHeroRoute() override { RoutesRunning = false; }

  bool EventExists(int32_t id) const override { return Events.count(id) != 0; }
  bool EventActive(int32_t id) const override { return EventExists(id) && Events.at(id).Active; }
  void EraseEvent(int32_t id) override {
    if (EventExists(id)) Events[id].Active = false;
  }
  void EventScriptEnded(int32_t id) override {
    if (EventExists(id)) ++Events[id].Ended;
  }
  void ClearFace() override { ++FaceClears; }
  TScriptSnapshot CommonEventScript(int32_t id) const override {
    if (!CommonEvents.count(id)) throw std::runtime_error(kInvalidCommonEventMessage);
    return CommonEvents.at(id);
  }
  TScriptSnapshot EventPageScript(int32_t eventId, int32_t page) const override {
    if (!EventExists(eventId)) throw std::runtime_error(kInvalidEventMessage);
    const TFakeEvent& event = Events.at(eventId);
    if (!event.Pages.count(page)) throw std::runtime_error(kInvalidEventPageMessage);
    return event.Pages.at(page);
  }
  std::optional<TScriptStart> TakeStart() override {
    if (AutoStart) return TScriptStart{0, std::exchange(AutoStart, nullptr), false};
    for (auto& [id, event] : Events) {
      if (!event.StartPending) continue;
      event.StartPending = false;
      if (!event.Active) return std::nullopt;
      return TScriptStart{id, event.Pages.begin()->second, event.ByActionKey};
    }
    return std::nullopt;
  }
  TLcfgPartyInfo& Party() override { return PartyData.Party; }
  TLcfgPlayer& Actors() override { return PartyData.Actors; }
  TLcfgCharacter* Character(int32_t ref) override {
    if (Save != nullptr) {  // the hero and the events of the save data's map
      if (ref == 10001) return &Save->Hero;
      return ref >= 10002 && ref <= 10004 ? nullptr : Save->Map.Events.Find(ref);
    }
    const auto found = Characters.find(ref);
    return found != Characters.end() ? found->second.get() : nullptr;
  }
  int32_t HeroVehicle() const override { return RiddenVehicle; }
  int32_t MusicPosition() const override { return MusicMs; }
  bool MusicLooped() const override { return Looped; }
  const TLcfDataBase& DataBase() const override { return PartyData.DataBase; }
  void RefreshHeroGraphic() override { ++HeroGraphicRefreshes; }
  // A character on the test map under the number a script names it by.
  TTestCharacter& AddCharacter(int32_t ref) {
    auto& character = Characters[ref];
    character = std::make_unique<TTestCharacter>(ref, CharacterMap);
    return *character;
  }

  // The system commands: the scenes and sounds asked for, in order.
  void StopSounds() override { SceneCalls.push_back("stop sounds"); }
  void OpenSaveScreen() override { CallScene("save screen"); }
  void OpenMainMenu() override { CallScene("main menu"); }
  void GameOver() override { CallScene("game over"); }
  void CheckGameOver() override { SceneCalls.push_back("check game over"); }
  void ReturnToTitle() override { CallScene("title"); }
  void CallScene(const std::string& name) {
    SceneCalls.push_back(name);
    Scene = 1;
  }

  // The map, the hero and the teleport points of Save, which a test gives when it needs them.
  TLcfgMap& Map() override { return SaveData().Map; }
  TLcfgParty& Hero() override { return SaveData().Hero; }
  TLcfgShip* Vehicle(int32_t kind) override { return SaveData().Vehicle(kind); }
  TLcfgTeleport& Teleports() override { return SaveData().Teleports; }
  void RequestTeleport(int32_t map, int32_t x, int32_t y, uint8_t direction) override {
    if (map <= 0) throw std::runtime_error(kInvalidMapMessage);
    PendingTeleport = {map, x, y, direction};
  }
  // The field's teleport without its transitions.
  void DoTeleport() override {
    if (!PendingTeleport) return;
    const TTeleportRequest to = *std::exchange(PendingTeleport, std::nullopt);
    TLcfgParty& hero = Hero();
    hero.Place(to.Map, to.X, to.Y);
    if (to.Direction >= 1 && to.Direction <= 4)
      hero.Direction = static_cast<uint8_t>(to.Direction - 1);
    ++TeleportsDone;
  }

  void TraceLine(std::string_view interpreter, int32_t eventId, int32_t lineIndex,
                 const TLcfEventScriptLine& line) override {
    Trace.push_back(std::string(interpreter) + " " + std::to_string(eventId) + " " +
                    std::to_string(lineIndex) + " " + std::to_string(line.Code));
  }

  struct TTeleportRequest {
    int32_t Map, X, Y;
    uint8_t Direction;
  };

  TLcfgSaveData& SaveData() {
    if (Save == nullptr) throw std::logic_error("the test gave the fake world no save data");
    return *Save;
  }

  TLcfgSaveData* Save = nullptr;
  std::optional<TTeleportRequest> PendingTeleport;
  int TeleportsDone = 0;
  std::map<int32_t, bool> Switches;
  std::map<int32_t, int32_t> Variables;
  std::map<int32_t, TFakeEvent> Events;
  std::map<int32_t, TScriptSnapshot> CommonEvents;
  TScriptSnapshot AutoStart;
  std::function<void()> OnRefresh;
  int Refreshes = 0, Flushes = 0, FaceClears = 0;
  int Scene = 0;
  int32_t NextRandom = 0;
  TInputSet HeldKeys = 0, NewKeys = 0;
  int Direction = 0;
  bool EndKey = false;
  bool MessageOpen = false, MessageIsClosing = false, MessageClosedNow = false;
  int PoolLines = 0;
  bool RoutesRunning = false, Boarding = false;
  std::vector<std::string> Trace;

  // Actors 1 Aren and 2 Mira in the party, the fixture's items, states and skills.
  TPartyFixture PartyData;
  TTestMap CharacterMap;
  std::map<int32_t, std::unique_ptr<TTestCharacter>> Characters;
  int32_t RiddenVehicle = 0;
  int32_t MusicMs = 0;
  bool Looped = false;
  TLcfgSystem* SystemState = nullptr;
  std::vector<std::string> SceneCalls;
  int HeroGraphicRefreshes = 0;

 private:
  std::unique_ptr<TFakeMessages> Messages_;
};

}  // namespace zenval
