#include "tools/DataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/TextEncoding.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/AuroraPng.h"
#include "support/ImageSamples.h"
#include "support/PlayerRun.h"
#include "support/ScopedEnvironment.h"

namespace zenval {
namespace {

// A small game whose every reference holds and whose every resource exists, before a case
// breaks one thing.
struct TGameData {
  // The references below stay within ids 1 … 3 for switches and variables, so the cases take 4 or
  // above when they need one that is missing.
  TGameData() {
    for (int32_t id = 2; id <= 3; ++id) {
      db.Switches.ItemById(id);
      db.Variables.ItemById(id);
    }
    db.ChipSets.ItemById(1).GraphicName = "Tiles";
    db.System.SystemName = "Skin";
    db.System.TitleName = "Title";
    db.System.GameOverName = "End";
    db.System.TitleMusic.Name = "Theme";
    db.System.CursorSound.Name = "Move";
    TLcfCommonEventItem& common = db.CommonEvents.ItemById(1);
    common.SwitchCondition = true;
    common.Switch = 3;
    common.Script.Clear();
    // The CommonEventScript case raises the third parameter to 5, which makes the range 1 … 5 and
    // variable 4 the first one missing.
    common.Script.Add({10220, 0, "", {1, 1, 3, 0, 1, 2}});  // variables 1 … 3 := variable 2
    common.Script.Add({});

    tree.ItemById(0).Name = "Game";
    // No troop is set up in db by this constructor, so the clean case counts on a database having
    // troop 1 from the start.
    tree.ItemById(1).Encounters.ItemById(1).Troop = 1;
    TLcfMapTreeItem& area = tree.ItemById(2);
    // Being a child of map 1, the area closes a loop as soon as a case makes map 1 its child: 1 →
    // 2 → 1. ParentCycle then expects a message for both.
    area.Parent = 1;
    area.MapType = kMapTypeArea;  // no file of its own
    tree.StartPosition.PartyMap = 1;

    map.ChipSet = 1;
    TLcfEventPageItem& page = map.Events.ItemById(1).Pages.ItemById(1);
    // Both flags are set so that the page really depends on the switch and the variable given
    // next; two cases replace those ids by missing ones.
    page.Condition.Flags = TLcfEventCondition::kSwitchA | TLcfEventCondition::kVariable;
    page.Condition.SwitchA = 2;
    page.Condition.Variable = 3;
    page.CharSetName = "Hero";
    Script().Clear();
    Script().Add({});
  }

  // The reference leads into map itself, so an edit made through it is what Write saves later.
  TLcfEventScriptList& Script() { return map.Events.ItemById(1).Pages.ItemById(1).Script; }
  // Puts line before the end line of the map event's script.
  void AddLine(TLcfEventScriptLine line) {
    Script().Clear();
    Script().Add(std::move(line));
    Script().Add({});
  }

  void Write(const TempFolder& folder) {
    if (!Drop.contains(kDataBaseFileName)) db.SaveToFile(folder.File(kDataBaseFileName));
    if (!Drop.contains(kMapTreeFileName)) tree.SaveToFile(folder.File(kMapTreeFileName));
    if (!Drop.contains(MapFileName(1))) map.SaveToFile(folder.File(MapFileName(1)));
    for (const auto& [name, content] : Files) {
      if (Drop.contains(name)) continue;
      std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
      folder.Write(name, content);
    }
  }

  TLcfDataBase db;
  TLcfMapTree tree;
  TLcfMap map;
  // The resources: pictures the player reads, music and sounds that only have to exist.
  std::map<std::string, std::string> Files = [] {
    const std::vector<uint8_t> png = WritePng(SampleImage(4, 4, 8));
    const std::string picture(png.begin(), png.end());
    return std::map<std::string, std::string>{
        {"ChipSet/Tiles.png", picture}, {"System/Skin.png", picture},  {"Title/Title.png", picture},
        {"GameOver/End.png", picture},  {"CharSet/Hero.png", picture}, {"Music/Theme.mid", ""},
        {"Sound/Move.wav", ""}};
  }();
  std::set<std::string> Drop;  // files left unwritten
};

// One row of the table: a name for the test, the edit that breaks the game and the report that
// must follow.
struct TCheckCase {
  const char* Name;
  // Gets a freshly built game, so no case sees the edits of another.
  std::function<void(TGameData&)> Break;
  std::string Expected;  // the whole report
};

// GoogleTest finds this function by the argument's type and shows the case's name in its output;
// without it the raw bytes of the struct would be printed.
void PrintTo(const TCheckCase& c, std::ostream* out) {
  *out << c.Name;
}

// The name must be spelt exactly as Write compares it, folder included, as in "Sound/Move.wav";
// another spelling would leave the file in place.
void DropFile(TGameData& game, const char* name) {
  game.Drop.insert(name);
}

const TCheckCase kCases[] = {
    {"Clean", [](TGameData&) {}, ""},
    {"MissingDataBase", [](TGameData& g) { DropFile(g, kDataBaseFileName); },
     "ZENVAL_RT.ldb: missing\n"},
    {"MissingMapTree", [](TGameData& g) { DropFile(g, kMapTreeFileName); },
     "ZENVAL_RT.lmt: missing\n"},
    {"MissingMap", [](TGameData& g) { DropFile(g, "Map0001.lmu"); }, "Map0001.lmu: missing\n"},
    {"MapOfNoChipSet", [](TGameData& g) { g.map.ChipSet = 9; },
     "Map0001.lmu: chipset 9 does not exist\n"},
    {"ConditionSwitch",
     [](TGameData& g) { g.map.Events.ItemById(1).Pages.ItemById(1).Condition.SwitchA = 7; },
     "Map0001.lmu: event 1 page 1 condition: switch 7 does not exist\n"},
    {"ConditionVariable",
     [](TGameData& g) { g.map.Events.ItemById(1).Pages.ItemById(1).Condition.Variable = 8; },
     "Map0001.lmu: event 1 page 1 condition: variable 8 does not exist\n"},
    {"SwitchRange",
     [](TGameData& g) {
       g.AddLine({10210, 0, "", {1, 2, 9, 0}});
     },
     "Map0001.lmu: event 1 page 1 line 1: switch 4 does not exist\n"},
    {"SwitchByVariable",
     [](TGameData& g) {
       g.AddLine({10210, 0, "", {2, 5, 0, 0}});
     },
     "Map0001.lmu: event 1 page 1 line 1: variable 5 does not exist\n"},
    {"VariableOperand",
     [](TGameData& g) {
       g.AddLine({10220, 0, "", {0, 1, 0, 0, 2, 6}});
     },
     "Map0001.lmu: event 1 page 1 line 1: variable 6 does not exist\n"},
    {"CallCommonEvent",
     [](TGameData& g) {
       g.AddLine({1005, 0, "", {5}});
     },
     "Map0001.lmu: event 1 page 1 line 1: common event 5 does not exist\n"},
    {"CallEventCommon",
     [](TGameData& g) {
       g.AddLine({12330, 0, "", {0, 4, 0}});
     },
     "Map0001.lmu: event 1 page 1 line 1: common event 4 does not exist\n"},
    {"BattleTroop",
     [](TGameData& g) {
       g.AddLine({10710, 0, "", {0, 4, 0, 1, 0, 0}});
     },
     "Map0001.lmu: event 1 page 1 line 1: troop 4 does not exist\n"},
    {"CommonEventSwitch", [](TGameData& g) { g.db.CommonEvents.ItemById(1).Switch = 9; },
     "ZENVAL_RT.ldb: common event 1 condition: switch 9 does not exist\n"},
    {"CommonEventScript",
     [](TGameData& g) { g.db.CommonEvents.ItemById(1).Script.Line(0).Params[2] = 5; },
     "ZENVAL_RT.ldb: common event 1 line 1: variable 4 does not exist\n"},
    {"EncounterTroop", [](TGameData& g) { g.tree.ItemById(1).Encounters.ItemById(1).Troop = 6; },
     "ZENVAL_RT.lmt: map 1 encounter: troop 6 does not exist\n"},
    {"StartMapMissing", [](TGameData& g) { g.tree.StartPosition.PartyMap = 5; },
     "ZENVAL_RT.lmt: party start: map 5 does not exist\n"},
    {"StartMapArea", [](TGameData& g) { g.tree.StartPosition.BoatMap = 2; },
     "ZENVAL_RT.lmt: boat start: map 2 does not exist\n"},
    {"NoStartMap", [](TGameData& g) { g.tree.StartPosition.PartyMap = 0; },
     "ZENVAL_RT.lmt: start position: the party has no start map\n"},
    {"MissingParent", [](TGameData& g) { g.tree.ItemById(1).Parent = 4; },
     "ZENVAL_RT.lmt: map 1: parent map 4 does not exist\n"},
    {"ParentCycle", [](TGameData& g) { g.tree.ItemById(1).Parent = 2; },
     "ZENVAL_RT.lmt: map 1: its parent chain leads back to it\n"
     "ZENVAL_RT.lmt: map 2: its parent chain leads back to it\n"},
    {"LayerSize", [](TGameData& g) { g.map.UpperLayer.Resize(19, 15); },
     "Map0001.lmu: layer chunk 72: 285 tiles stored for a map of 20 x 15\n"},
    {"ChipSetGraphic", [](TGameData& g) { DropFile(g, "ChipSet/Tiles.png"); },
     "ZENVAL_RT.ldb: chipset 1: ChipSet \"Tiles\" not found\n"},
    {"SystemGraphic", [](TGameData& g) { DropFile(g, "System/Skin.png"); },
     "ZENVAL_RT.ldb: system graphic: System \"Skin\" not found\n"},
    {"TitlePicture", [](TGameData& g) { DropFile(g, "Title/Title.png"); },
     "ZENVAL_RT.ldb: title picture: Title \"Title\" not found\n"},
    {"GameOverPicture", [](TGameData& g) { DropFile(g, "GameOver/End.png"); },
     "ZENVAL_RT.ldb: game-over picture: GameOver \"End\" not found\n"},
    {"Music", [](TGameData& g) { DropFile(g, "Music/Theme.mid"); },
     "ZENVAL_RT.ldb: title music: Music \"Theme\" not found\n"},
    {"Sound", [](TGameData& g) { DropFile(g, "Sound/Move.wav"); },
     "ZENVAL_RT.ldb: cursor sound: Sound \"Move\" not found\n"},
    {"CharSet", [](TGameData& g) { DropFile(g, "CharSet/Hero.png"); },
     "Map0001.lmu: event 1 page 1: CharSet \"Hero\" not found\n"},
    {"SkillAnimation", [](TGameData& g) { g.db.Skills.ItemById(1).Animation = 5; },
     "ZENVAL_RT.ldb: skill 1 Animation: animation 5 does not exist\n"},
    {"SkillState",
     [](TGameData& g) {
       g.db.Skills.ItemById(1).States = {1, 0, 1};
     },
     "ZENVAL_RT.ldb: skill 1 States: state 3 does not exist\n"},
    {"BookSkill",
     [](TGameData& g) {
       TLcfItemItem& book = g.db.Items.ItemById(1);
       book.ItemType = kItemBook;
       book.Skill = 9;
     },
     "ZENVAL_RT.ldb: item 1 Skill: skill 9 does not exist\n"},
    {"ClassSkill", [](TGameData& g) { g.db.Classes.ItemById(1).Skills.ItemById(1).Skill = 8; },
     "ZENVAL_RT.ldb: class 1 Skills: skill 8 does not exist\n"},
    {"EnemyActionSkill",
     [](TGameData& g) {
       TLcfMonsterActItem& action = g.db.Enemies.ItemById(1).Actions.ItemById(1);
       action.ActionKind = kEnemyActSkill;
       action.Skill = 7;
     },
     "ZENVAL_RT.ldb: enemy 1 Actions 1 Skill: skill 7 does not exist\n"},
    {"TroopMember", [](TGameData& g) { g.db.Troops.ItemById(1).Members.ItemById(1).Enemy = 4; },
     "ZENVAL_RT.ldb: troop 1 Members: enemy 4 does not exist\n"},
    {"ActorCommand", [](TGameData& g) { g.db.Actors.ItemById(1).BattleCommands[0] = 3; },
     "ZENVAL_RT.ldb: actor 1 BattleCommands: battle command 3 does not exist\n"},
    {"EnemyPicture", [](TGameData& g) { g.db.Enemies.ItemById(1).GraphicName = "Slime"; },
     "ZENVAL_RT.ldb: enemy 1 GraphicName: Monster \"Slime\" not found\n"},
    {"AnimationSheet", [](TGameData& g) { g.db.Animations.ItemById(1).FileName = "Boom"; },
     "ZENVAL_RT.ldb: animation 1 FileName: Battle \"Boom\" not found\n"},
    {"BattlerSheet",
     [](TGameData& g) { g.db.BattlerAnimations.ItemById(1).Poses.ItemById(2).FileName = "Hero"; },
     "ZENVAL_RT.ldb: battle graphic set 1 Poses 2: BattleCharSet \"Hero\" not found\n"},
    {"NoSystemGraphic", [](TGameData& g) { g.db.System.SystemName.clear(); },
     "ZENVAL_RT.ldb: system graphic: no picture is chosen\n"},
    {"NoTitlePicture", [](TGameData& g) { g.db.System.TitleName.clear(); },
     "ZENVAL_RT.ldb: title picture: no picture is chosen\n"},
    {"NoGameOverPicture", [](TGameData& g) { g.db.System.GameOverName.clear(); },
     "ZENVAL_RT.ldb: game-over picture: no picture is chosen\n"},
    {"UndecodablePicture", [](TGameData& g) { g.Files["Title/Title.png"] = "\x89PNG\r\n\x1a\n"; },
     "ZENVAL_RT.ldb: title picture: Title \"Title\" cannot be read: Stream read error\n"},
    {"TruecolourPicture",
     [](TGameData& g) {
       const std::vector<uint8_t> png = WritePng(SampleImage(4, 4, 24));
       g.Files["CharSet/Hero.png"].assign(png.begin(), png.end());
     },
     "Map0001.lmu: event 1 page 1: CharSet \"Hero\" cannot be read: 画像フォーマットが不正です\n"},
    {"EmptyPicture", [](TGameData& g) { g.Files["ChipSet/Tiles.png"] = ""; },
     "ZENVAL_RT.ldb: chipset 1: ChipSet \"Tiles\" cannot be read: ビットマップが空です\n"},
};

class DataCheckTest : public testing::TestWithParam<TCheckCase> {};

TEST_P(DataCheckTest, ReportsExactlyTheBrokenThing) {
  TempFolder game;
  TempFolder package;  // empty, so that no runtime package of the user's finds anything
  ScopedEnvironment environment{{"ZENVAL_RTP", package.Path().c_str()}};
  TGameData data;
  GetParam().Break(data);
  data.Write(game);

  std::ostringstream report;
  const int result = CheckGame(game.Path(), report);
  // The code page comes first, once both data files have loaded.
  const std::string& expected = GetParam().Expected;
  const bool loads = expected.rfind("ZENVAL_RT.ldb: missing", 0) != 0 &&
                     expected.rfind("ZENVAL_RT.lmt: missing", 0) != 0;
  EXPECT_EQ(report.str(), (loads ? "text: code page 932 (detected)\n" : "") + expected);
  EXPECT_EQ(result, GetParam().Expected.empty() ? 0 : 1);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Games, DataCheckTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DataCheck, NamesTheCodePageAndFindsAndNamesResourcesInIt) {
  TempFolder game;
  TempFolder package;
  ScopedEnvironment environment{{"ZENVAL_RTP", package.Path().c_str()}};
  const TTextEncoding western = *TTextEncoding::Named("1252");
  TGameData data;
  data.db.System.SystemName = western.FromUtf8("Système").value();
  data.db.System.TitleName = western.FromUtf8("Château").value();
  data.db.Vocabulary.Text(114) = western.FromUtf8("Café").value();
  data.Files["System/Système.png"] = data.Files["System/Skin.png"];
  data.Drop = {"System/Skin.png", "Title/Title.png"};
  data.Write(game);

  std::ostringstream report;
  EXPECT_EQ(CheckGame(game.Path(), report), 1);
  EXPECT_EQ(report.str(),
            "text: code page 1252 (detected)\n"
            "ZENVAL_RT.ldb: title picture: Title \"Château\" not found\n");

  game.Write("ZENVAL_RT.ini", "[zenval]\nEncoding=1250\n");
  std::ostringstream named;
  CheckGame(game.Path(), named);
  EXPECT_EQ(named.str().rfind("text: code page 1250 (game ini)\n", 0), 0u) << named.str();
}

TEST(DataCheck, ReportsTheLoadersMessageAtTheChunkWhereItFailed) {
  const struct {
    const char* What;
    std::string DataBase;
    std::string Report;
  } cases[] = {
      {"a wrong signature", "\x0bNotDataBase",
       std::string("ZENVAL_RT.ldb: cannot be loaded: ") + kInvalidSignatureMessage + "\n"},
      {"a switch's name longer than its record",
       std::string("\x0bLcfDataBase\x17\x06\x01\x02\x01\x05\x42\x00", 20),
       "ZENVAL_RT.ldb: Switches/2/Name: cannot be loaded: Stream read error\n"},
  };
  for (const auto& c : cases) {
    TempFolder game;
    TGameData().Write(game);
    game.Write(kDataBaseFileName, c.DataBase);
    std::ostringstream report;
    EXPECT_EQ(CheckGame(game.Path(), report), 1) << c.What;
    EXPECT_EQ(report.str(), c.Report) << c.What;
  }
}

}  // namespace
}  // namespace zenval
