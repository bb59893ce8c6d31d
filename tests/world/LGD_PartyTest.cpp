#include "world/LGD_Party.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "common/Random.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraPng.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/TestGlyphSource.h"
#include "windows/SkinSample.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// A new game on map 1 (40 × 30, chipset 1, encounter steps 25 with troop 1) whose one actor
// wears the character set "Walker".
class Hero : public testing::Test {
 protected:
  Hero() {
    DataBase.ChipSets.ItemById(1);
    DataBase.Troops.ItemById(1);
    DataBase.Actors.ItemById(1).CharSetName = "Walker";
    DataBase.Actors.ItemById(1).CharSetIndex = 3;
    TLcfMapTreeItem& item = MapTree.ItemById(1);
    item.EncounterSteps = 25;
    item.Encounters.ItemById(1).Troop = 1;
    MapTree.StartPosition.PartyMap = 1;
    MapTree.StartPosition.PartyX = 10;
    MapTree.StartPosition.PartyY = 8;
    TLcfMap map;
    map.Width = 40;
    map.Height = 30;
    map.SaveToFile(Game.File(MapFileName(1)));
    WriteGameFile(Game, "CharSet", "Walker.png", WritePng(Blank8(288, 256)));
    SaveData.NewGame();
  }

  // The step (1 …) after which a battle is first due, or none within steps.
  std::optional<int> FirstEncounter(uint64_t seed, int steps) {
    TPcg32 random(seed);
    SaveData.Characters.UseRandom(random);
    for (int step = 1; step <= steps; ++step) {
      SaveData.Hero.CountEncounter();
      if (SaveData.Hero.EncounterPending) return step;
    }
    return std::nullopt;
  }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfDataBase DataBase;
  TTestGlyphSource Glyphs;
  TLcfMapTree MapTree;
  TLcfgSaveData SaveData{DataBase, MapTree,           Resources,
                         Glyphs,   Game.Path() + "/", [] { return 1.0; }};
};

TEST_F(Hero, ANewGamePlacesItAtTheStartInTheLeadersSprite) {
  const TLcfgParty& hero = SaveData.Hero;
  EXPECT_EQ(hero.MapId, 1);
  EXPECT_EQ(hero.X, 10);
  EXPECT_EQ(hero.Y, 8);
  EXPECT_EQ(hero.Speed, 4);
  EXPECT_EQ(hero.GraphicName, "Walker");
  EXPECT_EQ(hero.GraphicIndex, 3);
  TJsonObject dump;
  hero.DumpState(dump);
  EXPECT_NE(dump.Inline().find(
                R"("hero": {"map": 1, "x": 10, "y": 8, "direction": "down", "moving": false})"),
            std::string::npos)
      << dump.Inline();
}

TEST_F(Hero, EncountersComeAtTheSameStepForTheSameSeedAndNeverWithoutSteps) {
  const std::optional<int> first = FirstEncounter(7, 1000);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(SaveData.Hero.EncounterProgress, 0) << "the progress starts again";
  SaveData.Hero.EncounterPending = false;
  EXPECT_EQ(FirstEncounter(7, 1000), first);

  SaveData.Map.SetEncounterSteps(0);
  SaveData.Hero.EncounterPending = false;
  EXPECT_EQ(FirstEncounter(7, 1000), std::nullopt);
  EXPECT_EQ(SaveData.Hero.EncounterProgress, 0);
}

// The saved view, offsets and sprite come back with the hero; nothing is reset to the start.
TEST_F(Hero, AnotherMapMakesTheInterpretersFramesForgetTheirEventsAndTheSameMapDoesNot) {
  TLcfMap second;
  second.Width = second.Height = 20;
  second.SaveToFile(Game.File(MapFileName(2)));
  SaveData.Interpreter.Push(4, nullptr);
  SaveData.Interpreter.Push(6, nullptr);
  SaveData.Hero.Place(1, 3, 3);
  EXPECT_EQ(SaveData.Interpreter.Top()->EventId, 6) << "a move on the same map";
  SaveData.Hero.Place(2, 3, 3);
  EXPECT_EQ(SaveData.Interpreter.Stack.ItemAt(0)->EventId, 0);
  EXPECT_EQ(SaveData.Interpreter.Top()->EventId, 0);
}

// Map 2 (under 1) defers everything to its parent; map 3 keeps the music and decides on its own.
TEST_F(Hero, EnteringAMapTakesItsMusicPermissionsAndBackdropFromTheFirstMapUpTheTreeThatSetsThem) {
  for (int32_t id : {2, 3, 4}) {
    TLcfMap map;
    map.Width = map.Height = 20;
    map.SaveToFile(Game.File(MapFileName(id)));
  }
  TLcfMapTreeItem& town = MapTree.ItemById(1);
  town.MusicSetting = kMusicPlayMap;
  town.Music.Name = "Town";
  town.Music.Volume = 70;
  town.TeleportSetting = 2;
  town.SaveSetting = 2;
  town.BackdropSetting = kBackdropMapNamed;
  town.BackdropName = "Streets";
  MapTree.ItemById(2).Parent = 1;
  TLcfMapTreeItem& cave = MapTree.ItemById(3);
  cave.Parent = 2;
  cave.MusicSetting = 1;
  cave.SaveSetting = 1;
  cave.BackdropSetting = 1;
  TLcfMapTreeItem& harbour = MapTree.ItemById(4);
  harbour.MusicSetting = kMusicPlayMap;
  harbour.Music.Name = "Harbour";
  TLcfgSystem& system = SaveData.System;
  system.EscapeAllowed = false;

  SaveData.Hero.Place(2, 1, 1);
  EXPECT_EQ(system.CurrentMusic.Name, "Town");
  EXPECT_EQ(system.CurrentMusic.Volume, 70);
  EXPECT_FALSE(system.TeleportAllowed);
  EXPECT_FALSE(system.SaveAllowed);
  EXPECT_FALSE(system.EscapeAllowed) << "no map on the way decides: the flag stays";
  EXPECT_EQ(system.BattleBackgroundName, "Streets");

  system.PlayMusic(harbour.Music, false);  // another piece when the hero enters map 3
  SaveData.Hero.Place(3, 1, 1);
  EXPECT_EQ(system.CurrentMusic.Name, "Harbour") << "kept";
  EXPECT_TRUE(system.SaveAllowed);
  EXPECT_FALSE(system.TeleportAllowed) << "from map 1 through map 2";
  EXPECT_EQ(system.BattleBackgroundName, "") << "the terrain's";

  SaveData.Hero.Aboard = true;
  system.PlayMusic(town.Music, false);
  SaveData.Hero.Place(4, 1, 1);
  EXPECT_EQ(system.CurrentMusic.Name, "Town") << "the vehicle's music goes on";
  EXPECT_EQ(system.VehicleReturnMusic.Name, "Harbour");
}

TEST_F(Hero, ASaveOnTheFieldLoadsBackTheHeroItsViewAndItsSprite) {
  TLcfgParty& hero = SaveData.Hero;
  hero.Place(1, 20, 12);
  hero.Direction = kDirLeft;
  hero.SetScreenOffsetX(2000);
  hero.ScrollView(kDirDown, 2, 3);
  SaveData.Map.SetDisplayX(3000);
  SaveData.Save(1);
  const std::vector<uint8_t> saved = SaveData.SaveToBytes();

  SaveData.NewGame();
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_EQ(hero.X, 20);
  EXPECT_EQ(hero.Y, 12);
  EXPECT_EQ(hero.Direction, kDirLeft);
  EXPECT_EQ(hero.ScreenOffsetX, 2000);
  EXPECT_EQ(hero.TargetOffsetY, 1792 - 512);
  EXPECT_EQ(hero.ScrollSpeed, 16);
  EXPECT_EQ(SaveData.Map.DisplayX, 3000);
  EXPECT_EQ(SaveData.Map.MapId(), 1);
  EXPECT_EQ(hero.GraphicName, "Walker");
  EXPECT_EQ(SaveData.SaveToBytes(), saved);
}

// Chip 18 (every lower tile of the map) is terrain 1, which takes 5 HP a step.
TEST_F(Hero, ADamagingTerrainTakesItsDamageEveryStepButNeverTheLastHitPoint) {
  DataBase.ChipSets.ItemById(1).Terrain[18] = 1;
  DataBase.Terrains.ItemById(1).Damage = 5;
  TLcfMap map;
  map.Width = 40;
  map.Height = 30;
  map.LowerLayer.Resize(40, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) map.LowerLayer.SetTile(x, y, 5000);
  map.SaveToFile(Game.File(MapFileName(1)));
  // Max HP 30 at every level (curve 0).
  auto& curves = DataBase.Actors.ItemById(1).Curves;
  std::fill(curves.begin(), curves.begin() + kMaxLevel, uint16_t{30});
  SaveData.NewGame();
  TLcfgPlayerItem& member = *SaveData.Party.Member(0);
  const int32_t start = member.Hp;
  ASSERT_EQ(start, 30);
  SaveData.Hero.Step(kDirRight);
  EXPECT_EQ(member.Hp, start - 5);
  const TLcfgScreen& screen = SaveData.Screen;
  EXPECT_EQ(screen.FlashRed, 31) << "a red flash";
  EXPECT_EQ(screen.FlashGreen, 10);
  EXPECT_EQ(screen.FlashStrength, 20.0);
  EXPECT_EQ(screen.FlashFrames, 6);
  SaveData.Hero.Step(kDirRight);
  EXPECT_EQ(member.Hp, start - 5) << "no new step while one is under way";
  for (int i = 0; i < 40 && SaveData.Hero.X < 39; ++i) {
    SaveData.Hero.Remaining = 0;
    SaveData.Hero.Step(kDirRight);
  }
  EXPECT_EQ(member.Hp, 1);
}

TEST(ScrollSpeed, IsTakenWithinTheTableAndASavedSpeedOfNoneBecomesSixteen) {
  const std::pair<int32_t, int32_t> cases[] = {{-5, 4}, {0, 4},   {1, 4},
                                               {3, 16}, {6, 128}, {99, 128}};
  for (const auto& [speed, units] : cases) EXPECT_EQ(ScrollSpeedFor(speed), units) << speed;
}

TEST_F(Hero, AZeroScrollSpeedFromASaveBecomesSixteen) {
  SaveData.Hero.ScrollSpeed = 0;
  SaveData.Save(2);
  SaveData.NewGame();
  ASSERT_TRUE(SaveData.Load(2));
  EXPECT_EQ(SaveData.Hero.ScrollSpeed, 16);
  SaveData.Hero.TargetOffsetX = 2304 + 40;
  EXPECT_EQ(SaveData.Hero.ScrollFrames(), 3);
}

}  // namespace
}  // namespace zenval
