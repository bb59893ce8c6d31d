#include "world/LGD_Party.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "common/Numerics.h"
#include "party/LGD_Player.h"
#include "scenes/SceneNumber.h"
#include "windows/GameWindows.h"
#include "world/LGD_Encounter.h"

namespace zenval {
namespace {

using P = TLcfgParty;

constexpr TCatalogVarData kPartyFields[] = {
    FlagField<&P::Boarding>(101, "Boarding", false),
    FlagField<&P::Aboard>(102, "Aboard", false),
    IntField<&P::Vehicle>(103, "Vehicle", 0),
    FlagField<&P::Leaving>(104, "Leaving", false),
    IntField<&P::WalkSpeed>(105, "WalkSpeed", 4),
    FlagField<&P::MenuRequested>(108, "MenuRequested", false),
    FlagField<&P::CameraFollows>(111, "CameraFollows", true),
    IntField<&P::ScreenOffsetX>(112, "ScreenOffsetX", kHeroScreenOffsetX),
    IntField<&P::ScreenOffsetY>(113, "ScreenOffsetY", kHeroScreenOffsetY),
    IntField<&P::TargetOffsetX>(114, "TargetOffsetX", kHeroScreenOffsetX),
    IntField<&P::TargetOffsetY>(115, "TargetOffsetY", kHeroScreenOffsetY),
    IntField<&P::ScrollSpeed>(121, "ScrollSpeed", 16),
    IntField<&P::EncounterProgress>(124, "EncounterProgress", 0),
    FlagField<&P::EncounterPending>(125, "EncounterPending", false),
    IntField<&P::SavedMapCounter>(131, "SavedMapCounter", 0),
    IntField<&P::SavedDatabaseCounter>(132, "SavedDatabaseCounter", 0),
};
static_assert(IsFieldTable(kPartyFields));

constexpr int32_t kDefaultScrollSpeed = 16;
constexpr int32_t kEncounterDraws = 65536;
constexpr std::array<const char*, 4> kDirectionNames = {"up", "right", "down", "left"};

// The step of the input's four-way direction (2 down, 4 left, 6 right, 8 up), or none.
int DirectionOfDir4(int dir4) {
  switch (dir4) {
    case 2:
      return kDirDown;
    case 4:
      return kDirLeft;
    case 6:
      return kDirRight;
    case 8:
      return kDirUp;
    default:
      return -1;
  }
}

// A difference on a looping axis of size units brought into −size/2 … size/2.
int64_t Nearest(int64_t difference, int64_t size, bool wraps) {
  if (!wraps || size <= 0) return difference;
  difference = FloorMod(difference, size);
  return difference > size / 2 ? difference - size : difference;
}

int64_t StepToward(int64_t from, int64_t to, int64_t step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

int32_t ScrollSpeedFor(int32_t speed) {
  static constexpr std::array<int32_t, 6> kSpeeds = {4, 8, 16, 32, 64, 128};
  return kSpeeds[static_cast<size_t>(std::clamp(speed, 1, 6) - 1)];
}

// --- TFieldMap ---

TFieldMap::TFieldMap(TLcfgMap& map, TLcfgSystem& system, TLcfgBaseScripter& foreground)
    : Map_(map), System_(system), Foreground_(foreground) {}

int32_t TFieldMap::BushDepthOf(int32_t terrain) const {
  return Map_.TerrainRecord(terrain).BushDepth;
}

TLcfgCharacter& TFieldMap::Character(size_t index) {
  if (index < Map_.Events.Count()) return *Map_.Events.ItemAt(index);
  if (index != Map_.Events.Count())
    throw std::logic_error("LGD_Map: no character " + std::to_string(index));
  return Hero();
}

void TFieldMap::ForgetEventIds() {
  Foreground_.ForgetEventIds();
  if (CommonEvents_) CommonEvents_->ForgetEventIds();
}

void TFieldMap::RefreshCharacters() {
  ClearUpdated();
  if (CommonEvents_) CommonEvents_->ParallelSteps();
  for (size_t i = 0; i < Map_.Events.Count(); ++i) Map_.Events.ItemAt(i)->Update();
}

bool TFieldMap::MessageShowing() const {
  return MessageWindow != nullptr && MessageWindow->IsVisible();
}

bool TFieldMap::StartWaiting() const {
  if (CommonEvents_ && CommonEvents_->FirstAutoStart()) return true;
  for (size_t i = 0; i < Map_.Events.Count(); ++i)
    if (Map_.Events.ItemAt(i)->StartPending) return true;
  return false;
}

TLcfgCharacter& TFieldMap::Hero() {
  if (Hero_ == nullptr) throw std::logic_error("LGD_Map: no hero");
  return *Hero_;
}

// --- TLcfgParty ---

TLcfgParty::TLcfgParty(TFieldMap& field, const TLcfDataBase& database, const TLcfMapTree& mapTree,
                       TLcfgPartyInfo& party)
    : TLcfgCharacter(0, field),
      Field_(field),
      DataBase_(database),
      MapTree_(mapTree),
      Party_(party) {
  Clear();
  Field_.SetHero(*this);
}

std::span<const TCatalogVarData> TLcfgParty::Fields() const {
  static const std::vector<TCatalogVarData> fields = [base = TLcfgCharacter::Fields()] {
    std::vector<TCatalogVarData> all(base.begin(), base.end());
    all.insert(all.end(), std::begin(kPartyFields), std::end(kPartyFields));
    return all;
  }();
  return fields;
}

int32_t TLcfgParty::OmittedValue(const TCatalogVarData& field) const {
  for (const int32_t* always : {&MapId, &X, &Y, &Speed})
    if (field.Describes(*this, always)) return INT32_MIN;
  return TLcfgCharacter::OmittedValue(field);
}

bool TLcfgParty::CtrlThrough() const {
  return Field_.TestPlay && Field_.Input != nullptr && Field_.Input->Held(ibCtrl);
}

// The hero reads the input only while no script runs, no message shows and no forced route
// moves it; an event started this frame, or one waiting to start, keeps it standing.
void TLcfgParty::DecideMove() {
  RunForcedRoute();
  if (!Field_.InterpreterIdle()) {
    MenuRequested = false;
    return;
  }
  if (Running || ForcedRouteActive || Field_.MessageShowing()) return;
  if (EncounterPending) {
    MenuRequested = false;
    StartEncounter();
    return;
  }
  if (MenuRequested) {
    OpenMenu();
    return;
  }
  TriggerHere(kTriggerEventTouch, false);
  if (Field_.StartWaiting() || Field_.Input == nullptr) return;
  const TMultiInput& input = *Field_.Input;
  if (const int direction = DirectionOfDir4(input.Dir4()); direction >= 0) {
    ThroughNow = Through || CtrlThrough();
    Step(static_cast<uint8_t>(direction));
    ThroughNow = Through;
    if (Moving()) {
      CountStep();
      CountEncounter();
      return;
    }
    // Walking into an event touches it.
    TriggerAhead(kTriggerHeroTouch, false);
    TriggerAhead(kTriggerEventTouch, false);
  }
  if (input.Triggered(ibDecide)) {
    TriggerAhead(kTriggerHeroTouch, true);
    TriggerAhead(kTriggerEventTouch, true);
    TriggerHere(kTriggerActionKey, true);
    TriggerAhead(kTriggerActionKey, true);
  }
}

bool TLcfgParty::TriggerHere(uint8_t trigger, bool byAction) {
  return !InAirship() && StartEventsAt({X, Y}, false, trigger, byAction);
}

bool TLcfgParty::TriggerAhead(uint8_t trigger, bool byAction) {
  if (InAirship()) return false;
  constexpr int kReach = 4;
  TTile tile{X, Y};
  for (int distance = 1; distance <= kReach; ++distance) {
    tile = {Field_.WrapX(int64_t{tile.X} + DirectionDx(Direction)),
            Field_.WrapY(int64_t{tile.Y} + DirectionDy(Direction))};
    if (StartEventsAt(tile, true, trigger, byAction)) return true;
    if (trigger != kTriggerActionKey || !CounterAt(tile)) return false;
  }
  return false;
}

// An event that was waiting already counts as started; one whose script does nothing does not.
bool TLcfgParty::StartEventsAt(TTile tile, bool heroLayer, uint8_t trigger, bool byAction) {
  bool started = false;
  const TLcfgMapEvents& events = Field_.Map().Events;
  for (size_t i = 0; i < events.Count(); ++i) {
    TLcfgEventItem& event = *events.ItemAt(i);
    if (!event.Active || event.Trigger() != trigger || TTile{event.X, event.Y} != tile ||
        (event.Layer == 1) != heroLayer)
      continue;
    if (!event.StartPending) {
      event.Start();
      if (event.StartPending) event.ByActionKey = byAction;
    }
    started = started || event.StartPending;
  }
  if (started) EncounterPending = false;
  return started;
}

bool TLcfgParty::CounterAt(TTile tile) const {
  const TLcfChipSetItem* chips = Field_.ChipSet();
  const int32_t upper = Field_.InBounds(tile.X, tile.Y) ? Field_.UpperTile(tile.X, tile.Y) : -1;
  return chips != nullptr && upper >= 0 && (chips->UpperPassageOf(upper) & kPassageCounter) != 0;
}

// The party's step counter, and the states that act on every n-th step.
void TLcfgParty::CountStep() {
  Party_.CountStep();
  for (int32_t i = 0; i < Party_.MemberCount(); ++i)
    if (TLcfgPlayerItem* member = Party_.Member(i)) member->ProcessStep(Party_.Steps);
}

void TLcfgParty::Step(uint8_t direction) {
  const bool standing = !Moving();
  TLcfgCharacter::Step(direction);
  if (standing && Moving() && !Airborne) ApplyTerrainStep();
}

// Terrain damage never knocks a member out, and the screen flashes red with it.
void TLcfgParty::ApplyTerrainStep() {
  const TLcfGroundItem& terrain = Field_.Map().TerrainAt(X, Y);
  bool damaged = false;
  for (int32_t i = 0; i < Party_.MemberCount(); ++i) {
    TLcfgPlayerItem* member = Party_.Member(i);
    if (member == nullptr) continue;
    if (terrain.Damage > 0 && !member->NoTerrainDamage()) {
      member->DamageNonLethal(terrain.Damage);
      damaged = true;
    } else if (terrain.Damage < 0) {
      member->Heal(ClampToInt32(-int64_t{terrain.Damage}));
    }
  }
  if (damaged) Party_.Hooks().FlashScreen(31, 10, 10, 20, 6);
  const std::string& sound = terrain.FootstepSound.Name;
  if (!sound.empty() && sound != "(OFF)" && (terrain.FootstepEveryStep || damaged))
    Field_.PlaySound(terrain.FootstepSound);
}

void TLcfgParty::CountEncounter() {
  const int32_t steps = Field_.Map().EncounterStepsNow();
  if (steps <= 0 || CtrlThrough() || Airborne) return;
  const int32_t rate = Field_.Map().TerrainAt(X, Y).EncounterRate;
  EncounterProgress = static_cast<int32_t>(
      std::min<int64_t>(int64_t{EncounterProgress} + std::max(rate, 0), INT32_MAX));
  if (EncounterComes(rate, EncounterProgress, steps, Field_.Random().Random(kEncounterDraws))) {
    EncounterProgress = 0;
    EncounterPending = true;
  }
}

void TLcfgParty::StartEncounter() {
  EncounterPending = false;
  const int32_t terrain = Field_.Map().TerrainIdAt(X, Y);
  const std::vector<int32_t> troops =
      MapTree_.EncounterCandidates(MapId, X, Y, terrain, DataBase_.Troops);
  if (troops.empty()) return;
  const int32_t troop = troops[static_cast<size_t>(
      Field_.Random().Random(static_cast<int>(std::min<size_t>(troops.size(), INT32_MAX))))];
  if (Field_.StartBattle) Field_.StartBattle(troop);
}

// A step done on the hero's own feet touches what it stops on.
void TLcfgParty::Advance(int32_t amount) {
  TLcfgCharacter::Advance(amount);
  if (CameraFollows) Follow(amount);
  if (!ForcedRouteActive && !Moving()) {
    TriggerHere(kTriggerHeroTouch, false);
    TriggerHere(kTriggerEventTouch, false);
  }
}

// The view scrolls on each axis of the step on which the hero has passed its place in it.
void TLcfgParty::Follow(int32_t amount) {
  TLcfgMap& map = Field_.Map();
  const int64_t dx = Nearest(int64_t{X} * kTileUnits - map.DisplayX - ScreenOffsetX,
                             int64_t{map.Width()} * kTileUnits, map.WrapsX());
  const int64_t dy = Nearest(int64_t{Y} * kTileUnits - map.DisplayY - ScreenOffsetY,
                             int64_t{map.Height()} * kTileUnits, map.WrapsY());
  int64_t tilesX = 1, tilesY = 1;
  int stepX = DirectionDx(Direction), stepY = DirectionDy(Direction);
  if (Jumping) {
    const int64_t jumpX = Nearest(int64_t{X} - JumpOriginX, map.Width(), map.WrapsX());
    const int64_t jumpY = Nearest(int64_t{Y} - JumpOriginY, map.Height(), map.WrapsY());
    stepX = jumpX > 0 ? 1 : jumpX < 0 ? -1 : 0;
    stepY = jumpY > 0 ? 1 : jumpY < 0 ? -1 : 0;
    tilesX = std::abs(jumpX);
    tilesY = std::abs(jumpY);
  }
  const auto by = [amount](int64_t tiles) { return SaturateToInt(tiles * amount); };
  if (stepX > 0 && dx > 0) map.ScrollRight(by(tilesX));
  if (stepX < 0 && dx < 0) map.ScrollLeft(by(tilesX));
  if (stepY > 0 && dy > 0) map.ScrollDown(by(tilesY));
  if (stepY < 0 && dy < 0) map.ScrollUp(by(tilesY));
}

void TLcfgParty::Update() {
  TLcfgCharacter::Update();
  if (Boarding && !Moving()) {
    Boarding = false;
    Aboard = true;
  }
  if (Leaving && !Moving()) Leaving = false;
  ScrollTowardTarget();
  // A request made while an event runs is dropped.
  const TMultiInput* input = Field_.Input;
  if (input != nullptr && input->Triggered(ibCancel) && Field_.System().MenuAllowed &&
      !Field_.MessageShowing() && Field_.InterpreterIdle())
    MenuRequested = true;
}

void TLcfgParty::OpenMenu() {
  MenuRequested = false;
  TLcfgSystem& system = Field_.System();
  system.Scene = kSceneMenu;
  ResetPattern();
  system.PlaySound(system.SystemSound(ESystemSound::Decision));
}

// A view that cannot scroll (at the map's edge) keeps its offset.
void TLcfgParty::ScrollTowardTarget() {
  TLcfgMap& map = Field_.Map();
  const int64_t speed = std::max(ScrollSpeed, 1);
  if (ScreenOffsetX != TargetOffsetX) {
    const int64_t next = StepToward(ScreenOffsetX, TargetOffsetX, speed);
    const int32_t d = static_cast<int32_t>(ScreenOffsetX - next);
    if (d > 0 ? map.ScrollRight(d) : map.ScrollLeft(-d)) ScreenOffsetX = static_cast<int32_t>(next);
  }
  if (ScreenOffsetY != TargetOffsetY) {
    const int64_t next = StepToward(ScreenOffsetY, TargetOffsetY, speed);
    const int32_t d = static_cast<int32_t>(ScreenOffsetY - next);
    if (d > 0 ? map.ScrollDown(d) : map.ScrollUp(-d)) ScreenOffsetY = static_cast<int32_t>(next);
  }
}

void TLcfgParty::Place(int32_t mapId, int32_t x, int32_t y) {
  const int32_t old = MapId;
  TLcfgCharacter::Place(mapId, x, y);
  EncounterProgress = 0;
  MenuRequested = false;
  TLcfgMap& map = Field_.Map();
  if (old == mapId && map.MapId() == mapId) {
    map.SetDisplayX(int64_t{X} * kTileUnits - ScreenOffsetX);
    map.SetDisplayY(int64_t{Y} * kTileUnits - ScreenOffsetY);
    map.Panorama().Follow(map.DisplayX, map.DisplayY);
  } else {
    ResetPattern();
    SetScreenOffsetX(kHeroScreenOffsetX);
    SetScreenOffsetY(kHeroScreenOffsetY);
    Field_.ForgetEventIds();
    map.Load(true, {MapId, X, Y}, Field_.Random());
    SavedMapCounter = map.File().SaveCount;
    ApplyMapTreeSettings();
  }
  RefreshGraphic();
}

// The map's music, permissions and battle background, each from the first map up the tree
// that does not defer to its parent.
void TLcfgParty::ApplyMapTreeSettings() {
  TLcfgSystem& system = Field_.System();
  if (const TLcfMapTreeItem* item = MapTree_.SettingSource(MapId, &TLcfMapTreeItem::MusicSetting);
      item != nullptr && item->MusicSetting == kMusicPlayMap) {
    // Aboard, the vehicle's music goes on; this map's waits until the hero leaves it.
    if (Aboard)
      system.VehicleReturnMusic.Assign(item->Music);
    else
      system.PlayMusic(item->Music, false);
  }
  const auto permission = [&](TMapSetting setting, bool& flag) {
    if (const std::optional<bool> allowed = MapTree_.InheritedPermission(MapId, setting))
      flag = *allowed;
  };
  permission(&TLcfMapTreeItem::TeleportSetting, system.TeleportAllowed);
  permission(&TLcfMapTreeItem::EscapeSetting, system.EscapeAllowed);
  permission(&TLcfMapTreeItem::SaveSetting, system.SaveAllowed);
  if (const TLcfMapTreeItem* item =
          MapTree_.SettingSource(MapId, &TLcfMapTreeItem::BackdropSetting)) {
    system.BattleBackgroundName =
        item->BackdropSetting == kBackdropMapNamed ? item->BackdropName : std::string();
    system.BattleBackgroundTerrain = 0;
  }
}

void TLcfgParty::ResetPattern() {
  Pattern = 1;
  AnimationCount = 0;
}

void TLcfgParty::RefreshGraphic() {
  const TLcfgPlayerItem* leader = Party_.Member(0);
  SetGraphic(leader != nullptr ? leader->GetCharSet() : "",
             leader != nullptr ? leader->GetCharSetIndex() : 0);
  Transparency = leader != nullptr && leader->GetCharSetFlags() == 3 ? 3 : 0;
}

void TLcfgParty::ScrollView(uint8_t direction, int32_t tiles, int32_t speed) {
  const int64_t by = int64_t{tiles} * kTileUnits;
  const auto moved = [by](int32_t offset, int sign) {
    return static_cast<int32_t>(std::clamp<int64_t>(offset + sign * by, INT32_MIN, INT32_MAX));
  };
  switch (direction) {
    case kDirUp:
      TargetOffsetY = moved(TargetOffsetY, 1);
      break;
    case kDirDown:
      TargetOffsetY = moved(TargetOffsetY, -1);
      break;
    case kDirLeft:
      TargetOffsetX = moved(TargetOffsetX, 1);
      break;
    case kDirRight:
      TargetOffsetX = moved(TargetOffsetX, -1);
      break;
    default:
      break;
  }
  ScrollSpeed = ScrollSpeedFor(speed);
}

void TLcfgParty::ReturnView(int32_t speed) {
  TargetOffsetX = kHeroScreenOffsetX;
  TargetOffsetY = kHeroScreenOffsetY;
  ScrollSpeed = ScrollSpeedFor(speed);
}

int32_t TLcfgParty::ScrollFrames() const {
  const int64_t speed = std::max(ScrollSpeed, 1);
  const auto frames = [speed](int64_t distance) {
    return (std::abs(distance) + speed - 1) / speed;
  };
  return SaturateToInt(std::max(frames(int64_t{TargetOffsetX} - ScreenOffsetX),
                                frames(int64_t{TargetOffsetY} - ScreenOffsetY)));
}

// A saved speed of 0 or below would never bring the view to its target.
void TLcfgParty::Loaded() {
  TLcfgCharacter::Loaded();
  if (ScrollSpeed <= 0) ScrollSpeed = kDefaultScrollSpeed;
}

void TLcfgParty::DumpState(TJsonObject& dump) const {
  if (MapId <= 0) return;
  TJsonObject hero;
  hero.AddInt("map", MapId);
  hero.AddInt("x", X);
  hero.AddInt("y", Y);
  hero.AddText("direction", kDirectionNames[Direction % kDirectionNames.size()]);
  hero.AddBool("moving", Moving());
  dump.AddJson("hero", hero.Inline());
}

}  // namespace zenval
