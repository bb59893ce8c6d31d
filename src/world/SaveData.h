#pragma once

// The whole run-time state of a game and its save files, one per slot.

#include <cstdint>
#include <functional>
#include <string>

#include "data/Catalog.h"
#include "data/LD_MapTree.h"
#include "world/LGD_System.h"

namespace zenval {

inline constexpr int kSaveSlotCount = 15;

// What the save screen shows of a slot without loading the game.
class TLcfgSaveHeader final : public TCatalogBaseItem {
 public:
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

// The local date and time now, as days since 1899-12-30 with the time of day as the fraction.
double LocalSaveTime();

class TLcfgSaveData {
 public:
  // saveFolder ends in "/"; now gives the local time as days since 1899-12-30.
  TLcfgSaveData(TLcfgSystem& system, const TLcfMapTree& mapTree, std::string saveFolder,
                std::function<double()> now);

  void ResetAll();
  // "SaveNN.lsd" in the save folder, which is created first; slot is 1 … kSaveSlotCount.
  std::string FileName(int slot);
  // False (nothing changed) when the slot has no file; errors in the file pass on.
  bool Load(int slot);
  // Only the header, into Header; false when there is no file or it cannot be read.
  bool LoadHeader(int slot);
  // Throws std::runtime_error when the file cannot be written; the old save stays then.
  void Save(int slot);
  // Resets everything and checks that the party has a start position.
  void NewGame();

  TLcfgSaveHeader Header;

 private:
  TLcfgSystem& System_;
  const TLcfMapTree& MapTree_;
  std::string SaveFolder_;
  std::function<double()> Now_;
};

}  // namespace zenval
