#pragma once

// The system record: vehicles, title and system graphics, the starting party, the menu, the
// musics and sounds of the system, the transitions and the battle test's party; and the music
// and sound references that other records use too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zenval {

// The file name that means silence.
inline constexpr const char* kSilenceName = "(OFF)";

// What a music and a sound share: a file name without extension and how it plays.
class TLcfSoundBase : public TCatalogBaseItem {
 public:
  // Name is kSilenceName.
  void Clear() override;

  std::string Name;
  int32_t Volume{};   // percent
  int32_t Tempo{};    // percent
  int32_t Balance{};  // 0 left … 100 right

 protected:
  TLcfSoundBase() = default;
  bool SameSound(const TLcfSoundBase& other) const;
};

// The system music slots that the database defines, in chunk order of the overrides.
enum class ESystemMusic : uint8_t { Title, Battle, BattleEnd, Inn, Boat, Ship, Airship, GameOver };
// The system sounds, in the database's order.
enum class ESystemSound : uint8_t {
  Cursor,
  Decision,
  Cancel,
  Buzzer,
  BattleStart,
  Escape,
  EnemyAttack,
  EnemyDamage,
  ActorDamage,
  Evasion,
  EnemyDefeat,
  Item,
};
inline constexpr size_t kSystemMusicCount = 8;
inline constexpr size_t kSystemSoundCount = 12;

// A piece of music, from the folder "Music".
class TLcfMusic final : public TLcfSoundBase {
 public:
  TLcfMusic() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  bool Equals(const TLcfMusic& other) const;

  int32_t FadeIn{};  // milliseconds
};

// A sound effect, from the folder "Sound".
class TLcfSound final : public TLcfSoundBase {
 public:
  TLcfSound() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  bool Equals(const TLcfSound& other) const;
};

// Weapon, shield, armour, helmet, accessory.
inline constexpr int32_t kEquipmentSlotCount = 5;

// One member of the battle test's party.
class TLcfTestPlayerItem final : public TCatalogItem {
 public:
  explicit TLcfTestPlayerItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;
  // The item number in slot 0 … 4, 0 for nothing and outside the slots.
  int32_t EquipmentOf(int32_t slot) const;

  int32_t Actor{};
  int32_t Level{};
  std::array<uint16_t, kEquipmentSlotCount> Equipment{};

 protected:
  // Each equipment chunk packs its slot in the low 16 bits and the next slot in the high 16.
  void LoadField(const TCatalogVarData& field, TByteReader& payload) override;
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
};

using TLcfTestPlayer = TCatalogOf<TLcfTestPlayerItem>;

class TLcfSystem final : public TCatalogBaseItem {
 public:
  TLcfSystem() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // The party is actor 1 and the menu one command 0.
  void Clear() override;

  // The 16-bit actor number at index (0-based), 0 outside the party.
  int32_t PartyMember(int32_t index) const;
  // The command code at index (0-based), 0 outside the menu.
  int32_t MenuCommand(int32_t index) const;

  int32_t Unused10{};
  std::string BoatName;
  std::string ShipName;
  std::string AirshipName;
  int32_t BoatIndex{};
  int32_t ShipIndex{};
  int32_t AirshipIndex{};
  std::string TitleName;
  std::string GameOverName;
  std::string SystemName;
  std::string System2Name;
  // A count and its block of 16-bit entries: the entries read are the fewer of the two, and
  // the count is kept as stored.
  int32_t PartySize{};
  std::vector<uint8_t> PartyMembers;
  int32_t MenuCommandCount{};
  std::vector<uint8_t> MenuCommands;
  TLcfMusic TitleMusic;
  TLcfMusic BattleMusic;
  TLcfMusic VictoryMusic;
  TLcfMusic InnMusic;
  TLcfMusic BoatMusic;
  TLcfMusic ShipMusic;
  TLcfMusic AirshipMusic;
  TLcfMusic GameOverMusic;
  TLcfSound CursorSound;
  TLcfSound DecisionSound;
  TLcfSound CancelSound;
  TLcfSound BuzzerSound;
  TLcfSound BattleStartSound;
  TLcfSound EscapeSound;
  TLcfSound EnemyAttackSound;
  TLcfSound EnemyDamageSound;
  TLcfSound ActorDamageSound;
  TLcfSound EvasionSound;
  TLcfSound EnemyDeathSound;
  TLcfSound ItemSound;
  // Transition kinds, one byte each.
  uint8_t TeleportEraseTransition{};
  uint8_t TeleportShowTransition{};
  uint8_t BattleStartEraseTransition{};
  uint8_t BattleStartShowTransition{};
  uint8_t BattleEndEraseTransition{};
  uint8_t BattleEndShowTransition{};
  int32_t WindowStretch{};  // 0 stretches the skin's background, others tile it
  int32_t WindowFont{};     // 0 the gothic face, others the mincho face
  int32_t Unused81{};
  uint8_t Unused82{};
  std::string TestBackdrop;
  TLcfTestPlayer TestParty;
  // How often the database was written; only writing the file counts it up.
  int32_t SaveCount{};
  int32_t Unused94{};
  int32_t Unused95{};
  int32_t Unused96{};
  int32_t EquipByClass{};  // 0: who may equip an item is decided per actor, else per class
  int32_t Unused98{};
  int32_t UseFrame{};  // 1: the frame graphic is drawn over the map
  std::string FrameName;
  bool BattleFacingFlag{};
};

}  // namespace zenval
