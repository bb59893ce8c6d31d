#include "world/LGD_Character.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Numerics.h"

namespace zenval {
namespace {

using C = TLcfgCharacter;

constexpr TCatalogVarData kCharacterFields[] = {
    FlagField<&C::Active>(1, "Active", true),
    IntField<&C::MapId>(11, "MapId", 0),
    IntField<&C::X>(12, "X", 0),
    IntField<&C::Y>(13, "Y", 0),
    FixedField<&C::Direction>(21, "Direction", kDirDown),
    FixedField<&C::Facing>(22, "Facing", kDirDown),
    IntField<&C::Pattern>(23, "Pattern", 1),
    IntField<&C::Transparency>(24, "Transparency", 0),
    IntField<&C::Remaining>(31, "Remaining", 0),
    IntField<&C::Frequency>(32, "Frequency", 2),
    FixedField<&C::Layer>(33, "Layer", 1),
    FlagField<&C::ForbidEventOverlap>(34, "ForbidEventOverlap", false),
    FixedField<&C::AnimationType>(35, "AnimationType", 1),
    FlagField<&C::DirectionFixed>(36, "DirectionFixed", false),
    IntField<&C::Speed>(37, "Speed", 3),
    RecordField<&C::ForcedRoute>(41, "ForcedRoute"),
    FlagField<&C::ForcedRouteActive>(42, "ForcedRouteActive", false),
    IntField<&C::ForcedRouteIndex>(43, "ForcedRouteIndex", 0),
    FlagField<&C::ForcedRouteDone>(44, "ForcedRouteDone", false),
    FlagField<&C::Hidden>(46, "Hidden", false),
    FlagField<&C::Through>(47, "Through", false),
    FlagField<&C::AnimationStopped>(48, "AnimationStopped", false),
    FlagField<&C::ThroughNow>(51, "ThroughNow", false),
    IntField<&C::StopCount>(52, "StopCount", 0),
    IntField<&C::AnimationCount>(53, "AnimationCount", 0),
    IntField<&C::MoveWait>(54, "MoveWait", 0),
    FlagField<&C::Jumping>(61, "Jumping", false),
    IntField<&C::JumpOriginX>(62, "JumpOriginX", 0),
    IntField<&C::JumpOriginY>(63, "JumpOriginY", 0),
    FlagField<&C::Running>(71, "Running", false),
    FlagField<&C::Airborne>(72, "Airborne", false),
    StringField<&C::GraphicName>(73, "GraphicName").OmittedWhenEmpty(),
    IntField<&C::GraphicIndex>(74, "GraphicIndex", 0),
    FlagField<&C::Updated>(75, "Updated", false),
    IntField<&C::FlashRed>(81, "FlashRed", 100),
    IntField<&C::FlashGreen>(82, "FlashGreen", 100),
    IntField<&C::FlashBlue>(83, "FlashBlue", 100),
    RealField<&C::FlashStrength>(84, "FlashStrength", 0.0),
    IntField<&C::FlashFrames>(85, "FlashFrames", 0),
};
static_assert(IsFieldTable(kCharacterFields));
static_assert(std::size(kCharacterFields) == 39);

constexpr std::array<int32_t, 8> kMoveWaitTable = {256, 128, 64, 32, 16, 8, 4, 0};
constexpr std::array<int32_t, 6> kStepTable = {4, 8, 16, 32, 64, 128};
constexpr std::array<int32_t, 6> kJumpStepTable = {8, 12, 16, 24, 32, 64};
constexpr std::array<int32_t, 6> kWalkPatternPeriod = {12, 10, 8, 6, 5, 4};
constexpr std::array<int32_t, 6> kStandPatternPeriod = {16, 12, 10, 8, 7, 6};
constexpr std::array<int32_t, 6> kSpinPeriod = {24, 16, 12, 8, 6, 4};

// 1 where an autotile pattern's closed edge still lets a character pass.
constexpr std::array<uint8_t, 50> kEdgeTable = [] {
  std::array<uint8_t, 50> table{};
  for (int i : {20, 21, 22, 23, 33, 34, 35, 36, 37, 42, 43, 45, 46}) table[i] = 1;
  return table;
}();

// The entry of a 1-based index, taken at the nearest end outside the table.
template <size_t N>
int32_t Entry(const std::array<int32_t, N>& table, int32_t index) {
  return table[static_cast<size_t>(Clamp<int32_t>(index, 1, N)) - 1];
}

// Upper-layer tile numbers start here; a tile-shaped character shows chip GraphicIndex.
constexpr int32_t kUpperTileBase = 10000;

int32_t UpperTileOf(int32_t chip) {
  return kUpperTileBase + Clamp<int32_t>(chip, 0, kUpperTileCount - 1);
}

// One up, at most high; one down, at least low; counting up stops at the largest value. Saved
// values may lie anywhere.
int32_t UpTo(int32_t value, int32_t high) {
  return value >= high ? high : value + 1;
}
int32_t DownTo(int32_t value, int32_t low) {
  return value <= low ? low : value - 1;
}
void CountUp(int32_t& count) {
  if (count < std::numeric_limits<int32_t>::max()) ++count;
}

// Brings value into low … low + size − 1 by whole sizes.
int64_t IntoRange(int64_t value, int64_t low, int64_t size) {
  if (size <= 0) return value;
  return low + FloorMod(value - low, size);
}

}  // namespace

int32_t MoveWaitFor(int32_t frequency) {
  return Entry(kMoveWaitTable, frequency);
}
int32_t WalkStepFor(int32_t speed) {
  return Entry(kStepTable, speed);
}
int32_t JumpStepFor(int32_t speed) {
  return Entry(kJumpStepTable, speed);
}
int32_t WalkPatternPeriodFor(int32_t speed) {
  return Entry(kWalkPatternPeriod, speed);
}
int32_t StandPatternPeriodFor(int32_t speed) {
  return Entry(kStandPatternPeriod, speed);
}
int32_t SpinPeriodFor(int32_t speed) {
  return Entry(kSpinPeriod, speed);
}

bool EdgePatternPasses(int32_t lowerTile) {
  return lowerTile >= 0 && kEdgeTable[static_cast<size_t>(lowerTile % 50)] != 0;
}

bool PassageOpen(uint8_t passage, int bit) {
  if (bit == kExitNone) return (passage & 15) != 0;
  return bit >= 0 && bit < kExitNone && (passage & (1u << bit)) != 0;
}

bool PassagesAllow(uint8_t lowerPassage, uint8_t upperPassage, int32_t lowerTile, int bit) {
  if (!PassageOpen(upperPassage, bit)) return false;
  if ((upperPassage & kPassageAbove) == 0) return true;
  if (PassageOpen(lowerPassage, bit)) return true;
  return (lowerPassage & kPassageEdge) != 0 && EdgePatternPasses(lowerTile);
}

int DirectionDx(uint8_t direction) {
  switch (direction) {
    case kDirRight:
    case kDirUpRight:
    case kDirDownRight:
      return 1;
    case kDirLeft:
    case kDirDownLeft:
    case kDirUpLeft:
      return -1;
    default:
      return 0;
  }
}

int DirectionDy(uint8_t direction) {
  switch (direction) {
    case kDirUp:
    case kDirUpRight:
    case kDirUpLeft:
      return -1;
    case kDirDown:
    case kDirDownRight:
    case kDirDownLeft:
      return 1;
    default:
      return 0;
  }
}

// --- TCharacterMap ---

bool TCharacterMap::InBounds(int64_t x, int64_t y) const {
  return (WrapsX() || (x >= 0 && x < Width())) && (WrapsY() || (y >= 0 && y < Height()));
}

int32_t TCharacterMap::WrapX(int64_t x) const {
  return SaturateToInt(WrapsX() ? IntoRange(x, 0, Width()) : x);
}

int32_t TCharacterMap::WrapY(int64_t y) const {
  return SaturateToInt(WrapsY() ? IntoRange(y, 0, Height()) : y);
}

int TCharacterMap::ExitBit(TTile from, TTile to) const {
  int64_t dx = int64_t{to.X} - from.X;
  int64_t dy = int64_t{to.Y} - from.Y;
  // Across the seam of a looping map the neighbour lies a map's size away.
  if (dx < -1) dx += Width();
  if (dx > 1) dx -= Width();
  if (dy < -1) dy += Height();
  if (dy > 1) dy -= Height();
  if (dx != 0 && dy != 0) return kExitNone;
  if (dy > 0) return kExitDown;
  if (dy < 0) return kExitUp;
  if (dx > 0) return kExitRight;
  if (dx < 0) return kExitLeft;
  return kExitNone;
}

int32_t TCharacterMap::TileEventAt(int32_t x, int32_t y, int32_t excludeId) {
  for (size_t i = std::min(EventCount(), CharacterCount()); i-- > 0;) {
    const TLcfgCharacter& event = Character(i);
    if (event.Active && !event.ThroughNow && event.X == x && event.Y == y && event.Layer == 0 &&
        event.GraphicName.empty() && event.Id() != excludeId)
      return UpperTileOf(event.GraphicIndex);
  }
  return 0;
}

bool TCharacterMap::TilePassable(int32_t x, int32_t y, int bit, int32_t excludeId) {
  const TLcfChipSetItem* chips = ChipSet();
  if (!chips) return false;
  const int32_t lower = LowerTile(x, y);
  int32_t upper = UpperTile(x, y);
  if (const int32_t tile = TileEventAt(x, y, excludeId);
      tile != 0 && (chips->UpperPassageOf(tile) & kPassageAbove) == 0)
    upper = tile;
  return PassagesAllow(static_cast<uint8_t>(chips->LowerPassageOf(lower)),
                       static_cast<uint8_t>(chips->UpperPassageOf(upper)), lower, bit);
}

int32_t TCharacterMap::TerrainAt(int32_t x, int32_t y) const {
  const TLcfChipSetItem* chips = ChipSet();
  if (!chips || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return chips->TerrainOf(LowerTile(x, y));
}

void TCharacterMap::ClearUpdated() {
  for (size_t i = 0; i < CharacterCount(); ++i) Character(i).Updated = false;
}

void TCharacterMap::UpdateCharacters() {
  for (size_t i = 0; i < CharacterCount(); ++i) Character(i).Update();
}

// --- TLcfgCharacter ---

TLcfgCharacter::TLcfgCharacter(int32_t id, TCharacterMap& map) : TCatalogItem(id), Map_(map) {
  Clear();
}

std::span<const TCatalogVarData> TLcfgCharacter::Fields() const {
  return kCharacterFields;
}

void TLcfgCharacter::Clear() {
  TCatalogItem::Clear();
  ForcedRoute.Clear();
  SavedFrequency = Frequency;
}

// The map, the tile and the speed are written whatever they hold.
void TLcfgCharacter::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  for (const int32_t* always : {&MapId, &X, &Y, &Speed}) {
    if (field.Describes(*this, always)) {
      TByteWriter payload;
      WriteInt(payload, *always);
      WriteChunk(writer, field.ChunkId, payload.Bytes());
      return;
    }
  }
  TCatalogItem::SaveField(field, writer);
}

void TLcfgCharacter::Loaded() {
  // A step is never longer than a tile; a saved motion outside it would never end.
  Remaining = Clamp(Remaining, 0, kStepLength);
  ForcedRouteIndex = std::max(ForcedRouteIndex, 0);
  if (ForcedRouteActive) SavedFrequency = Frequency;
}

int32_t TLcfgCharacter::UsedSpeed() const {
  return Clamp(Speed, 1, 6);
}

uint8_t TLcfgCharacter::UsedFacing() const {
  return std::min<uint8_t>(Facing, kDirLeft);
}

bool TLcfgCharacter::OnScreen() {
  const int32_t x = ScreenX();
  const int32_t y = ScreenY();
  return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

bool TLcfgCharacter::CollidesWith(const TLcfgCharacter& other, bool solidTile) const {
  if (!Active || !other.Active || Airborne || other.Airborne || ThroughNow || other.ThroughNow)
    return false;
  if (Id() > 0 && other.Id() > 0 && (ForbidEventOverlap || other.ForbidEventOverlap)) return true;
  return Layer == other.Layer || (solidTile && other.Layer == 1);
}

bool TLcfgCharacter::CanMove(std::optional<TTile> from, TTile to) {
  TCharacterMap& map = Map();
  if (!map.InBounds(to.X, to.Y)) return false;
  if (ThroughNow) return true;
  to = map.Wrap(to);
  bool solidTile = false;
  std::optional<TTile> source;
  if (from) {
    source = map.Wrap(*from);
    const int bit = map.ExitBit(*source, to);
    if (!map.TilePassable(source->X, source->Y, bit, Id())) return false;
    // A tile-shaped character closed toward the move also stops those of the hero's level.
    if (Layer == 0 && GraphicName.empty()) {
      const TLcfChipSetItem* chips = map.ChipSet();
      const int32_t passage = chips ? chips->UpperPassageOf(UpperTileOf(GraphicIndex)) : 0;
      solidTile = !PassageOpen(static_cast<uint8_t>(passage), bit);
    }
  }
  for (size_t i = 0; i < map.CharacterCount(); ++i) {
    TLcfgCharacter& other = map.Character(i);
    if (&other == this || other.X != to.X || other.Y != to.Y) continue;
    other.Update();  // it may step away in this very frame
    if (other.X == to.X && other.Y == to.Y && CollidesWith(other, solidTile)) return false;
  }
  const int back = source ? map.ExitBit(to, *source) : kExitNone;
  return map.TilePassable(to.X, to.Y, back, Id());
}

bool TLcfgCharacter::CanStep(int32_t fromX, int32_t fromY, int dx, int dy) {
  return CanMove(TTile{fromX, fromY},
                 TTile{SaturateToInt(int64_t{fromX} + dx), SaturateToInt(int64_t{fromY} + dy)});
}

void TLcfgCharacter::Step(uint8_t direction) {
  if (Remaining > 0) return;
  Direction = direction;
  UpdateFacing();
  if (direction > kDirUpLeft) {
    Remaining = kStepLength;
    return;
  }
  const int dx = DirectionDx(direction);
  const int dy = DirectionDy(direction);
  bool free = false;
  if (dx == 0 || dy == 0) {
    free = CanStep(X, Y, dx, dy);
  } else {
    const int32_t midY = Map().WrapY(int64_t{Y} + dy);
    const int32_t midX = Map().WrapX(int64_t{X} + dx);
    free = (CanStep(X, Y, 0, dy) && CanStep(X, midY, dx, 0)) ||
           (CanStep(X, Y, dx, 0) && CanStep(midX, Y, 0, dy));
  }
  if (!free) return;
  X = Map().WrapX(int64_t{X} + dx);
  Y = Map().WrapY(int64_t{Y} + dy);
  Remaining = kStepLength;
}

void TLcfgCharacter::UpdateFacing() {
  if (DirectionFixed) return;
  switch (Direction) {
    case kDirUp:
    case kDirRight:
    case kDirDown:
    case kDirLeft:
      Facing = Direction;
      break;
    case kDirUpRight:
      if (Facing == kDirDown) Facing = kDirUp;
      if (Facing == kDirLeft) Facing = kDirRight;
      break;
    case kDirDownRight:
      if (Facing == kDirUp) Facing = kDirDown;
      if (Facing == kDirLeft) Facing = kDirRight;
      break;
    case kDirDownLeft:
      if (Facing == kDirUp) Facing = kDirDown;
      if (Facing == kDirRight) Facing = kDirLeft;
      break;
    case kDirUpLeft:
      if (Facing == kDirRight) Facing = kDirLeft;
      if (Facing == kDirDown) Facing = kDirUp;
      break;
  }
}

void TLcfgCharacter::Advance(int32_t amount) {
  Remaining -= amount;
  if (Remaining <= 0) {
    Remaining = 0;
    Jumping = false;
    if (ForcedRouteActive &&
        static_cast<size_t>(std::max(ForcedRouteIndex, 0)) >= ForcedRoute.Commands.size()) {
      ForcedRouteDone = true;
      ForcedRouteIndex = 0;
      if (!ForcedRoute.Repeat) EndForcedRoute();
    }
  }
  StopCount = 0;
}

void TLcfgCharacter::Animate() {
  const int32_t speed = UsedSpeed();
  switch (AnimationType) {
    case 0:
    case 2:
      if (Jumping) break;
      // A walker that stopped rests on a standing pose.
      if (StopCount == 0 || Pattern % 2 == 0 || AnimationCount < WalkPatternPeriodFor(speed) - 1)
        CountUp(AnimationCount);
      break;
    case 1:
    case 3:
      if (!Jumping) CountUp(AnimationCount);
      break;
    case 5:
      CountUp(AnimationCount);
      break;
    default:
      break;
  }
  if (AnimationType <= 3) {
    if ((StopCount == 0 && AnimationCount >= WalkPatternPeriodFor(speed)) ||
        (StopCount > 0 && AnimationCount >= StandPatternPeriodFor(speed))) {
      Pattern = (Clamp(Pattern, 0, 3) + 1) % 4;
      AnimationCount = 0;
    }
    if (Jumping || AnimationStopped) {
      Pattern = 1;
      AnimationCount = 0;
    }
  } else if (AnimationType == 5 && AnimationCount >= SpinPeriodFor(speed)) {
    Facing = static_cast<uint8_t>((UsedFacing() + 1) % 4);
    AnimationCount = 0;
  }
}

void TLcfgCharacter::SetGraphic(const std::string& name, int32_t index) {
  if (!name.empty()) Map().PrepareCharSet(name);
  GraphicName = name;
  GraphicIndex = index;
}

void TLcfgCharacter::Place(int32_t mapId, int32_t x, int32_t y) {
  MapId = mapId;
  X = x;
  Y = y;
  Remaining = 0;
}

void TLcfgCharacter::Update() {
  if (!Active || Updated) return;
  Updated = true;
  if (Remaining <= 0) DecideMove();
  if (FlashFrames > 0) --FlashFrames;
  FlashStrength -= FlashStrength / (std::max(FlashFrames, 0) + 1.0);
  if (Remaining > 0) {
    Advance(Jumping ? JumpStepFor(Speed) : WalkStepFor(Speed));
  } else if (ForcedRouteActive ||
             (!Running && (Map().InterpreterIdle() || Map().MessageKeepsEventsMoving()))) {
    CountUp(StopCount);
  } else if (StopCount == 0) {
    StopCount = 1;
  }
  Animate();
}

void TLcfgCharacter::StartForcedRoute(std::span<const int32_t> params, bool repeat, bool skip,
                                      int32_t frequency) {
  if (!ForcedRouteActive) SavedFrequency = Frequency;
  Running = false;
  ForcedRouteIndex = 0;
  ForcedRouteActive = true;
  ForcedRouteDone = false;
  StopCount = 65535;
  Frequency = frequency;
  if (Frequency != SavedFrequency) MoveWait = MoveWaitFor(Frequency);
  ForcedRoute.Repeat = repeat;
  ForcedRoute.SkipBlocked = skip;
  ForcedRoute.SetFromParams(params);
  if (ForcedRoute.Commands.empty()) EndForcedRoute();
}

void TLcfgCharacter::EndForcedRoute() {
  if (ForcedRouteActive) {
    Frequency = SavedFrequency;
    MoveWait = MoveWaitFor(Frequency);
  }
  ForcedRouteActive = false;
  ForcedRouteDone = false;
}

void TLcfgCharacter::RunRoute(const TLcfMoveRoute& route, int32_t& index, bool forced) {
  if (forced && !ForcedRouteActive) return;
  const auto length = static_cast<int32_t>(std::min<size_t>(route.Commands.size(), INT32_MAX));
  if (length == 0) return;
  // A saved index outside the route starts at its ends, so that a lap still ends.
  index = Clamp(index, 0, length);
  const int32_t start = index;
  for (;;) {
    if (Remaining >= 1 || StopCount < MoveWait) return;
    if (index >= length) {
      if (forced) ForcedRouteDone = true;
      if (!route.Repeat) {
        if (forced) EndForcedRoute();
        return;
      }
      index = 0;
      if (start == 0) return;
    }
    const int32_t begin = index;
    if (!RunMoveCommand(route, index)) return;
    if (index == begin || index == start) return;
  }
}

bool TLcfgCharacter::RunMoveCommand(const TLcfMoveRoute& route, int32_t& index) {
  const TLcfMoveRouteItem& command = route.Commands[static_cast<size_t>(index)];
  const int32_t code = command.Code;
  if (code >= kDirUp && code <= kMoveForward) {
    RunMove(route, index, code);
  } else if (code >= kMoveFaceUp && code <= kMoveFaceAwayFromHero) {
    RunTurn(index, code);
  } else if (code == kMoveWait) {
    ++index;
    MoveWait = MoveWaitFor(Frequency) / 2 + 20;
    StopCount = 0;
  } else if (code == kMoveBeginJump) {
    RunJump(route, index);
  } else {
    ++index;
    return RunSimpleCommand(command, index);
  }
  return true;
}

bool TLcfgCharacter::RunSimpleCommand(const TLcfMoveRouteItem& command, const int32_t& index) {
  const int32_t code = command.Code;
  switch (code) {
    case kMoveFixDirection:
      DirectionFixed = true;
      break;
    case kMoveUnfixDirection:
      if (AnimationType < 2 || AnimationType > 4) DirectionFixed = false;
      break;
    case kMoveSpeedUp:
      Speed = UpTo(Speed, 6);
      break;
    case kMoveSpeedDown:
      Speed = DownTo(Speed, 1);
      break;
    case kMoveFrequencyUp:
      Frequency = UpTo(Frequency, 8);
      break;
    case kMoveFrequencyDown:
      Frequency = DownTo(Frequency, 1);
      break;
    case kMoveSwitchOn:
    case kMoveSwitchOff:
      Map().SetSwitch(command.Value, code == kMoveSwitchOn);
      // The pages chosen again may have restarted this route.
      return index != 0;
    case kMoveChangeGraphic:
      SetGraphic(command.Name, command.Index);
      break;
    case kMovePlaySound: {
      TLcfSound sound;
      sound.Name = command.SoundName;
      sound.Volume = command.Volume;
      sound.Tempo = command.Tempo;
      sound.Balance = command.Balance;
      Map().PlaySound(sound);
      break;
    }
    case kMoveThroughOn:
    case kMoveThroughOff:
      Through = ThroughNow = code == kMoveThroughOn;
      break;
    case kMoveStopAnimation:
    case kMoveResumeAnimation:
      AnimationStopped = code == kMoveStopAnimation;
      break;
    case kMoveMoreTransparent:
      Transparency = UpTo(Transparency, 7);
      break;
    case kMoveLessTransparent:
      Transparency = DownTo(Transparency, 0);
      break;
    default:  // the end of a jump met alone, and unknown types
      break;
  }
  return true;
}

void TLcfgCharacter::TurnByCode(int32_t code) {
  switch (code) {
    case kMoveRandom:
    case kMoveFaceRandom:
      FaceRandom();
      break;
    case kMoveTowardHero:
    case kMoveFaceHero:
      FaceHero();
      break;
    case kMoveAwayFromHero:
    case kMoveFaceAwayFromHero:
      FaceAwayFromHero();
      break;
    case kMoveTurnRight:
      TurnRight();
      break;
    case kMoveTurnLeft:
      TurnLeft();
      break;
    case kMoveTurnAround:
      TurnAround();
      break;
    case kMoveTurnRandomSide:
      TurnRandomSide();
      break;
    default:
      break;
  }
}

void TLcfgCharacter::RunMove(const TLcfMoveRoute& route, int32_t& index, int32_t code) {
  const uint8_t direction = Direction;
  const uint8_t facing = Facing;
  if (code <= kDirUpLeft)
    Direction = static_cast<uint8_t>(code);
  else
    TurnByCode(code);
  Step(Direction);
  const bool moved = Remaining > 0;
  if (moved || route.SkipBlocked) ++index;
  if (!moved && route.SkipBlocked) {
    Direction = direction;
    if (code != kMoveForward) Facing = facing;
  }
  if (code == kMoveForward) Facing = facing;
  MoveWait = MoveWaitFor(Frequency);
}

void TLcfgCharacter::RunTurn(int32_t& index, int32_t code) {
  // Turns act on the facing, whether the direction is fixed or not.
  Direction = Facing;
  if (code <= kMoveFaceLeft)
    Direction = static_cast<uint8_t>(code - kMoveFaceUp);
  else
    TurnByCode(code);
  Facing = Direction;
  ++index;
  MoveWait = MoveWaitFor(Frequency) / 2;
  StopCount = 0;
}

void TLcfgCharacter::RunJump(const TLcfMoveRoute& route, int32_t& index) {
  const uint8_t direction = Direction;
  const uint8_t facing = Facing;
  const int32_t begin = index;
  const auto length = static_cast<int32_t>(route.Commands.size());
  ++index;
  int64_t landingX = X;
  int64_t landingY = Y;
  for (; index < length; ++index) {
    const int32_t code = route.Commands[static_cast<size_t>(index)].Code;
    if (code == kMoveEndJump) break;
    if (code >= kDirUp && code <= kDirUpLeft)
      Direction = static_cast<uint8_t>(code);
    else if (code >= kMoveFaceUp && code <= kMoveFaceLeft)
      Direction = static_cast<uint8_t>(code - kMoveFaceUp);
    else
      TurnByCode(code);
    if (code >= kDirUp && code <= kMoveForward) {
      landingX += DirectionDx(Direction);
      landingY += DirectionDy(Direction);
    }
  }
  if (index >= length) return;  // the route ends before the jump does
  ++index;
  MoveWait = MoveWaitFor(Frequency);
  if (Jump(SaturateToInt(landingX), SaturateToInt(landingY))) return;
  if (route.SkipBlocked) {
    Direction = direction;
    Facing = facing;
  } else {
    index = begin;
  }
}

void TLcfgCharacter::FaceToward(int32_t x, int32_t y) {
  const TCharacterMap& map = Map();
  int64_t dx = int64_t{x} - X;
  int64_t dy = int64_t{y} - Y;
  // On a looping map the nearer of the target's two places counts.
  if (map.WrapsX()) {
    const int64_t width = map.Width();
    if (std::abs(dx - width) < std::abs(dx)) dx -= width;
    if (std::abs(dx + width) < std::abs(dx)) dx += width;
  }
  if (map.WrapsY()) {
    const int64_t height = map.Height();
    if (std::abs(dy - height) < std::abs(dy)) dy -= height;
    if (std::abs(dy + height) < std::abs(dy)) dy += height;
  }
  if (std::abs(dy) < std::abs(dx))
    Direction = dx < 0 ? kDirLeft : kDirRight;
  else
    Direction = dy < 0 ? kDirUp : kDirDown;
}

void TLcfgCharacter::TurnLeft() {
  switch (Direction) {
    case kDirUp:
      Direction = kDirLeft;
      break;
    case kDirRight:
      Direction = kDirUp;
      break;
    case kDirDown:
      Direction = kDirRight;
      break;
    default:
      Direction = kDirDown;
  }
}

void TLcfgCharacter::TurnRight() {
  switch (Direction) {
    case kDirUp:
      Direction = kDirRight;
      break;
    case kDirDown:
      Direction = kDirLeft;
      break;
    case kDirLeft:
      Direction = kDirUp;
      break;
    default:
      Direction = kDirDown;
  }
}

void TLcfgCharacter::TurnAround() {
  switch (Direction) {
    case kDirRight:
      Direction = kDirLeft;
      break;
    case kDirDown:
      Direction = kDirUp;
      break;
    case kDirLeft:
      Direction = kDirRight;
      break;
    default:
      Direction = kDirDown;
  }
}

void TLcfgCharacter::TurnRandomSide() {
  if (Map().Random().Random(2) == 0)
    TurnRight();
  else
    TurnLeft();
}

void TLcfgCharacter::FaceRandom() {
  Direction = static_cast<uint8_t>(Map().Random().Random(4));
}

void TLcfgCharacter::FaceHero() {
  const TLcfgCharacter& hero = Map().Hero();
  FaceToward(hero.X, hero.Y);
}

void TLcfgCharacter::FaceAwayFromHero() {
  FaceHero();
  TurnAround();
}

bool TLcfgCharacter::Jump(int32_t x, int32_t y) {
  FaceToward(x, y);
  if (x != X || y != Y) {
    if (!DirectionFixed) Facing = Direction;
    if (!CanMove(std::nullopt, TTile{x, y})) return false;
  }
  const int32_t landingX = Map().WrapX(x);
  const int32_t landingY = Map().WrapY(y);
  // The start, expressed next to the wrapped landing tile.
  JumpOriginX = SaturateToInt(int64_t{landingX} + X - x);
  JumpOriginY = SaturateToInt(int64_t{landingY} + Y - y);
  Jumping = true;
  Remaining = kStepLength;
  X = landingX;
  Y = landingY;
  return true;
}

int32_t TLcfgCharacter::ScreenX() const {
  const TCharacterMap& map = Map();
  const int64_t r = Remaining;
  int64_t x = int64_t{X} * 16 - map.DisplayX() / 16 + 8;
  if (r > 0) {
    if (Jumping) {
      x = ((kStepLength - r) * X + r * JumpOriginX) / 16 - map.DisplayX() / 16 + 8;
    } else if (Direction == kDirRight || Direction == kDirUpRight || Direction == kDirDownRight) {
      x -= (r + 15) / 16;
    } else if (Direction == kDirLeft || Direction == kDirDownLeft || Direction == kDirUpLeft) {
      x += r / 16;
    }
  }
  if (map.WrapsX()) x = IntoRange(x, -8, int64_t{map.Width()} * 16);
  return SaturateToInt(x);
}

int32_t TLcfgCharacter::ScreenY() const {
  const TCharacterMap& map = Map();
  const int64_t r = Remaining;
  int64_t y = int64_t{Y} * 16 - map.DisplayY() / 16 + 16;
  if (r > 0) {
    if (Jumping) {
      y = ((kStepLength - r) * Y + r * JumpOriginY) / 16 - map.DisplayY() / 16 + 16;
    } else if (Direction == kDirUp || Direction == kDirUpRight || Direction == kDirUpLeft) {
      y += r / 16;
    } else if (Direction == kDirDown || Direction == kDirDownRight || Direction == kDirDownLeft) {
      y -= (r + 15) / 16;
    }
  }
  if (map.WrapsY()) y = IntoRange(y, 0, int64_t{map.Height()} * 16);
  return SaturateToInt(y);
}

int32_t TLcfgCharacter::JumpHeight() const {
  if (!Jumping) return 0;
  const int32_t r = Clamp(Remaining, 0, kStepLength);
  const int32_t a = r >= 128 ? r - 128 : 128 - r;
  return 16 - a * a / 1024;
}

int32_t TLcfgCharacter::TerrainId() const {
  return Map().TerrainAt(X, Y);
}

int32_t TLcfgCharacter::BushDepth() const {
  if (Jumping || Airborne || Layer != 1) return 0;
  return Clamp(Map().BushDepthOf(TerrainId()), 0, 3);
}

bool TLcfgCharacter::SameTileAs(const TLcfgCharacter& other) const {
  return X == other.X && Y == other.Y && Remaining <= 0 && other.Remaining <= 0;
}

void TLcfgCharacter::SetHidden(bool value) {
  Hidden = value;
  ThroughNow = Through;
}

void TLcfgCharacter::StartFlash(int32_t red, int32_t green, int32_t blue, double strength,
                                int32_t frames) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  FlashStrength = strength;
  FlashFrames = frames;
}

void TLcfgCharacter::Draw(TCharacterCanvas& canvas) {
  const TCharacterMap& map = Map();
  const int x = SaturateToInt(int64_t{ScreenX()} + canvas.ShakeX);
  const int y = SaturateToInt(int64_t{ScreenY()} + canvas.ShakeY - JumpHeight());
  // A small looping map shows its seam on screen: the sprite appears on both sides of it.
  const int copyX = map.WrapsX() && map.Width() <= 21 ? map.Width() * 16 : 0;
  const int copyY = map.WrapsY() && map.Height() <= 16 ? map.Height() * 16 : 0;
  DrawAt(canvas, x, y);
  if (copyX != 0) DrawAt(canvas, x + copyX, y);
  if (copyY != 0) DrawAt(canvas, x, y + copyY);
  if (copyX != 0 && copyY != 0) DrawAt(canvas, x + copyX, y + copyY);
}

void TLcfgCharacter::DrawAt(TCharacterCanvas& canvas, int x, int y) {
  const int level = Clamp(Transparency, 0, 7);
  if (GraphicName.empty()) {
    canvas.ChipSet.SetOpacityLevel(level);
    canvas.ChipSet.DrawTile(canvas.Board, x - 8, y - 16, UpperTileOf(GraphicIndex),
                            canvas.FrameCount, 16);
    canvas.ChipSet.SetOpacityLevel(0);
    return;
  }
  const int index = canvas.CharSets.Acquire(GraphicName);
  TAuroraSheet* sheet = canvas.CharSets.SheetAt(index);
  if (!sheet) return;
  const double strength = std::isfinite(FlashStrength) ? FlashStrength : 0.0;
  sheet->ColorControl1().SetFlash(FlashRed, FlashGreen, FlashBlue,
                                  static_cast<int>(RoundHalfEven(strength)), true);
  sheet->ColorControl2().SetAll(canvas.ToneRed, canvas.ToneGreen, canvas.ToneBlue,
                                canvas.ToneSaturation, canvas.FlashRed, canvas.FlashGreen,
                                canvas.FlashBlue, canvas.FlashLevel, true);
  canvas.CharSets.Transparent = true;
  canvas.CharSets.TransparencyLevel = level;
  canvas.CharSets.DrawCharacter(canvas.Board, x, y, index, GraphicIndex, UsedFacing(), Pattern,
                                BushDepth());
}

}  // namespace zenval
