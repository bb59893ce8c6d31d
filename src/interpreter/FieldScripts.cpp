#include "interpreter/FieldScripts.h"

#include <memory>
#include <string>

#include "audio/Cadenza.h"
#include "data/LD_CmnEvent.h"
#include "platform/Keys.h"
#include "scenes/SceneNumber.h"
#include "windows/GameWindows.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {

bool TFieldScriptWorld::GetSwitch(int32_t id) const {
  return Game_.System.GetSwitch(id);
}

void TFieldScriptWorld::SetSwitch(int32_t id, bool value) {
  Game_.System.SetSwitch(id, value);
}

int32_t TFieldScriptWorld::GetVariable(int32_t id) const {
  return Game_.System.GetVariable(id);
}

void TFieldScriptWorld::SetVariable(int32_t id, int32_t value) {
  Game_.System.SetVariable(id, value);
}

// Common events have no pages: their switches are read at every step.
void TFieldScriptWorld::RefreshPages() {
  Game_.SaveData.Characters.RefreshPages();
}

bool TFieldScriptWorld::SceneChanged() const {
  return Game_.System.Scene != kSceneField;
}

int32_t TFieldScriptWorld::Random(int32_t n) {
  return Game_.SaveData.Characters.Random().Random(n);
}

bool TFieldScriptWorld::EndEventKeyHeld() const {
  return Game_.Startup.TestPlay && Game_.Input.KeyHeld(vk::F10);
}

bool TFieldScriptWorld::MessageVisible() const {
  return Game_.MessageWindow.IsVisible();
}

bool TFieldScriptWorld::MessageClosing() const {
  return Game_.MessageWindow.CloseStep != 0;
}

bool TFieldScriptWorld::MessageClosedThisFrame() const {
  return Game_.MessageWindow.CloseStep == 1;
}

bool TFieldScriptWorld::MessagePoolHasLines() const {
  return Game_.MessagePool.Count() > 0;
}

// The pool's lines are the system's, not an event's: no face.
bool TFieldScriptWorld::ShowMessagePool() {
  Game_.System.EventMessage = false;
  return Game_.MessageWindow.StartPage(Game_.MessagePool);
}

void TFieldScriptWorld::CloseMessage() {
  Game_.MessageWindow.Close();
}

bool TFieldScriptWorld::AnyForcedRouteRunning() const {
  TFieldMap& characters = Game_.SaveData.Characters;
  for (size_t i = 0; i < characters.CharacterCount(); ++i) {
    const TLcfgCharacter& character = characters.Character(i);
    if (character.ForcedRouteActive && !character.ForcedRouteDone) return true;
  }
  return false;
}

void TFieldScriptWorld::ClearFace() {
  Game_.System.FaceName.clear();
  Game_.System.LoadFace();
}

TScriptSnapshot TFieldScriptWorld::CommonEventScript(int32_t id) const {
  return Snapshot(Game_.DataBase.CommonEvents.Get(id));
}

// The database does not change while the game runs, so each script is copied once.
TScriptSnapshot TFieldScriptWorld::Snapshot(const TLcfCommonEventItem& event) const {
  TScriptSnapshot& snapshot = Snapshots_[event.Id()];
  if (!snapshot) snapshot = std::make_shared<const TLcfEventScriptList>(event.Script);
  return snapshot;
}

// A page's script is copied when it starts: a frame runs its own copy whatever comes later.
TScriptSnapshot TFieldScriptWorld::EventPageScript(int32_t eventId, int32_t page) const {
  const TLcfEventItem& event = Game_.SaveData.Map.File().Events.Get(eventId);
  return std::make_shared<const TLcfEventScriptList>(event.Pages.Get(page).Script);
}

std::optional<TScriptStart> TFieldScriptWorld::TakeStart() {
  if (const TLcfgCommonEventItem* common = Game_.SaveData.CommonEvents.FirstAutoStart())
    return TScriptStart{0, Snapshot(*common->Record()), false};
  return TakeStartedEvent();
}

// --- the map's events and the hero ---

TLcfgEventItem* TFieldScriptWorld::FindEvent(int32_t id) const {
  return Game_.SaveData.Map.Events.Find(id);
}

// An event erased after it was started runs nothing, and nothing will end its run: it stops
// running at once.
std::optional<TScriptStart> TFieldScriptWorld::TakeStartedEvent() {
  const TLcfgMapEvents& events = Game_.SaveData.Map.Events;
  for (size_t i = 0; i < events.Count(); ++i) {
    TLcfgEventItem& event = *events.ItemAt(i);
    if (!event.StartPending) continue;
    event.StartPending = false;
    if (!event.Active || event.Page() == nullptr) {
      event.Running = false;
      return std::nullopt;
    }
    return TScriptStart{event.Id(),
                        std::make_shared<const TLcfEventScriptList>(event.Page()->Script),
                        event.ByActionKey};
  }
  return std::nullopt;
}

void TFieldScriptWorld::EndHeroRoute() {
  Game_.SaveData.Hero.EndForcedRoute();
}

bool TFieldScriptWorld::EventExists(int32_t id) const {
  return FindEvent(id) != nullptr;
}

bool TFieldScriptWorld::EventActive(int32_t id) const {
  const TLcfgEventItem* event = FindEvent(id);
  return event != nullptr && event->Active;
}

void TFieldScriptWorld::EraseEvent(int32_t id) {
  if (TLcfgEventItem* event = FindEvent(id)) event->Active = false;
}

// It turns back from facing the hero to its own direction.
void TFieldScriptWorld::EventScriptEnded(int32_t id) {
  TLcfgEventItem* event = FindEvent(id);
  if (event == nullptr) return;
  event->UpdateFacing();
  event->Running = false;
}

TLcfgPartyInfo& TFieldScriptWorld::Party() {
  return Game_.SaveData.Party;
}

TLcfgPlayer& TFieldScriptWorld::Actors() {
  return Game_.SaveData.Actors;
}

TLcfgCharacter* TFieldScriptWorld::Character(int32_t ref) {
  if (ref == 10001) return &Game_.SaveData.Hero;
  if (ref >= 10002 && ref <= 10004) return nullptr;
  return Game_.SaveData.Map.Events.Find(ref);
}

int32_t TFieldScriptWorld::HeroVehicle() const {
  return Game_.SaveData.Hero.Vehicle;
}

int32_t TFieldScriptWorld::MusicPosition() const {
  return AudioMusicPosition();
}

bool TFieldScriptWorld::MusicLooped() const {
  return AudioHasMusicLooped();
}

void TFieldScriptWorld::StopSounds() {
  AudioStopSounds();
}

void TFieldScriptWorld::OpenSaveScreen() {
  Game_.Calls.SaveFile = TSaveFileRequest{.Saving = true, .FromMenu = false, .Slot = {}};
  Game_.System.Scene = kSceneSaveFile;
}

void TFieldScriptWorld::OpenMainMenu() {
  Game_.System.Scene = kSceneMenu;
}

void TFieldScriptWorld::ReturnToTitle() {
  AudioStopMusic();
  AudioStopSounds();
  Game_.Display.RequestReset();
}

void TFieldScriptWorld::RefreshHeroGraphic() {
  Game_.SaveData.Hero.RefreshGraphic();
}

TLcfgMap& TFieldScriptWorld::Map() {
  return Game_.SaveData.Map;
}

TLcfgParty& TFieldScriptWorld::Hero() {
  return Game_.SaveData.Hero;
}

TLcfgShip* TFieldScriptWorld::Vehicle(int32_t kind) {
  return Game_.SaveData.Vehicle(kind);
}

TLcfgTeleport& TFieldScriptWorld::Teleports() {
  return Game_.SaveData.Teleports;
}

void TFieldScriptWorld::RequestTeleport(int32_t map, int32_t x, int32_t y, uint8_t direction) {
  Field_.RequestTeleport(map, x, y, direction);
}

void TFieldScriptWorld::DoTeleport() {
  Field_.DoTeleport();
}

void TFieldScriptWorld::TraceLine(std::string_view interpreter, int32_t eventId, int32_t lineIndex,
                                  const TLcfEventScriptLine& line) {
  if (Trace_ == nullptr) return;
  *Trace_ << Game_.Display.FramesWaited() << ' ' << interpreter << ' ' << eventId << ' '
          << lineIndex << ' ' << line.Code << ' ' << line.Indent << '\n';
}

void TFieldScriptWorld::FlushTrace() {
  if (Trace_ != nullptr) Trace_->flush();
}

void TFieldScripts::ParallelStep(TLcfgBaseScripter& scripter) {
  const TLcfgScriptData* bottom = scripter.Stack.ItemAt(0);
  const int32_t eventId = bottom != nullptr ? bottom->EventId : 0;
  TLcfgRegularScripter(scripter, World_,
                       eventId != 0 ? "event-" + std::to_string(eventId) : std::string("common"))
      .ParallelStep();
}

void TFieldScripts::FrameStep() {
  TLcfgScripter(Game_.SaveData.Interpreter, World_).FrameStep();
  World_.FlushTrace();
}

}  // namespace zenval
