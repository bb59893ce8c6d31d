#include "tools/DataCheck.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ByteReader.h"
#include "common/ErrorPlace.h"
#include "common/TextEncoding.h"
#include "data/DataBaseObj.h"
#include "data/GameCodePage.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/GameEncoding.h"
#include "files/IniFile.h"
#include "files/ResourceLookup.h"
#include "files/Settings.h"
#include "graphics/AuroraSheet.h"

namespace zenval {
namespace {

class TReport {
 public:
  explicit TReport(std::ostream& out) : Out_(out) {}

  // place is empty for a problem of the whole file. Names from the game reach the terminal
  // with their control characters escaped.
  void Problem(std::string_view file, const std::string& place, const std::string& what) {
    std::string line = std::string(file) + ": ";
    if (!place.empty()) line += place + ": ";
    Out_ << EscapeControls(line + what) << '\n';
    ++Count_;
  }
  bool Clean() const { return Count_ == 0; }

 private:
  std::ostream& Out_;
  int Count_ = 0;
};

enum class TRecordKind : uint8_t {
  Switch,
  Variable,
  CommonEvent,
  Troop,
  ChipSet,
  Map,
  Actor,
  Class,
  Skill,
  Item,
  Enemy,
  State,
  Attribute,
  Animation,
  BattleCommand,
  BattleGraphic,
};

// Records First … Last of one kind (a single record when both are equal).
struct TReference {
  // First must not be above Last: CheckReference would treat such a range as empty and report
  // nothing.
  TRecordKind Kind;
  int32_t First;
  int32_t Last;
};

const char* KindName(TRecordKind kind) {
  switch (kind) {
    case TRecordKind::Switch:
      return "switch";
    case TRecordKind::Variable:
      return "variable";
    case TRecordKind::CommonEvent:
      return "common event";
    case TRecordKind::Troop:
      return "troop";
    case TRecordKind::ChipSet:
      return "chipset";
    case TRecordKind::Map:
      return "map";
    case TRecordKind::Actor:
      return "actor";
    case TRecordKind::Class:
      return "class";
    case TRecordKind::Skill:
      return "skill";
    case TRecordKind::Item:
      return "item";
    case TRecordKind::Enemy:
      return "enemy";
    case TRecordKind::State:
      return "state";
    case TRecordKind::Attribute:
      return "attribute";
    case TRecordKind::Animation:
      return "animation";
    case TRecordKind::BattleCommand:
      return "battle command";
    case TRecordKind::BattleGraphic:
      return "battle graphic set";
  }
  return "";
}

struct TGame {
  TGame(const std::string& folder, std::ostream& out)
      : Lookup(std::filesystem::absolute(folder).string(), ""), Report(out) {}

  TResourceLookup Lookup;
  TTextEncoding Encoding;
  TLcfDataBase DataBase;
  TLcfMapTree MapTree;
  TReport Report;
};

// A map of the tree with a file of its own: not the root and not an area.
bool HasMapFile(const TLcfMapTreeItem& item) {
  return item.Id() > 0 && !item.IsArea();
}

bool Exists(const TGame& game, TRecordKind kind, int32_t id) {
  const TLcfDataBase& db = game.DataBase;
  switch (kind) {
    case TRecordKind::Switch:
      return db.Switches.Find(id) != nullptr;
    case TRecordKind::Variable:
      return db.Variables.Find(id) != nullptr;
    case TRecordKind::CommonEvent:
      return db.CommonEvents.Find(id) != nullptr;
    case TRecordKind::Troop:
      return db.Troops.Find(id) != nullptr;
    case TRecordKind::ChipSet:
      return db.ChipSets.Find(id) != nullptr;
    case TRecordKind::Map: {
      const TLcfMapTreeItem* item = game.MapTree.Find(id);
      return item != nullptr && HasMapFile(*item);
    }
    case TRecordKind::Actor:
      return db.Actors.Find(id) != nullptr;
    case TRecordKind::Class:
      return db.Classes.Find(id) != nullptr;
    case TRecordKind::Skill:
      return db.Skills.Find(id) != nullptr;
    case TRecordKind::Item:
      return db.Items.Find(id) != nullptr;
    case TRecordKind::Enemy:
      return db.Enemies.Find(id) != nullptr;
    case TRecordKind::State:
      return db.States.Find(id) != nullptr;
    case TRecordKind::Attribute:
      return db.Attributes.Find(id) != nullptr;
    case TRecordKind::Animation:
      return db.Animations.Find(id) != nullptr;
    case TRecordKind::BattleCommand:
      return db.BattleLayout.Commands.Find(id) != nullptr;
    case TRecordKind::BattleGraphic:
      return db.BattlerAnimations.Find(id) != nullptr;
  }
  return false;
}

// Reports the first number of the range that names no record. A table holds no more than its
// count of consecutive numbers, so the loop ends soon whatever the range.
void CheckReference(TGame& game, std::string_view file, const std::string& place,
                    const TReference& reference) {
  // The counter has 64 bits because Last can be 2147483647, where a 32-bit counter would overflow
  // on its last step. With switches 1 to 100 and the range 1 to 2147483647, the loop stops at 101.
  for (int64_t id = reference.First; id <= reference.Last; ++id) {
    if (Exists(game, reference.Kind, static_cast<int32_t>(id))) continue;
    // Returning after the first gap keeps a wide range to one line in the report.
    game.Report.Problem(
        file, place,
        std::string(KindName(reference.Kind)) + " " + std::to_string(id) + " does not exist");
    return;
  }
}

void CheckSingle(TGame& game, std::string_view file, const std::string& place, TRecordKind kind,
                 int32_t id) {
  CheckReference(game, file, place, {kind, id, id});
}

std::string ResourceText(const TGame& game, TResourceFolder folder, const std::string& name) {
  return std::string(ResourceFolderName(folder)) + " \"" + game.Encoding.ToUtf8(name) + "\"";
}

// The file of the resource, or empty after reporting that there is none. An empty name
// chooses no resource.
std::string FindResource(TGame& game, std::string_view file, const std::string& place,
                         const std::string& name, TResourceFolder folder) {
  if (name.empty()) return "";
  std::string path = game.Lookup.FindResource(name, folder);
  if (path.empty())
    game.Report.Problem(file, place, ResourceText(game, folder, name) + " not found");
  return path;
}

// A picture is read as the player reads it into a sheet, which takes only 8-bit pictures.
void CheckPicture(TGame& game, std::string_view file, const std::string& place,
                  const std::string& name, TResourceFolder folder) {
  const std::string path = FindResource(game, file, place, name, folder);
  if (path.empty()) return;
  try {
    TAuroraSheet sheet;
    sheet.LoadFromFile(path, Point{0, 0}, true);
  } catch (const std::exception& error) {
    game.Report.Problem(file, place,
                        ResourceText(game, folder, name) + " cannot be read: " + error.what());
  }
}

// The player refuses to start without the skin and the title picture, and to show the game
// over without its picture.
void CheckRequiredPicture(TGame& game, const std::string& place, const std::string& name,
                          TResourceFolder folder) {
  if (name.empty())
    game.Report.Problem(kDataBaseFileName, place, "no picture is chosen");
  else
    CheckPicture(game, kDataBaseFileName, place, name, folder);
}

void CheckSound(TGame& game, std::string_view file, const std::string& place,
                const TLcfSoundBase& sound, TResourceFolder folder) {
  if (sound.Name != kSilenceName) FindResource(game, file, place, sound.Name, folder);
}

// --- scripts ---

constexpr int32_t kCallCommonEvent = 1005;
constexpr int32_t kControlSwitches = 10210;
constexpr int32_t kControlVariables = 10220;
constexpr int32_t kStartBattle = 10710;
constexpr int32_t kCallEvent = 12330;

// The switches or variables that p0 … p2 choose: one by number, a range, or one by a variable.
void AddTarget(const TLcfEventScriptLine& line, TRecordKind kind, std::vector<TReference>& out) {
  const int32_t a = line.Param(1);
  const int32_t b = line.Param(2);
  switch (line.Param(0)) {
    case 0:
      out.push_back({kind, a, a});
      break;
    case 1:
      // The two ends may be stored in either order. Without min and max, a range from 5 to 2 would
      // count as empty in CheckReference instead of being checked as 2 to 5.
      out.push_back({kind, std::min(a, b), std::max(a, b)});
      break;
    case 2:
      // The number of the target is only known in play, so whatever the kind, the variable that
      // holds it is what can be checked. Other values of p0 add nothing.
      out.push_back({TRecordKind::Variable, a, a});
      break;
  }
}

// The records that a line of the commands we check names by number; none for other commands.
std::vector<TReference> LineReferences(const TLcfEventScriptLine& line) {
  std::vector<TReference> out;
  switch (line.Code) {
    case kCallCommonEvent:
      out.push_back({TRecordKind::CommonEvent, line.Param(0), line.Param(0)});
      break;
    case kControlSwitches:
      AddTarget(line, TRecordKind::Switch, out);
      break;
    // One line can give two references, the target and the operand. With p0 = 1, p1 = 2, p2 = 4,
    // p4 = 1 and p5 = 9 the result is variables 2 to 4 and variable 9.
    case kControlVariables:
      AddTarget(line, TRecordKind::Variable, out);
      // Operands 1 and 2 read the variable p5 (directly or as a pointer).
      if (line.Param(4) == 1 || line.Param(4) == 2)
        out.push_back({TRecordKind::Variable, line.Param(5), line.Param(5)});
      break;
    case kStartBattle:
      // p0 tells how p1 is read: 0 makes it a troop number, 1 the number of a variable. Any other
      // value names no record here.
      if (line.Param(0) == 0) out.push_back({TRecordKind::Troop, line.Param(1), line.Param(1)});
      if (line.Param(0) == 1) out.push_back({TRecordKind::Variable, line.Param(1), line.Param(1)});
      break;
    case kCallEvent:
      // Only p0 = 0 names a common event; the other forms of the command give no reference.
      if (line.Param(0) == 0)
        out.push_back({TRecordKind::CommonEvent, line.Param(1), line.Param(1)});
      break;
  }
  return out;
}

// Lines are counted from 1, as an editor shows them.
void CheckScript(TGame& game, std::string_view file, const std::string& place,
                 const TLcfEventScriptList& script) {
  for (size_t index = 0; index < script.Count(); ++index) {
    const std::string linePlace = place + " line " + std::to_string(index + 1);
    for (const TReference& reference : LineReferences(script.Line(index)))
      CheckReference(game, file, linePlace, reference);
  }
}

// --- files ---

// Runs load; reports a missing file or the loader's message, at the chunk where it failed.
// Whether it loaded.
bool LoadDataFile(TReport& report, std::string_view file, const std::string& path,
                  const std::function<void()>& load) {
  if (!std::filesystem::is_regular_file(path)) {
    report.Problem(file, "", "missing");
    return false;
  }
  try {
    load();
    return true;
  } catch (const std::exception& error) {
    report.Problem(file, ErrorChunkPath(ErrorPlaces(std::current_exception())),
                   std::string("cannot be loaded: ") + error.what());
    return false;
  }
}

// Finds the layers by their names in the map's field catalog, so their chunk numbers are not
// repeated here.
bool IsLayerField(const TLcfMap& map, int32_t chunkId) {
  const auto fields = map.Fields();
  return std::any_of(fields.begin(), fields.end(), [chunkId](const TCatalogVarData& field) {
    return field.ChunkId == chunkId && (std::string_view(field.Name) == "LowerLayer" ||
                                        std::string_view(field.Name) == "UpperLayer");
  });
}

// Loading sizes both layers to the map and quietly keeps the default tiles for a layer chunk
// of another length, so the stored chunks are measured here. An absent chunk means the default
// layer and is no problem.
void CheckStoredLayers(TReport& report, std::string_view file, std::span<const uint8_t> bytes,
                       const TLcfMap& map) {
  // A tile takes two bytes: a map of 20 x 15 needs 2 * 20 * 15 = 600. Starting with size_t{2}
  // makes the whole product a size_t, so large sizes do not overflow an int.
  const size_t expected =
      size_t{2} * static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height);
  TByteReader reader(bytes);
  // Walks the same bytes that LoadUnit has just accepted: the signature first, then number, length
  // and payload of each chunk until the end or a chunk number of 0.
  ReadString(reader);
  while (!reader.AtEnd()) {
    const int32_t chunkId = ReadInt(reader);
    if (chunkId == 0) break;
    const size_t length = ReadCount(reader, 1);
    // Only the length matters, so the payload is skipped. This comes before the comparison so that
    // the reader stands at the next chunk whatever is reported. A layer of 598 bytes in a 20 x 15
    // map is reported as 299 tiles.
    reader.Skip(length);
    if (IsLayerField(map, chunkId) && length != expected)
      report.Problem(file, "layer chunk " + std::to_string(chunkId),
                     std::to_string(length / 2) + " tiles stored for a map of " +
                         std::to_string(map.Width) + " x " + std::to_string(map.Height));
  }
}

void CheckEventPage(TGame& game, std::string_view file, const std::string& place,
                    const TLcfEventPageItem& page) {
  const TLcfEventCondition& condition = page.Condition;
  if (condition.Flags & TLcfEventCondition::kSwitchA)
    CheckSingle(game, file, place + " condition", TRecordKind::Switch, condition.SwitchA);
  if (condition.Flags & TLcfEventCondition::kSwitchB)
    CheckSingle(game, file, place + " condition", TRecordKind::Switch, condition.SwitchB);
  if (condition.Flags & TLcfEventCondition::kVariable)
    CheckSingle(game, file, place + " condition", TRecordKind::Variable, condition.Variable);
  CheckPicture(game, file, place, page.CharSetName, TResourceFolder::CharSet);
  CheckScript(game, file, place, page.Script);
}

void CheckMap(TGame& game, int32_t id) {
  const std::string file = MapFileName(id);
  const std::string path = game.Lookup.GameFilePath(file);
  std::vector<uint8_t> bytes;
  TLcfMap map;
  const bool loaded = LoadDataFile(game.Report, file, path, [&] {
    bytes = ReadFileBytes(path, kMaxMapBytes);
    TByteReader reader(bytes);
    map.LoadUnit(reader);
  });
  if (!loaded) return;
  CheckSingle(game, file, "", TRecordKind::ChipSet, map.ChipSet);
  CheckStoredLayers(game.Report, file, bytes, map);
  if (map.UsePanorama)
    CheckPicture(game, file, "panorama", map.PanoramaName, TResourceFolder::Panorama);
  for (size_t e = 0; e < map.Events.Count(); ++e) {
    const TLcfEventItem& event = *map.Events.ItemAt(e);
    for (size_t p = 0; p < event.Pages.Count(); ++p) {
      const TLcfEventPageItem& page = *event.Pages.ItemAt(p);
      CheckEventPage(game, file,
                     "event " + std::to_string(event.Id()) + " page " + std::to_string(page.Id()),
                     page);
    }
  }
}

// --- the map tree ---

// Whether the parent chain from the map comes back to it.
bool OnParentCycle(const TLcfMapTree& tree, int32_t id) {
  // With 3 under 5 and 5 under 3, a start at 3 goes to 5 and back to 3, so the answer is true. A
  // map 4 under 3 enters that loop but is not part of it and would circle forever; the limit of
  // Count steps ends the walk with false. So only the maps that form the loop are reported. A map
  // that is its own parent is found in the first step.
  int32_t at = id;
  for (size_t step = 0; step < tree.Count(); ++step) {
    const TLcfMapTreeItem* item = tree.Find(at);
    if (item == nullptr) return false;
    at = item->Parent;
    if (at == id) return true;
  }
  return false;
}

void CheckTreeItem(TGame& game, const TLcfMapTreeItem& item) {
  const std::string place = "map " + std::to_string(item.Id());
  if (item.Parent != 0 && game.MapTree.Find(item.Parent) == nullptr)
    game.Report.Problem(kMapTreeFileName, place,
                        "parent map " + std::to_string(item.Parent) + " does not exist");
  if (OnParentCycle(game.MapTree, item.Id()))
    game.Report.Problem(kMapTreeFileName, place, "its parent chain leads back to it");
  for (size_t index = 0; index < item.Encounters.Count(); ++index)
    CheckSingle(game, kMapTreeFileName, place + " encounter", TRecordKind::Troop,
                item.Encounters.ItemAt(index)->Troop);
  if (item.MusicSetting == 2)
    CheckSound(game, kMapTreeFileName, place, item.Music, TResourceFolder::Music);
  if (item.BackdropSetting == 2)
    CheckPicture(game, kMapTreeFileName, place, item.BackdropName, TResourceFolder::Backdrop);
}

// The party must start somewhere; a vehicle with start map 0 is not placed.
void CheckStartPositions(TGame& game) {
  // The order must match the numbers StartMap takes: 0 for the party, then boat, ship and airship.
  static constexpr const char* kWho[] = {"party", "boat", "ship", "airship"};
  const TLcfMapStartPosition& start = game.MapTree.StartPosition;
  // The loop below skips every start map of 0, so a party without one is reported here and just
  // once.
  if (start.StartMap(0) == 0)
    game.Report.Problem(kMapTreeFileName, "start position", "the party has no start map");
  for (int32_t who = 0; who < 4; ++who) {
    if (start.StartMap(who) != 0)
      CheckSingle(game, kMapTreeFileName, std::string(kWho[who]) + " start", TRecordKind::Map,
                  start.StartMap(who));
  }
}

void CheckMapTree(TGame& game) {
  for (size_t index = 0; index < game.MapTree.Count(); ++index) {
    const TLcfMapTreeItem& item = *game.MapTree.ItemAt(index);
    if (item.Id() != 0) CheckTreeItem(game, item);  // the root is the game itself
  }
  CheckStartPositions(game);
}

// --- the database ---

constexpr std::pair<TLcfMusic TLcfSystem::*, const char*> kSystemMusics[] = {
    {&TLcfSystem::TitleMusic, "title music"},     {&TLcfSystem::BattleMusic, "battle music"},
    {&TLcfSystem::VictoryMusic, "victory music"}, {&TLcfSystem::InnMusic, "inn music"},
    {&TLcfSystem::BoatMusic, "boat music"},       {&TLcfSystem::ShipMusic, "ship music"},
    {&TLcfSystem::AirshipMusic, "airship music"}, {&TLcfSystem::GameOverMusic, "game-over music"},
};

// Pairs a member pointer with the name the report uses as the place. CheckSystem walks this table
// and the one for music, so a sound missing here is not checked.
constexpr std::pair<TLcfSound TLcfSystem::*, const char*> kSystemSounds[] = {
    {&TLcfSystem::CursorSound, "cursor sound"},
    {&TLcfSystem::DecisionSound, "decision sound"},
    {&TLcfSystem::CancelSound, "cancel sound"},
    {&TLcfSystem::BuzzerSound, "buzzer sound"},
    {&TLcfSystem::BattleStartSound, "battle-start sound"},
    {&TLcfSystem::EscapeSound, "escape sound"},
    {&TLcfSystem::EnemyAttackSound, "enemy-attack sound"},
    {&TLcfSystem::EnemyDamageSound, "enemy-damage sound"},
    {&TLcfSystem::ActorDamageSound, "actor-damage sound"},
    {&TLcfSystem::EvasionSound, "evasion sound"},
    {&TLcfSystem::EnemyDeathSound, "enemy-death sound"},
    {&TLcfSystem::ItemSound, "item sound"},
};

void CheckSystem(TGame& game) {
  const TLcfSystem& system = game.DataBase.System;
  CheckRequiredPicture(game, "system graphic", system.SystemName, TResourceFolder::System);
  CheckRequiredPicture(game, "title picture", system.TitleName, TResourceFolder::Title);
  CheckRequiredPicture(game, "game-over picture", system.GameOverName, TResourceFolder::GameOver);
  for (const auto& [music, place] : kSystemMusics)
    CheckSound(game, kDataBaseFileName, place, system.*music, TResourceFolder::Music);
  for (const auto& [sound, place] : kSystemSounds)
    CheckSound(game, kDataBaseFileName, place, system.*sound, TResourceFolder::Sound);
}

void CheckTroop(TGame& game, const TLcfMonGroupItem& troop) {
  for (size_t index = 0; index < troop.BattlePages.Count(); ++index) {
    const TLcfBattleEventPageItem& page = *troop.BattlePages.ItemAt(index);
    const std::string place =
        "troop " + std::to_string(troop.Id()) + " page " + std::to_string(page.Id());
    const TLcfBattleEventTrigger& trigger = page.Trigger;
    // As with event pages, a number counts only when its flag is set.
    if (trigger.Flags & TLcfBattleEventTrigger::kSwitchA)
      CheckSingle(game, kDataBaseFileName, place + " condition", TRecordKind::Switch,
                  trigger.SwitchA);
    if (trigger.Flags & TLcfBattleEventTrigger::kSwitchB)
      CheckSingle(game, kDataBaseFileName, place + " condition", TRecordKind::Switch,
                  trigger.SwitchB);
    if (trigger.Flags & TLcfBattleEventTrigger::kVariable)
      CheckSingle(game, kDataBaseFileName, place + " condition", TRecordKind::Variable,
                  trigger.Variable);
    CheckScript(game, kDataBaseFileName, place, page.Script);
  }
}

// --- the battle tables ---

// Where a field of a record of a table is: "skill 2 Animation".
std::string FieldPlace(const char* table, int32_t id, const char* field) {
  return std::string(table) + " " + std::to_string(id) + " " + field;
}

void CheckField(TGame& game, const std::string& place, TRecordKind kind, int32_t id) {
  CheckSingle(game, kDataBaseFileName, place, kind, id);
}

// The first state or attribute that a set lists and the table lacks.
void CheckSet(TGame& game, const std::string& place, TRecordKind kind,
              const std::vector<uint8_t>& set) {
  for (size_t index = 0; index < set.size(); ++index) {
    const auto id = static_cast<int32_t>(index + 1);
    if (set[index] == 0 || Exists(game, kind, id)) continue;
    CheckField(game, place, kind, id);
    return;
  }
}

// An animation of 0 shows nothing.
void CheckAnimationReference(TGame& game, const std::string& place, int32_t animation) {
  if (animation != 0) CheckField(game, place, TRecordKind::Animation, animation);
}

void CheckLearnedSkills(TGame& game, const std::string& place, const TLcfPlayerLearning& skills) {
  for (size_t index = 0; index < skills.Count(); ++index)
    CheckField(game, place, TRecordKind::Skill, skills.ItemAt(index)->Skill);
}

void CheckActorOrClass(TGame& game, const char* table, const TLcfActorClassItem& record) {
  CheckField(game, FieldPlace(table, record.Id(), "BattleGraphic"), TRecordKind::BattleGraphic,
             record.BattleGraphic);
  CheckLearnedSkills(game, FieldPlace(table, record.Id(), "Skills"), record.Skills);
  for (int32_t index = 0; index < kCommandsRead; ++index)
    if (record.CommandAt(index) != kNoCommand)
      CheckField(game, FieldPlace(table, record.Id(), "BattleCommands"), TRecordKind::BattleCommand,
                 record.CommandAt(index));
}

void CheckActor(TGame& game, const TLcfPlayerItem& actor) {
  const auto place = [&](const char* field) { return FieldPlace("actor", actor.Id(), field); };
  CheckActorOrClass(game, "actor", actor);
  CheckPicture(game, kDataBaseFileName, place("CharSetName"), actor.CharSetName,
               TResourceFolder::CharSet);
  CheckPicture(game, kDataBaseFileName, place("FaceName"), actor.FaceName,
               TResourceFolder::FaceSet);
  if (actor.InitialClass != 0)
    CheckField(game, place("InitialClass"), TRecordKind::Class, actor.InitialClass);
  CheckAnimationReference(game, place("UnarmedAnimation"), actor.UnarmedAnimation);
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (actor.InitialEquipmentAt(slot) != 0)
      CheckField(game, place("InitialEquipment"), TRecordKind::Item,
                 actor.InitialEquipmentAt(slot));
}

void CheckSkill(TGame& game, const TLcfSkillItem& skill) {
  const auto place = [&](const char* field) { return FieldPlace("skill", skill.Id(), field); };
  if (skill.SkillType == kSkillSwitch)
    CheckField(game, place("Switch"), TRecordKind::Switch, skill.Switch);
  if (skill.IsNormalSkill()) CheckAnimationReference(game, place("Animation"), skill.Animation);
  CheckSound(game, kDataBaseFileName, place("Sound"), skill.Sound, TResourceFolder::Sound);
  CheckSet(game, place("States"), TRecordKind::State, skill.States);
  CheckSet(game, place("Attribs"), TRecordKind::Attribute, skill.Attribs);
}

void CheckItem(TGame& game, const TLcfItemItem& item) {
  const auto place = [&](const char* field) { return FieldPlace("item", item.Id(), field); };
  const bool castsSkill = item.ItemType == kItemBook || item.ItemType == kItemSpecial ||
                          ((item.IsWeapon() || item.IsArmour()) && item.InvokeSkill);
  if (castsSkill) CheckField(game, place("Skill"), TRecordKind::Skill, item.Skill);
  if (item.ItemType == kItemSwitch)
    CheckField(game, place("Switch"), TRecordKind::Switch, item.Switch);
  if (item.IsWeapon()) CheckAnimationReference(game, place("Animation"), item.Animation);
  CheckSet(game, place("States"), TRecordKind::State, item.States);
  CheckSet(game, place("Attribs"), TRecordKind::Attribute, item.Attribs);
}

void CheckEnemy(TGame& game, const TLcfMonsterItem& enemy) {
  const auto place = [&](const char* field) { return FieldPlace("enemy", enemy.Id(), field); };
  CheckPicture(game, kDataBaseFileName, place("GraphicName"), enemy.GraphicName,
               TResourceFolder::Monster);
  if (enemy.DropItem != 0) CheckField(game, place("DropItem"), TRecordKind::Item, enemy.DropItem);
  for (size_t index = 0; index < enemy.Actions.Count(); ++index) {
    const TLcfMonsterActItem& action = *enemy.Actions.ItemAt(index);
    const std::string at = place("Actions") + " " + std::to_string(action.Id());
    if (action.ActionKind == kEnemyActSkill)
      CheckField(game, at + " Skill", TRecordKind::Skill, action.Skill);
    if (action.ActionKind == kEnemyActTransform)
      CheckField(game, at + " TransformInto", TRecordKind::Enemy, action.TransformInto);
  }
}

void CheckBattleAnimation(TGame& game, const TLcfAnimationItem& animation) {
  const std::string place = FieldPlace("animation", animation.Id(), "FileName");
  CheckPicture(game, kDataBaseFileName, place, animation.FileName,
               animation.LargeCells ? TResourceFolder::Battle2 : TResourceFolder::Battle);
  for (size_t index = 0; index < animation.Timings.Count(); ++index)
    CheckSound(game, kDataBaseFileName, FieldPlace("animation", animation.Id(), "Timings"),
               animation.Timings.ItemAt(index)->Sound, TResourceFolder::Sound);
}

void CheckBattleGraphics(TGame& game, const TLcfAnimation2Item& set) {
  for (size_t index = 0; index < set.Poses.Count(); ++index) {
    const TLcfBattleMyCharacterItem& pose = *set.Poses.ItemAt(index);
    const std::string place =
        FieldPlace("battle graphic set", set.Id(), "Poses") + " " + std::to_string(pose.Id());
    CheckPicture(game, kDataBaseFileName, place, pose.FileName, TResourceFolder::BattleCharSet);
    if (pose.Kind != 0) CheckAnimationReference(game, place + " Animation", pose.Animation);
  }
  for (size_t index = 0; index < set.Weapons.Count(); ++index) {
    const TLcfCBAWeaponItem& weapon = *set.Weapons.ItemAt(index);
    CheckPicture(
        game, kDataBaseFileName,
        FieldPlace("battle graphic set", set.Id(), "Weapons") + " " + std::to_string(weapon.Id()),
        weapon.FileName, TResourceFolder::BattleWeapon);
  }
}

void CheckTroopMembers(TGame& game, const TLcfMonGroupItem& troop) {
  for (size_t index = 0; index < troop.Members.Count(); ++index)
    CheckField(game, FieldPlace("troop", troop.Id(), "Members"), TRecordKind::Enemy,
               troop.Members.ItemAt(index)->Enemy);
}

void CheckBattleLayout(TGame& game) {
  const TLcfBattle& layout = game.DataBase.BattleLayout;
  if (layout.ContinueAfterDefeat != 0)
    CheckField(game, "battle layout DefeatCommonEvent", TRecordKind::CommonEvent,
               layout.DefeatCommonEvent);
  if (layout.ContinueAfterDefeat != 0 && layout.DefeatTeleport)
    CheckField(game, "battle layout DefeatMap", TRecordKind::Map, layout.DefeatMap);
}

template <class Table, class Check>
void CheckEach(TGame& game, const Table& table, Check check) {
  for (size_t index = 0; index < table.Count(); ++index) check(game, *table.ItemAt(index));
}

void CheckBattleTables(TGame& game) {
  const TLcfDataBase& db = game.DataBase;
  CheckEach(game, db.Actors, CheckActor);
  CheckEach(game, db.Classes,
            [](TGame& g, const TLcfJobItem& job) { CheckActorOrClass(g, "class", job); });
  CheckEach(game, db.Skills, CheckSkill);
  CheckEach(game, db.Items, CheckItem);
  CheckEach(game, db.Enemies, CheckEnemy);
  CheckEach(game, db.Troops, CheckTroopMembers);
  CheckEach(game, db.Terrains, [](TGame& g, const TLcfGroundItem& terrain) {
    if (terrain.BackdropType != 1)
      CheckPicture(g, kDataBaseFileName, FieldPlace("terrain", terrain.Id(), "BackdropName"),
                   terrain.BackdropName, TResourceFolder::Backdrop);
    CheckSound(g, kDataBaseFileName, FieldPlace("terrain", terrain.Id(), "FootstepSound"),
               terrain.FootstepSound, TResourceFolder::Sound);
  });
  CheckEach(game, db.Animations, CheckBattleAnimation);
  CheckEach(game, db.BattlerAnimations, CheckBattleGraphics);
  CheckBattleLayout(game);
}

void CheckDataBase(TGame& game) {
  const TLcfDataBase& db = game.DataBase;
  for (size_t index = 0; index < db.ChipSets.Count(); ++index) {
    const TLcfChipSetItem& chipSet = *db.ChipSets.ItemAt(index);
    CheckPicture(game, kDataBaseFileName, "chipset " + std::to_string(chipSet.Id()),
                 chipSet.GraphicName, TResourceFolder::ChipSet);
  }
  CheckSystem(game);
  for (size_t index = 0; index < db.CommonEvents.Count(); ++index) {
    const TLcfCommonEventItem& event = *db.CommonEvents.ItemAt(index);
    const std::string place = "common event " + std::to_string(event.Id());
    if (event.SwitchCondition)
      CheckSingle(game, kDataBaseFileName, place + " condition", TRecordKind::Switch, event.Switch);
    CheckScript(game, kDataBaseFileName, place, event.Script);
  }
  for (size_t index = 0; index < db.Troops.Count(); ++index)
    CheckTroop(game, *db.Troops.ItemAt(index));
  CheckBattleTables(game);
}

// The code page as the player chooses it, on the report's first line; names in the wrong one
// would be reported as missing.
void ChooseGameEncoding(TGame& game, std::ostream& report) {
  const TEncodingChoice choice = zenval::ChooseGameEncoding(
      std::nullopt, LoadSettings(), TIniFile::FromFile(game.Lookup.GameFilePath("ZENVAL_RT.ini")),
      game.DataBase, game.MapTree,
      [&game](const std::string& notice) { game.Report.Problem("encoding", "", notice); });
  game.Encoding = choice.Encoding;
  game.Lookup.SetEncoding(choice.Encoding);
  report << "text: code page " << choice.Encoding.Name() << " ("
         << EncodingSourceName(choice.Source) << ")\n";
}

}  // namespace

int CheckGame(const std::string& folder, std::ostream& report) {
  TGame game(folder, report);
  const std::string dbPath = game.Lookup.GameFilePath(kDataBaseFileName);
  const std::string treePath = game.Lookup.GameFilePath(kMapTreeFileName);
  const bool dbLoaded = LoadDataFile(game.Report, kDataBaseFileName, dbPath,
                                     [&] { game.DataBase.LoadFromFile(dbPath); });
  const bool treeLoaded = LoadDataFile(game.Report, kMapTreeFileName, treePath,
                                       [&] { game.MapTree.LoadFromFile(treePath); });
  // Every reference is checked against both files; without them the rest would be noise.
  if (!dbLoaded || !treeLoaded) return 1;
  ChooseGameEncoding(game, report);
  CheckDataBase(game);
  CheckMapTree(game);
  for (size_t index = 0; index < game.MapTree.Count(); ++index) {
    const TLcfMapTreeItem& item = *game.MapTree.ItemAt(index);
    if (HasMapFile(item)) CheckMap(game, item.Id());
  }
  return game.Report.Clean() ? 0 : 1;
}

}  // namespace zenval
