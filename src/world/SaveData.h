#pragma once

// The whole run-time state of a game and its save files, one per slot.
//
// A save file is the signature "LcfSaveData" as a string, then, to its end, chunks of an Int
// number, an Int length and a record: 100 the header, 101 the game system, 102 … 114 the other
// run-time states (TLcfgSaveData's table numbers them all). Chunks of other numbers are skipped. Of
// two chunks with the same number the first counts, for a full load as for the header-only scan, so
// that the save screen shows what loading gives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/JsonObject.h"
#include "data/Catalog.h"
#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "data/LcfRawRecord.h"
#include "files/FileLookup.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_Unit.h"
#include "world/LGD_Event.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Screen.h"
#include "world/LGD_ScriptData.h"
#include "world/LGD_Ship.h"
#include "world/LGD_System.h"
#include "world/LGD_Teleport.h"

namespace zenval {

inline constexpr int kSaveSlotCount = 15;
inline constexpr const char* kSaveSignature = "LcfSaveData";
// Far above any real game's save; a larger file is refused before it is read.
inline constexpr size_t kMaxSaveBytes = size_t{16} << 20;
// The chunk that the save screen's scan reads alone.
inline constexpr int32_t kSaveHeaderChunk = 100;
inline constexpr char kNoStartPositionMessage[] = "パーティーの初期位置が設定されていません。";

// What the save screen shows of a slot without loading the game.
class TLcfgSaveHeader final : public TCatalogBaseItem {
 public:
  TLcfgSaveHeader() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // A slot holds a game when its save time is above 0; a damaged time (NaN, negative) does not.
  bool HoldsGame() const;

  double SaveTime = 0;  // local time as days since 1899-12-30
  std::string LeaderName;
  int32_t LeaderLevel = 0;
  int32_t LeaderHp = 0;
  std::string FaceName1, FaceName2, FaceName3, FaceName4;
  int32_t FaceIndex1 = 0, FaceIndex2 = 0, FaceIndex3 = 0, FaceIndex4 = 0;

  // Party member index's face (0 … 3); empty and 0 outside.
  const std::string& FaceName(int index) const;
  int32_t FaceIndex(int index) const;
};

// The civil date and time of local (its year, month, day, hour, minute and second fields, in
// their normal ranges) as
// days since 1899-12-30 with the time of day as the fraction.
double SaveTimeOf(const std::tm& local);
// SaveTimeOf the local date and time now.
double LocalSaveTime();

// Only the header chunk of a save file's bytes, whatever comes before or after it; false (and
// header cleared) when the signature is wrong or the bytes up to the header do not read.
bool ScanSaveHeader(std::span<const uint8_t> file, TLcfgSaveHeader& header);

class TLcfgSaveData;

// What the actors and the party ask of the world: the scene of the game-system state,
// whether the menu may teleport (allowed, and a place besides the escape point to go to) or
// escape (allowed, and an escape point set), and where level-up lines go. The hero is taken to
// walk, not to sail, until it is built.
class TWorldPartyHooks final : public IPartyHooks {
 public:
  TWorldPartyHooks(const TLcfgSystem& system, const TLcfgTeleport& teleports, TLcfgScreen& screen,
                   TFieldMap& field)
      : System_(system), Teleports_(teleports), Screen_(screen), Field_(field) {}
  uint8_t Scene() const override { return System_.Scene; }
  bool CanTeleport() const override { return System_.TeleportAllowed && Teleports_.Count() > 1; }
  bool CanEscape() const override {
    return System_.EscapeAllowed && Teleports_.EscapePoint().MapId > 0;
  }
  void FlashScreen(int red, int green, int blue, int strength, int frames) override {
    Screen_.StartScreenFlash(red, green, blue, strength, frames, 0);
  }
  void AddMessageLine(const std::string& line) override {
    if (MessageLine) MessageLine(line);
  }
  void RefreshEventPages() override { Field_.RefreshPages(); }

  // The message pool's, once the program has one.
  std::function<void(const std::string&)> MessageLine;

 private:
  const TLcfgSystem& System_;
  const TLcfgTeleport& Teleports_;
  TLcfgScreen& Screen_;
  TFieldMap& Field_;
};

// Owns every run-time state object, in the order of their chunks; they are destroyed in the
// reverse order.
class TLcfgSaveData {
 public:
  // database, mapTree, resources and glyphs outlive the save data. saveFolder ends in "/"
  // (empty for an object that never reaches files, as the tools'); now gives the local time as
  // days since 1899-12-30. Temporaries that a crashed save left in the folder are removed.
  TLcfgSaveData(const TLcfDataBase& database, const TLcfMapTree& mapTree,
                TResourceLookup& resources, IGlyphSource& glyphs, std::string saveFolder,
                std::function<double()> now);
  TLcfgSaveData(const TLcfgSaveData&) = delete;
  TLcfgSaveData& operator=(const TLcfgSaveData&) = delete;

  // Every run-time state to its start, in the file's order.
  void ResetAll();
  // "SaveNN.lsd" in the save folder, which is created first, whatever the case of the name that
  // the folder holds; slot is 1 … kSaveSlotCount.
  std::string FileName(int slot);
  // False (nothing changed) when the slot has no file. A file larger than kMaxSaveBytes or one
  // that does not read raises its error, and everything is reset then.
  bool Load(int slot);
  // Only the header, into Header, reading no more of the file than it needs; false when there
  // is no file or the header cannot be read. Nothing else changes.
  bool LoadHeader(int slot);
  // Refills the header (the time now) and replaces the slot's file atomically. Throws
  // std::runtime_error when the file cannot be written; the old save stays then.
  void Save(int slot);
  // Resets everything, checks that the party has a start position and loads its map.
  void NewGame();

  // The file's bytes of the state as it stands, header included as it is.
  std::vector<uint8_t> SaveToBytes() const;
  // ResetAll, then the state from a save file's bytes: the chunks are indexed first and loaded
  // in ascending number. A wrong signature is EReadError("無効なシグネチャです。"); on any error
  // everything is reset again and the error passes on.
  void LoadFromBytes(std::span<const uint8_t> file);

  // The vehicle of a kind (1 boat, 2 ship, 3 airship); null for other kinds.
  TLcfgShip* Vehicle(int32_t kind);

  // Every state object that has a part in the automation script's dump adds it, in chunk
  // order.
  void DumpState(TJsonObject& dump) const;

  // Calls visit(chunk number, name, record) for every record of the file, in chunk order. A
  // record is a TCatalogBaseItem of a state the player builds, or the TLcfRawChunk of one that
  // it keeps as the file held it.
  template <class Visit>
  void ForEachRecord(Visit&& visit) {
    ForEachRecordOf(*this, visit);
  }
  template <class Visit>
  void ForEachRecord(Visit&& visit) const {
    ForEachRecordOf(*this, visit);
  }

  // The run-time states in chunk order. Those the player does not build yet keep their chunks
  // byte for byte, and their shape tells the data tool how to show them; one becomes real by
  // giving its member its class.
 private:
  // First, for the states that keep them.
  const TLcfDataBase& DataBase_;
  const TLcfMapTree& MapTree_;

 public:
  TLcfgSaveHeader Header;
  TLcfgSystem System;
  TLcfgScreen Screen;
  TLcfRawChunk Pictures{ELcfRawShape::List};
  // What the map's characters see; not saved.
  TFieldMap Characters{Map, System, Interpreter};
  TLcfgParty Hero{Characters, DataBase_, MapTree_, Party};
  TLcfgShip Vehicle1{kVehicleBoat, Characters, DataBase_, MapTree_};
  TLcfgShip Vehicle2{kVehicleShip, Characters, DataBase_, MapTree_};
  TLcfgShip Vehicle3{kVehicleAirship, Characters, DataBase_, MapTree_};
  TWorldPartyHooks PartyHooks{System, Teleports, Screen, Characters};
  TLcfgPlayer Actors;
  TLcfgPartyInfo Party;
  TLcfgTeleport Teleports;
  TLcfgMap Map;
  TLcfRawChunk Panorama{ELcfRawShape::Record};
  // The foreground interpreter.
  TLcfgBaseScripter Interpreter;
  TLcfgCommonEvent CommonEvents{DataBase_.CommonEvents, Characters};

 private:
  // The one table of the file: each state's chunk number and name, in chunk order. Reset,
  // load, save, the dump and the data tool all walk it.
  template <class Self, class Visit>
  static void ForEachRecordOf(Self& self, Visit& visit) {
    visit(kSaveHeaderChunk, "Header", self.Header);
    visit(101, "System", self.System);
    visit(102, "Screen", self.Screen);
    visit(103, "Pictures", self.Pictures);
    visit(104, "Hero", self.Hero);
    visit(105, "Vehicle1", self.Vehicle1);
    visit(106, "Vehicle2", self.Vehicle2);
    visit(107, "Vehicle3", self.Vehicle3);
    visit(108, "Actors", self.Actors);
    visit(109, "Party", self.Party);
    visit(110, "Teleports", self.Teleports);
    visit(111, "Map", self.Map);
    visit(112, "Panorama", self.Panorama);
    visit(113, "Interpreter", self.Interpreter);
    visit(114, "CommonEvents", self.CommonEvents);
  }

  void LoadRecords(std::span<const uint8_t> file);
  void RestartWhatFilesChanged();
  // The header as a save records it: the time now, the first member's name, level and hit
  // points and the members' faces.
  void RefillHeader();

  std::string SaveFolder_;
  TFileLookup SaveFiles_;
  std::function<double()> Now_;
};

}  // namespace zenval
