#include "world/LGD_Event.h"

#include <array>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zenval {
namespace {

using E = TLcfgEventItem;
constexpr TCatalogVarData kEventFields[] = {
    FlagField<&E::StartPending>(101, "StartPending", false),
    IntField<&E::RouteIndex>(102, "RouteIndex", 0),
    FlagField<&E::ByActionKey>(103, "ByActionKey", false),
    RecordField<&E::Scripter>(108, "Scripter"),
};

TScriptSnapshot SnapshotOf(const TLcfEventScriptList& script) {
  return std::make_shared<const TLcfEventScriptList>(script);
}
static_assert(IsFieldTable(kEventFields));

}  // namespace

bool ConditionsHold(const TLcfEventCondition& condition, const IPageConditions& game) {
  const auto flag = [&condition](uint8_t bit) { return (condition.Flags & bit) != 0; };
  using C = TLcfEventCondition;
  if (flag(C::kSwitchA) && !game.SwitchOn(condition.SwitchA)) return false;
  if (flag(C::kSwitchB) && !game.SwitchOn(condition.SwitchB)) return false;
  if (flag(C::kVariable) && !condition.VariableHolds(game.Variable(condition.Variable)))
    return false;
  if (flag(C::kItem) && !game.HasItem(condition.Item)) return false;
  if (flag(C::kActor) && !game.InParty(condition.Actor)) return false;
  if (flag(C::kTimer1) && game.TimerSeconds(1) > condition.Timer1) return false;
  if (flag(C::kTimer2) && game.TimerSeconds(2) > condition.Timer2) return false;
  return true;
}

const TLcfEventPageItem* ApplicablePage(const TLcfEventItem& event, const IPageConditions& game) {
  for (size_t i = event.Pages.Count(); i-- > 0;) {
    const TLcfEventPageItem* page = event.Pages.ItemAt(i);
    if (ConditionsHold(page->Condition, game)) return page;
  }
  return nullptr;
}

bool EndOnly(const TLcfEventScriptList& script) {
  return script.Count() == 0 || (script.Count() == 1 && script.Line(0).Code == 0);
}

TLcfgEventItem::TLcfgEventItem(int32_t id, const TLcfEventItem& record, TCharacterMap& map,
                               IEventGame& game)
    : TLcfgCharacter(id, map), Record_(&record), Game_(game) {
  Clear();
}

void TLcfgEventItem::Rebind(const TLcfEventItem& record) {
  Record_ = &record;
  Page_ = ApplicablePage(record, Game_);
  if (Page_) SavedFrequency = Page_->MoveFrequency;
}

std::span<const TCatalogVarData> TLcfgEventItem::Fields() const {
  static const std::vector<TCatalogVarData> fields = [base = TLcfgCharacter::Fields()] {
    std::vector<TCatalogVarData> all(base.begin(), base.end());
    all.insert(all.end(), std::begin(kEventFields), std::end(kEventFields));
    return all;
  }();
  return fields;
}

int32_t TLcfgEventItem::OmittedValue(const TCatalogVarData& field) const {
  for (const int32_t* always : {&MapId, &X, &Y, &Speed})
    if (field.Describes(*this, always)) return INT32_MIN;
  return TLcfgCharacter::OmittedValue(field);
}

void TLcfgEventItem::Clear() {
  TLcfgCharacter::Clear();
  StartPending = ByActionKey = false;
  RouteIndex = 0;
  Scripter.Reset();
  Page_ = nullptr;
  Stepping_ = SelectAfterStep_ = false;
}

void TLcfgEventItem::Reset(int32_t mapId) {
  Clear();
  MapId = mapId;
  X = Record_->X;
  Y = Record_->Y;
  SelectPage();
}

void TLcfgEventItem::Loaded() {
  TLcfgCharacter::Loaded();
  Rebind(*Record_);
}

void TLcfgEventItem::SelectPage() {
  if (Stepping_) {
    SelectAfterStep_ = true;
    return;
  }
  const TLcfEventPageItem* page = ApplicablePage(*Record_, Game_);
  if (!page) {
    StartPending = Running = false;
    Page_ = nullptr;
    ThroughNow = true;
    return;
  }
  if (page != Page_) ChangePage(*page);
}

void TLcfgEventItem::ChangePage(const TLcfEventPageItem& page) {
  const TLcfEventPageItem* old = Page_;
  Page_ = &page;
  StartPending = Running = false;
  SetGraphic(page.CharSetName, page.CharSetIndex);
  // A moving event keeps its direction until its step is done.
  if (!Moving() && (!old || old->Direction != page.Direction || old->Pattern != page.Pattern)) {
    Direction = Facing = page.Direction;
    if (page.AnimationType == 4 || page.AnimationType == 5) Pattern = page.Pattern;
  }
  Transparency = page.Translucent ? 3 : 0;
  Frequency = SavedFrequency = page.MoveFrequency;
  Layer = page.Layer;
  ForbidEventOverlap = page.NoOverlap != 0;
  AnimationType = page.AnimationType;
  Speed = page.MoveSpeed;
  DirectionFixed = AnimationType >= 2 && AnimationType <= 4;
  if (DirectionFixed) Facing = page.Direction;
  const int32_t wait = MoveWaitFor(Frequency);
  if (page.MoveType == kMoveRandomly) {
    MoveWait = wait * (3 + Map().Random().Random(4)) / 5;
  } else {
    MoveWait = page.MoveType == kMoveCustom ? wait / 2 : wait;
  }
  if (!old || !old->MoveRoute.SameCommands(page.MoveRoute)) RouteIndex = 0;
  ThroughNow = Through;
  Scripter.Reset();
}

void TLcfgEventItem::Start() {
  if (!Active || StartPending || !Page_ || EndOnly(Page_->Script)) return;
  StartPending = Running = true;
  if (Page_->Trigger <= kTriggerEventTouch && !DirectionFixed && AnimationType != 5) {
    const uint8_t direction = Direction;
    const TLcfgCharacter& hero = Map().Hero();
    FaceToward(hero.X, hero.Y);
    Facing = Direction;
    Direction = direction;
  }
}

void TLcfgEventItem::StartByTouch() {
  StopCount = 0;
  Start();
  ByActionKey = false;
}

void TLcfgEventItem::Step(uint8_t direction) {
  TLcfgCharacter::Step(direction);
  if (Moving() || !Page_ || Page_->Trigger != kTriggerEventTouch || Layer != 1) return;
  if (!Map().InterpreterIdle()) return;
  const TLcfgCharacter& hero = Map().Hero();
  const TTile ahead = Map().Wrap({X + DirectionDx(direction), Y + DirectionDy(direction)});
  if (ahead == TTile{hero.X, hero.Y}) StartByTouch();
}

void TLcfgEventItem::DecideMove() {
  if (!Page_) return;
  RunForcedRoute();
  if (Page_->Trigger == kTriggerAutoStart) {
    Start();
    ByActionKey = false;
  }
  if (Moving()) return;
  TCharacterMap& map = Map();
  const TLcfgCharacter& hero = map.Hero();
  if (map.InterpreterIdle() && SameTileAs(hero) && Layer != 1 &&
      Page_->Trigger == kTriggerEventTouch && !hero.ForcedRouteActive) {
    StartByTouch();
  }
  if (Running || ForcedRouteActive || Page_->MoveType == kMoveFixed || StopCount < MoveWait) return;
  if (!map.InterpreterIdle() && !map.MessageKeepsEventsMoving()) return;
  IRandom& random = map.Random();
  const uint8_t before = Direction;
  const int32_t wait = MoveWaitFor(Frequency);
  switch (Page_->MoveType) {
    case kMoveRandomly: {
      const int r = random.Random(10);
      if (r < 2) {
        TurnLeft();
      } else if (r < 4) {
        TurnRight();
      } else if (r == 4) {
        TurnAround();
      } else if (r >= 8) {
        StopCount = random.Random(MoveWait);
        return;
      }
      Step(Direction);
      break;
    }
    case kMoveVertical:
    case kMoveHorizontal: {
      const bool vertical = Page_->MoveType == kMoveVertical;
      if (vertical && Direction != kDirUp && Direction != kDirDown) Direction = kDirDown;
      if (!vertical && Direction != kDirLeft && Direction != kDirRight) Direction = kDirRight;
      Step(Direction);
      if (!Moving() && StopCount >= wait + 20) {
        TurnAround();
        Step(Direction);
      }
      break;
    }
    case kMoveToHero:
    case kMoveFromHero: {
      const int r = OnScreen() ? random.Random(10) : 0;
      if (r == 0) {
        FaceRandom();
      } else if (r != 1) {
        Page_->MoveType == kMoveToHero ? FaceHero() : FaceAwayFromHero();
      }
      Step(Direction);
      break;
    }
    case kMoveCustom:
      RunRoute(Page_->MoveRoute, RouteIndex, false);
      return;
    default:
      return;
  }
  if (!Moving()) {
    if (StartPending || StopCount >= wait + 60) {
      StopCount = 0;
    } else {
      Direction = before;
      if (!DirectionFixed) Facing = before;
    }
    return;
  }
  MoveWait = Page_->MoveType == kMoveRandomly ? (3 + random.Random(4)) * wait / 5 : wait;
}

void TLcfgEventItem::UpdateFacing() {
  if (Page_ && Page_->AnimationType == 5) return;
  TLcfgCharacter::UpdateFacing();
}

void TLcfgEventItem::Update() {
  if (!Active || !Page_) return;
  // Only the frame's first update runs the parallel page, also when another character's move
  // updates this event early, and never a frame that a command of the page runs itself.
  if (Page_->Trigger == kTriggerParallel && !Updated && !Stepping_ && !EndOnly(Page_->Script)) {
    if (!Scripter.IsRunning()) Scripter.StartScript(Id(), SnapshotOf(Page_->Script));
    Stepping_ = true;
    Game_.ParallelStep(Scripter);
    Stepping_ = false;
    if (SelectAfterStep_) {
      SelectAfterStep_ = false;
      SelectPage();
      if (!Page_) return;
    }
  }
  TLcfgCharacter::Update();
}

// An erased event is gone from the map until it is loaded again.
void TLcfgEventItem::Draw(TCharacterCanvas& canvas) {
  if (Active && Page_) TLcfgCharacter::Draw(canvas);
}

namespace {
constexpr std::array<const char*, 4> kDirectionWords = {"up", "right", "down", "left"};

const TLcfEventItem& NoRecord() {
  static const TLcfEventItem record{0};
  return record;
}
}  // namespace

void TLcfgMapEvents::ResetFrom(const TLcfEvent& records, int32_t mapId) {
  Records_ = &records;
  Clear();
  for (size_t i = 0; i < records.Count(); ++i) {
    const TLcfEventItem& record = *records.ItemAt(i);
    static_cast<TLcfgEventItem&>(ItemById(record.Id())).Reset(mapId);
  }
}

void TLcfgMapEvents::RefreshPages() {
  for (size_t i = 0; i < Count(); ++i) ItemAt(i)->SelectPage();
}

void TLcfgMapEvents::AttachTo(const TLcfEvent& records) {
  Records_ = &records;
  std::vector<int32_t> missing;
  for (size_t i = 0; i < Count(); ++i) {
    TLcfgEventItem& event = *ItemAt(i);
    if (const TLcfEventItem* record = records.Find(event.Id()))
      event.Rebind(*record);
    else
      missing.push_back(event.Id());
  }
  for (const int32_t id : missing) Remove(id);
}

void TLcfgMapEvents::Detach() {
  Records_ = nullptr;
  for (size_t i = 0; i < Count(); ++i) ItemAt(i)->Rebind(NoRecord());
}

void TLcfgMapEvents::DumpState(TJsonObject& dump) const {
  std::string list = "[";
  for (size_t i = 0; i < Count(); ++i) {
    const TLcfgEventItem& event = *ItemAt(i);
    TJsonObject item;
    item.AddInt("id", event.Id());
    item.AddInt("x", event.X);
    item.AddInt("y", event.Y);
    item.AddText("direction", kDirectionWords[event.Direction % kDirectionWords.size()]);
    item.AddInt("page", event.PageNumber());
    item.AddBool("running", event.Running);
    if (i > 0) list += ", ";
    list += item.Inline();
  }
  dump.AddJson("events", list + "]");
}

// A save's events are read before their map file is open: they wait on an empty record.
std::unique_ptr<TCatalogItem> TLcfgMapEvents::CreateItem(int32_t id) const {
  if (!Map_ || !Game_) throw std::logic_error("LGD_Event: the map's events are not bound");
  const TLcfEventItem* record = Records_ ? Records_->Find(id) : nullptr;
  return std::make_unique<TLcfgEventItem>(id, record ? *record : NoRecord(), *Map_, *Game_);
}

namespace {
using CE = TLcfgCommonEventItem;
constexpr TCatalogVarData kCommonEventFields[] = {
    RecordField<&CE::Scripter>(1, "Scripter"),
};
static_assert(IsFieldTable(kCommonEventFields));
}  // namespace

TLcfgCommonEventItem::TLcfgCommonEventItem(int32_t id, const TLcfCommonEvent& records,
                                           IEventGame& game)
    : TCatalogItem(id), Records_(records), Game_(game) {
  Clear();
}

std::span<const TCatalogVarData> TLcfgCommonEventItem::Fields() const {
  return kCommonEventFields;
}

void TLcfgCommonEventItem::Clear() {
  TCatalogItem::Clear();
  Scripter.Reset();
}

const TLcfCommonEventItem* TLcfgCommonEventItem::Allowed() const {
  const TLcfCommonEventItem* record = Record();
  if (!record || (record->SwitchCondition && !Game_.SwitchOn(record->Switch))) return nullptr;
  return record;
}

bool TLcfgCommonEventItem::WantsAutoStart() const {
  const TLcfCommonEventItem* record = Allowed();
  return record && record->Trigger == kTriggerAutoStart && !EndOnly(record->Script);
}

void TLcfgCommonEventItem::ParallelStep() {
  const TLcfCommonEventItem* record = Allowed();
  // A script that does nothing is never started, so no step runs past its end.
  if (!record || record->Trigger != kTriggerParallel || EndOnly(record->Script)) return;
  if (!Scripter.IsRunning()) Scripter.StartScript(0, SnapshotOf(record->Script));
  Game_.ParallelStep(Scripter);
}

void TLcfgCommonEvent::Reset() {
  Clear();
  AddMissing();
}

void TLcfgCommonEvent::AddMissing() {
  for (size_t i = 0; i < Records_.Count(); ++i) ItemById(Records_.ItemAt(i)->Id());
}

const TLcfgCommonEventItem* TLcfgCommonEvent::FirstAutoStart() const {
  for (size_t i = 0; i < Count(); ++i)
    if (ItemAt(i)->WantsAutoStart()) return ItemAt(i);
  return nullptr;
}

void TLcfgCommonEvent::ParallelSteps() {
  for (size_t i = 0; i < Count(); ++i) ItemAt(i)->ParallelStep();
}

void TLcfgCommonEvent::ForgetEventIds() {
  for (size_t i = 0; i < Count(); ++i) ItemAt(i)->Scripter.ForgetEventIds();
}

std::unique_ptr<TCatalogItem> TLcfgCommonEvent::CreateItem(int32_t id) const {
  return std::make_unique<TLcfgCommonEventItem>(id, Records_, Game_);
}

}  // namespace zenval
