// The map and its characters: teleports and memorized positions, event positions, what stands
// on a tile, the hero's visibility, flashes and move routes of characters, the view, and the
// map's chipset, encounter steps, tile substitutions and teleport points.

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "data/LD_Event.h"
#include "interpreter/ScriptHandlers.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LGD_Teleport.h"

namespace zenval::script_commands {

namespace {

constexpr int32_t kHeroRef = 10001;  // then the boat, the ship and the airship

// Whatever sits in parameter index: a constant, or (fromVariable) the variable it names.
int32_t ValueOf(TRun& run, bool fromVariable, int32_t param) {
  return fromVariable ? run.World.GetVariable(param) : param;
}

// The map event ref names (10005 the frame's event); a missing one raises its message.
TLcfgEventItem& EventOf(TRun& run, int32_t ref) {
  TLcfgEventItem* event = run.World.Map().Events.Find(run.EventRef(ref));
  if (event == nullptr) throw std::runtime_error(kInvalidEventMessage);
  return *event;
}

// Tenths of a second as frames, never negative nor past the counters' range.
int32_t FramesOfTenths(int32_t tenths) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{tenths} * 6, 0, INT32_MAX));
}

// A direction parameter: 1 up, 2 right, 3 down, 4 left; anything else keeps the direction (0).
uint8_t TeleportDirection(int32_t param) {
  return param >= 1 && param <= 4 ? static_cast<uint8_t>(param) : uint8_t{0};
}

// The foreground moves the hero before its next line and, on another map, forgets the events
// its frames ran for; the others stop for this frame, the field moving the hero at its end.
void TeleportHero(TRun& run, int32_t map, int32_t x, int32_t y, uint8_t direction) {
  IScriptWorld& world = run.World;
  world.RequestTeleport(map, x, y, direction);
  if (!run.IsForeground()) {
    run.State.WaitFrames = 1;
    return;
  }
  const int32_t before = world.Hero().MapId;
  world.DoTeleport();
  if (world.Hero().MapId != before) run.State.ForgetEventIds();
}

}  // namespace

void Teleport(TRun& run, const TLine& line) {
  TeleportHero(run, line.Param(0), line.Param(1), line.Param(2),
               TeleportDirection(line.ParamCount() >= 4 ? line.Param(3) : 0));
}

void MemorizePosition(TRun& run, const TLine& line) {
  const TLcfgParty& hero = run.World.Hero();
  run.World.SetVariable(line.Param(0), hero.MapId);
  run.World.SetVariable(line.Param(1), hero.X);
  run.World.SetVariable(line.Param(2), hero.Y);
  run.World.RefreshPages();
}

void TeleportToMemorizedPosition(TRun& run, const TLine& line) {
  IScriptWorld& world = run.World;
  TeleportHero(run, world.GetVariable(line.Param(0)), world.GetVariable(line.Param(1)),
               world.GetVariable(line.Param(2)),
               TeleportDirection(line.ParamCount() >= 4 ? line.Param(3) : 0));
}

// A vehicle stands on the map shown or on one that is not loaded, whose size is not known:
// its tile is bounded by the map shown, or by the largest map there can be.
void SetVehiclePosition(TRun& run, const TLine& line) {
  TLcfgShip* vehicle = run.World.Vehicle(VehicleKindOf(line.Param(0)));
  if (vehicle == nullptr) return;
  const bool fromVariables = line.Param(1) != 0;
  const int32_t mapId = std::max(ValueOf(run, fromVariables, line.Param(2)), 0);
  const int64_t x = ValueOf(run, fromVariables, line.Param(3));
  const int64_t y = ValueOf(run, fromVariables, line.Param(4));
  const TLcfgMap& map = run.World.Map();
  if (mapId == run.World.Hero().MapId) {
    vehicle->Place(mapId, map.BoundX(x), map.BoundY(y));
  } else {
    vehicle->Place(mapId, static_cast<int32_t>(std::clamp<int64_t>(x, 0, kMaxMapSide - 1)),
                   static_cast<int32_t>(std::clamp<int64_t>(y, 0, kMaxMapSide - 1)));
  }
  if (!fromVariables && line.ParamCount() >= 6)
    if (const uint8_t direction = TeleportDirection(line.Param(5)); direction != 0) {
      vehicle->Direction = static_cast<uint8_t>(direction - 1);
      vehicle->UpdateFacing();
    }
}

void SetEventPosition(TRun& run, const TLine& line) {
  TLcfgEventItem& event = EventOf(run, line.Param(0));
  const bool fromVariables = line.Param(1) != 0;
  const TLcfgMap& map = run.World.Map();
  const int32_t x = map.BoundX(ValueOf(run, fromVariables, line.Param(2)));
  const int32_t y = map.BoundY(ValueOf(run, fromVariables, line.Param(3)));
  event.Place(0, x, y);
  if (!fromVariables && line.ParamCount() >= 5)
    if (const uint8_t direction = TeleportDirection(line.Param(4)); direction != 0)
      event.Direction = static_cast<uint8_t>(direction - 1);
}

void SwapEventPositions(TRun& run, const TLine& line) {
  TLcfgEventItem& first = EventOf(run, line.Param(0));
  TLcfgEventItem& second = EventOf(run, line.Param(1));
  const int32_t x = first.X, y = first.Y;
  first.Place(0, second.X, second.Y);
  second.Place(0, x, y);
}

namespace {

// What the map says of the tile that p1, p2 name (constants, or variables with p0) goes into
// variable p3.
template <class Read>
void TileIntoVariable(TRun& run, const TLine& line, Read read) {
  const bool fromVariables = line.Param(0) != 0;
  const int32_t x = ValueOf(run, fromVariables, line.Param(1));
  const int32_t y = ValueOf(run, fromVariables, line.Param(2));
  run.World.SetVariable(line.Param(3), read(run.World.Map(), x, y));
  run.World.RefreshPages();
}

}  // namespace

void GetTerrainId(TRun& run, const TLine& line) {
  TileIntoVariable(run, line,
                   [](const TLcfgMap& map, int32_t x, int32_t y) { return map.TerrainIdAt(x, y); });
}

void GetEventId(TRun& run, const TLine& line) {
  TileIntoVariable(run, line,
                   [](const TLcfgMap& map, int32_t x, int32_t y) { return map.EventIdAt(x, y); });
}

void HeroTransparency(TRun& run, const TLine& line) {
  run.World.Hero().SetHidden(line.Param(0) == 0);
}

void FlashCharacter(TRun& run, const TLine& line) {
  TLcfgCharacter* character = CharacterOf(run, line.Param(0));
  if (character == nullptr) return;
  const int32_t frames = FramesOfTenths(line.Param(5));
  character->StartFlash(line.Param(1), line.Param(2), line.Param(3), line.Param(4), frames);
  if (line.Param(6) != 0) run.State.WaitFrames = std::max(frames, 1);
}

void SetMoveRoute(TRun& run, const TLine& line) {
  // The vehicle that the hero rides takes its route as the hero.
  const TLcfgParty& hero = run.World.Hero();
  const bool ridden = hero.Aboard && hero.Vehicle >= 1 && line.Param(0) == kHeroRef + hero.Vehicle;
  TLcfgCharacter* character = CharacterOf(run, ridden ? kHeroRef : line.Param(0));
  if (character == nullptr) return;
  const std::span<const int32_t> params(line.Params);
  character->StartForcedRoute(params.size() > 4 ? params.subspan(4) : std::span<const int32_t>(),
                              line.Param(2) != 0, line.Param(3) != 0,
                              std::clamp(line.Param(1), 1, 8));
}

void WaitForAllMovement(TRun& run, const TLine&) {
  run.State.WaitForMoves = true;
}

void CancelAllMovement(TRun& run, const TLine&) {
  TLcfgMapEvents& events = run.World.Map().Events;
  for (size_t i = 0; i < events.Count(); ++i) events.ItemAt(i)->EndForcedRoute();
  run.World.Hero().EndForcedRoute();
}

void ScrollMap(TRun& run, const TLine& line) {
  TLcfgParty& hero = run.World.Hero();
  switch (line.Param(0)) {
    case 0:
      hero.CameraFollows = false;
      return;
    case 1:
      hero.CameraFollows = true;
      return;
    case 2:
      if (line.Param(1) < kDirUp || line.Param(1) > kDirLeft) return;
      hero.ScrollView(static_cast<uint8_t>(line.Param(1)), line.Param(2), line.Param(3));
      break;
    case 3:
      hero.ReturnView(line.Param(3));
      break;
    default:
      return;
  }
  if (line.Param(4) != 0) run.State.WaitFrames = hero.ScrollFrames();
}

void ChangeChipSet(TRun& run, const TLine& line) {
  run.World.Map().SetChipSet(line.Param(0));
}

void ChangeEncounterSteps(TRun& run, const TLine& line) {
  run.World.Map().SetEncounterSteps(line.Param(0));
}

void SubstituteTile(TRun& run, const TLine& line) {
  const auto chip = [](int32_t param) { return param >= 0 && param < kUpperTileCount; };
  if (!chip(line.Param(1)) || !chip(line.Param(2))) return;
  run.World.Map().SubstituteTile(line.Param(0), static_cast<uint8_t>(line.Param(1)),
                                 static_cast<uint8_t>(line.Param(2)));
}

void SetOrRemoveTeleportPoint(TRun& run, const TLine& line) {
  TLcfgTeleport& points = run.World.Teleports();
  if (line.Param(0) != 0) {
    points.RemovePoint(line.Param(1));
    return;
  }
  points.SetPoint(line.Param(1), line.Param(2), line.Param(3), line.Param(4) != 0, line.Param(5));
}

void SetEscapePoint(TRun& run, const TLine& line) {
  TLcfgTeleportItem& point = run.World.Teleports().EscapePoint();
  point.MapId = line.Param(0);
  point.X = line.Param(1);
  point.Y = line.Param(2);
  point.SwitchOnArrival = line.Param(3) != 0;
  point.Switch = line.Param(4);
}

}  // namespace zenval::script_commands
