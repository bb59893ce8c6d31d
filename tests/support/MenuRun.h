#pragma once

// The menu game: three actors with faces, the menu's commands, items, skills and equipment,
// played headless with a key every kKeyGap frames once the menu has faded in.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menus/LS_Menu.h"
#include "party/LGD_Player.h"
#include "shell/Scenes.h"
#include "support/PartyFixture.h"
#include "support/TitleGame.h"

namespace zenval {

inline constexpr uint8_t kFaceIndex = 60;

// Items of the menu game: a lever (turns switch kLeverSwitch on), a potion (50 HP), a club
// (attack +2, Aren's first weapon), a sword (attack +10), a gate (teleports) and a tome
// (teaches Cure), a two-handed axe (attack +20) and a buckler (defence +5). Aren knows Cure
// (7 MP, heals 30 HP of one member).
enum : int32_t {
  kMenuLever = 1,
  kMenuPotion = 2,
  kMenuClub = 3,
  kMenuSword = 4,
  kMenuGate = 5,
  kMenuTome = 6,
  kMenuAxe = 7,
  kMenuBuckler = 8,
};
enum : int32_t { kMenuCure = 1, kMenuTeleport = 2 };
inline constexpr int32_t kLeverSwitch = 5;

// Three actors, Aren, Mira and Tor, each with a face cell of a solid colour of its own and
// 100 HP and 30 MP at most.
struct TMenuGame {
  int32_t PartySize = 3;
  std::vector<uint8_t> Commands = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
  int32_t CommandCount = 8;

  void Write(const TempFolder& game) const {
    WriteTitleGame(game);
    TLcfDataBase dataBase;
    dataBase.LoadFromFile(game.File(kDataBaseFileName));
    const char* names[] = {"Aren", "Mira", "Tor"};
    for (int32_t id = 1; id <= 3; ++id) {
      TLcfPlayerItem& actor = dataBase.Actors.ItemById(id);
      actor.Name = names[id - 1];
      actor.FaceName = "Faces";
      actor.FaceIndex = id - 1;
      SetCurve(actor, 0, 100, 0);
      SetCurve(actor, 1, 30, 0);
    }
    dataBase.Actors.ItemById(1).InitialEquipment = {kMenuClub, 0, 0, 0, 0};
    WriteItemsAndSkills(dataBase);
    TLcfSystem& system = dataBase.System;
    system.ItemSound.Name = "Item";
    system.PartySize = PartySize;
    system.PartyMembers = {1, 0, 2, 0, 3, 0};
    system.MenuCommandCount = CommandCount;
    system.MenuCommands = Commands;
    system.CancelSound.Name = "Cancel";
    // State 2 keeps its bearer from acting.
    dataBase.States.ItemById(2).Restriction = kRestrictNoAction;
    // The commands' texts: "C106", "C107" ….
    for (int32_t text : {106, 107, 108, 110, 118, 119, 120, 121, 122})
      dataBase.Vocabulary.Text(text) = "C" + std::to_string(text);
    dataBase.Vocabulary.Text(112) = "End";
    dataBase.Vocabulary.Text(152) = "Yes";
    dataBase.Vocabulary.Text(153) = "No";
    dataBase.SaveToFile(game.File(kDataBaseFileName));
    for (const char* sound : {"Cancel.wav", "Item.wav", "Gate.wav"})
      WriteGameFile(game, "Sound", sound, {'R', 'I', 'F', 'F'});
    // Cells 0, 1, 2 of the faces in indices kFaceIndex + cell.
    Image8 faces = Blank8(192, 192);
    for (int i = 0; i < 256; ++i) faces.Palette[i * 4] = static_cast<uint8_t>(i);
    for (int cell = 0; cell < 3; ++cell) {
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) At(faces, 48 * cell + x, y) = kFaceIndex + cell;
      }
    }
    WriteGameFile(game, "FaceSet", "Faces.png", WritePng(faces));
  }

  static void WriteItemsAndSkills(TLcfDataBase& dataBase) {
    auto item = [&](int32_t id, const char* name, uint8_t type) -> TLcfItemItem& {
      TLcfItemItem& record = dataBase.Items.ItemById(id);
      record.Name = name;
      record.ItemType = type;
      record.Uses = 1;
      return record;
    };
    item(kMenuPotion, "Potion", kItemMedicine).HpPoints = 50;
    TLcfItemItem& lever = item(kMenuLever, "Lever", kItemSwitch);
    lever.Switch = kLeverSwitch;
    lever.SwitchOnField = true;
    item(kMenuClub, "Club", kItemWeapon).AttackBonus = 2;
    item(kMenuSword, "Sword", kItemWeapon).AttackBonus = 10;
    item(kMenuGate, "Gate", kItemSpecial).Skill = kMenuTeleport;
    item(kMenuTome, "Tome", kItemBook).Skill = kMenuCure;
    TLcfItemItem& axe = item(kMenuAxe, "Axe", kItemWeapon);
    axe.AttackBonus = 20;
    axe.TwoHanded = 1;
    item(kMenuBuckler, "Buckler", kItemShield).DefenseBonus = 5;
    TLcfSkillItem& cure = dataBase.Skills.ItemById(kMenuCure);
    cure.Name = "Cure";
    cure.Scope = 3;
    cure.AffectHp = true;
    cure.BaseEffect = 30;
    cure.MpCost = 7;
    cure.Variance = cure.AttackInfluence = cure.SpiritInfluence = 0;
    TLcfSkillItem& teleport = dataBase.Skills.ItemById(kMenuTeleport);
    teleport.Name = "Teleport";
    teleport.SkillType = kSkillTeleport;
    teleport.Sound.Name = "Gate";
    TLcfPlayerItem& aren = dataBase.Actors.ItemById(1);
    TLcfLearningItem& learns = aren.Skills.AddNew();
    learns.Level = 1;
    learns.Skill = kMenuCure;
  }
};

// Starts a new game and opens the menu on its first update.
class TMenuOpener : public TLcfBlankScene {
 public:
  explicit TMenuOpener(TFormLcfGameMain& form) : TLcfBlankScene(*form.Game), Form(form) {}
  void Update() override {
    Form.SaveData->NewGame();
    Form.SaveData->System.Scene = kSceneMenu;
  }
  TFormLcfGameMain& Form;
};

// Frames between the keys of a run: enough for a screen change or a trip to the save screen.
inline constexpr uint64_t kKeyGap = 30;

// The menu game played headless: the keys go one every kKeyGap frames once the menu has
// faded in, and the run ends twice that after the last.
class TMenuRun {
 public:
  explicit TMenuRun(const TMenuGame& game = {})
      : Headless([game](const TempFolder& folder) { game.Write(folder); }) {
    RecordAudioInstead(Calls);
    Headless.Form->Scenes->Replace(kSceneTitle, std::make_unique<TMenuOpener>(*Headless.Form));
  }

  TLcfMenuScene& Menu() { return Headless.Form->Scenes->Menu; }
  TLcfgSaveData& SaveData() { return *Headless.Form->SaveData; }

  // `atEachKey` sees the game just before each key goes down, and once more at the end.
  void Play(std::vector<std::string> keys, const std::function<void(int)>& atEachKey = {}) {
    std::deque<std::string> queue(keys.begin(), keys.end());
    uint64_t next = 0, upAt = 0;
    int step = 0;
    Headless.Run([&](uint64_t frame) {
      if (frame > 2000) return false;
      if (next == 0) {
        if (Menu().Started && Headless.Form->Draw->Board().Brightness() == 100) {
          Ready = Headless.Shown();
          next = frame + 1;
        }
        return true;
      }
      if (frame == upAt && !Up.empty()) Headless.Key(std::exchange(Up, ""), false);
      if (frame != next) return true;
      if (atEachKey) atEachKey(step);
      ++step;
      if (queue.empty()) return false;
      Up = queue.front();
      queue.pop_front();
      CallsBefore.push_back(Calls.size());
      Headless.Key(Up, true);
      upAt = frame + 2;
      next = frame + (queue.empty() ? 2 * kKeyGap : kKeyGap);
      return true;
    });
  }
  // The sounds played since key `key` went down.
  std::vector<std::string> SoundsSince(size_t key) const {
    std::vector<std::string> sounds;
    for (size_t i = CallsBefore.at(key); i < Calls.size(); ++i) {
      if (Calls[i].rfind("sound ", 0) == 0)
        sounds.push_back(Calls[i].substr(Calls[i].rfind('/') + 1));
    }
    return sounds;
  }

  // The first of them; empty when none played.
  std::string FirstSoundSince(size_t key) const {
    const std::vector<std::string> sounds = SoundsSince(key);
    return sounds.empty() ? std::string() : sounds.front();
  }

  std::vector<std::string> Calls;
  THeadlessForm Headless;
  std::vector<uint16_t> Ready;  // the picture once the menu has faded in
  std::vector<size_t> CallsBefore;
  std::string Up;
};

inline uint16_t SkinColor(uint8_t index) {
  static const Image8 skin = TitleSkin();
  const uint8_t* rgb = &skin.Palette[index * 4];
  return To565(rgb[0], rgb[1], rgb[2]);
}
inline uint16_t FaceColor(int cell) {
  return To565(kFaceIndex + cell, 0, 0);
}
inline uint16_t Pixel(const std::vector<uint16_t>& picture, int x, int y) {
  return picture.at(y * kBoardWidth + x);
}

}  // namespace zenval
